#pragma once
// Short announcements in the middle of the screen ("Next wave 2", "Boss Incoming!"): queued and
// shown one at a time, each fading in, growing slightly while it stays, and fading out; the
// next one follows 0.1 seconds after the previous has gone.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/level/TextFeedback.h"

#include <queue>
#include <string>

namespace engine {
class Panel;
class Text;
class TypeRegistry;
}  // namespace engine

namespace game {

class TextFeedbackManager : public engine::Component {
public:
    static engine::Ref<TextFeedbackManager> instance;

    engine::Ref<engine::Text> feedbackText;
    /// Fades the message panel in and out.
    engine::Ref<engine::Panel> feedbackPanelCG;

    /// Queues a message shown for `animTime` seconds between its fades.
    void AddTextFeedback(std::string text, float fontSize, float animTime);

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Register(engine::TypeRegistry& types);

private:
    void ShowFeedback();

    std::queue<TextFeedback> textFeedbackQueue;
    float nextFeedbackTime = -1;  // game time
    float animOffset = 0;         // both fades and the gap before the next message
};

}  // namespace game
