#include "game/level/TextFeedbackManager.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "game/core/GameplayConfiguration.h"

namespace game {

engine::Ref<TextFeedbackManager> TextFeedbackManager::instance;

void TextFeedbackManager::Awake() {
    if (instance) {
        engine::Destroy(&GetSceneObject());
        return;
    }
    instance = this;
    textFeedbackQueue = {};
}

void TextFeedbackManager::Start() {
    const GameplayConfiguration& configuration = *GameplayConfiguration::instance();
    animOffset = configuration.fadeoutTime + configuration.fadeinTime + 0.1f;
}

void TextFeedbackManager::AddTextFeedback(std::string text, float fontSize, float animTime) {
    engine::LogInfo("AddTextFeedback " + text);
    textFeedbackQueue.push(TextFeedback{std::move(text), fontSize, animTime});
}

void TextFeedbackManager::Update() {
    if (!textFeedbackQueue.empty() && nextFeedbackTime <= engine::Time::GameTime()) ShowFeedback();
}

void TextFeedbackManager::ShowFeedback() {
    TextFeedback feedback = std::move(textFeedbackQueue.front());
    textFeedbackQueue.pop();

    const GameplayConfiguration& configuration = *GameplayConfiguration::instance();
    engine::Panel& panel = *feedbackPanelCG;
    engine::Text& text = *feedbackText;
    panel.Alpha = 0;
    text.SetText(feedback.text);
    text.FontSize = feedback.fontSize;

    // The message panel owns the sequence; the callbacks check what they touch is still there.
    engine::Ref<engine::Panel> panelRef(&panel);
    engine::Ref<engine::Transform> textTransform(&text.GetTransform());
    auto alpha = [panelRef] { return panelRef ? panelRef->Alpha : 0.0f; };
    auto setAlpha = [panelRef](float value) {
        if (panelRef) panelRef->Alpha = value;
    };
    engine::Sequence::Create()
        .Append(engine::Tween::To(alpha, setAlpha, 1, configuration.fadeinTime))
        .Append(engine::Tween::Scale(*textTransform, 1.1f, feedback.visibleTime))
        .Append(engine::Tween::To(alpha, setAlpha, 0, configuration.fadeoutTime))
        .AppendCallback([setAlpha, textTransform] {
            if (textTransform) textTransform->SetLocalScale(engine::Vector3::One());
            setAlpha(0);
        })
        .SetTarget(panel);
    nextFeedbackTime = engine::Time::GameTime() + feedback.visibleTime + animOffset;
}

void TextFeedbackManager::Register(engine::TypeRegistry& types) {
    types.Component<TextFeedbackManager>("TextFeedbackManager")
        .Field("feedbackText", &TextFeedbackManager::feedbackText)
        .Field("feedbackPanelCG", &TextFeedbackManager::feedbackPanelCG);
}

}  // namespace game
