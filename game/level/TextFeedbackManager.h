#pragma once
// Short announcements ("Next wave 2", "New ball!", "Boss Incoming!") on a slim banner just under
// the top bar, where they leave the flippers and the middle of the table clear: queued and shown
// one at a time, each sliding down from under the bar as it fades in, staying, and fading out
// as it lifts a little back towards it; the next follows `Gap` seconds after the previous has gone. The boss has a
// banner of its own (its colours and skulls are the HUD's).
//
// Callers ask for font sizes and times made for a large message across the table; the banner
// takes FontScale of the size (and shrinks it further to keep the text on one line inside the
// banner) and TimeScale of the time, so a wave's "2 seconds" is a banner of about 1.5 seconds.
#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"
#include "game/core/Announcer.h"
#include "game/level/TextFeedback.h"

#include <string>
#include <vector>

namespace engine {
class Panel;
class RectTransform;
class Text;
class TypeRegistry;
}  // namespace engine

namespace game {

class TextFeedbackManager : public Announcer {
public:
    static engine::Ref<TextFeedbackManager> instance;

    /// The ordinary banner: its text and its panel (alpha, and its RectTransform slides).
    engine::Ref<engine::Text> feedbackText;
    engine::Ref<engine::Panel> feedbackPanelCG;
    /// The boss's banner.
    engine::Ref<engine::Text> bossFeedbackText;
    engine::Ref<engine::Panel> bossFeedbackPanelCG;

    float FontScale = 0.55f;
    float TimeScale = 0.6f;
    /// Seconds of the slide in (fading in) and of the fade out.
    float SlideInTime = 0.15f;
    float FadeOutTime = 0.2f;
    float Gap = 0.1f;

    /// Queues a message; logs "AddTextFeedback " and the text.
    void AddTextFeedback(std::string text, float fontSize, float animTime) override;
    /// Queues a message for the boss's banner, logged the same way.
    void AddBossFeedback(std::string text, float fontSize, float animTime);

    /// Makes ready what showing `text` asked at `fontSize` on its banner will need (its glyphs
    /// at the sizes fitting gives it), so that the announcement allocates nothing during play.
    /// Callers prepare, at the level's start, what they will announce.
    void Prepare(const std::string& text, float fontSize, bool boss) override;

    /// Seconds a message asked for `animTime` spends on screen, fades included.
    float OnScreenTime(float animTime) const;

    void Awake() override;
    void Update() override;

    static void Register(engine::TypeRegistry& types);

private:
    struct Banner {
        engine::Ref<engine::Text> text;
        engine::Ref<engine::Panel> panel;
        engine::Ref<engine::RectTransform> rect;
        engine::Vector2 rest;  // the banner's anchored position when shown
    };

    void Queue(TextFeedback feedback);
    void ShowFeedback();
    /// Alpha and slide of a banner the seconds since it came; the last moment puts it away.
    void Animate(Banner& banner, float elapsed);
    static Banner Make(const engine::Ref<engine::Text>& text, const engine::Ref<engine::Panel>& panel);
    Banner& BannerFor(bool boss);
    void FitText(engine::Text& text, float fontSize) const;

    // Waiting announcements from `_next` on; emptied (keeping its room) when all are shown.
    std::vector<TextFeedback> textFeedbackQueue;
    size_t _next = 0;
    float nextFeedbackTime = -1;  // game time
    Banner _ordinary;
    Banner _boss;
    Banner* _shown = nullptr;  // the banner on screen (one of the two above), if any
    float _shownAt = 0;        // game time
    float _visible = 0;        // seconds between the slide in and the fade out
};

}  // namespace game
