/*
 * Shows queued announcements one after another on a banner that slides in, stays and fades out.
 * Callers add entries at any time; Update moves the current banner along and, once
 * nextFeedbackTime has come, lets ShowFeedback take the next entry. Animate works out the banner's
 * look from the elapsed time alone, so no step depends on the frame before. The ordinary and the
 * boss banner share one queue and one _shown pointer, so they take turns.
 */
#include "game/level/TextFeedbackManager.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace game {

namespace {
constexpr float MIN_TIME = 1e-3f;  // seconds: a phase set to zero still has an end
constexpr size_t QUEUE_ROOM = 8;    // announcements waiting at once
// Starts fast and settles gently: 0 gives 0, 0.5 gives 0.75 and 1 gives 1.
float EaseOut(float k) { return 1 - (1 - k) * (1 - k); }
}  // namespace

engine::Ref<TextFeedbackManager> TextFeedbackManager::instance;

void TextFeedbackManager::Awake() {
    if (instance) {
        engine::Destroy(&GetSceneObject());
        return;
    }
    instance = this;
    current = this;
    textFeedbackQueue.clear();
    textFeedbackQueue.reserve(QUEUE_ROOM);
    _next = 0;
    _ordinary = Make(feedbackText, feedbackPanelCG);
    _boss = Make(bossFeedbackText, bossFeedbackPanelCG);
}

// The resting position is recorded here, before any animation moves the panel, and later offsets
// are added to it. The panel starts out invisible.
TextFeedbackManager::Banner TextFeedbackManager::Make(const engine::Ref<engine::Text>& text,
                                                      const engine::Ref<engine::Panel>& panel) {
    Banner banner{text, panel, panel ? panel->GetComponent<engine::RectTransform>() : nullptr, {}};
    if (banner.rect) banner.rest = banner.rect->AnchoredPosition;
    if (panel) panel->Alpha = 0;
    return banner;
}

void TextFeedbackManager::AddTextFeedback(std::string text, float fontSize, float animTime) {
    Queue(TextFeedback{std::move(text), fontSize, animTime, false});
}

void TextFeedbackManager::AddBossFeedback(std::string text, float fontSize, float animTime) {
    Queue(TextFeedback{std::move(text), fontSize, animTime, true});
}

// Entries before _next have been shown, and their text has been moved out. With 8 entries in a
// room of 8 and _next at 3, the first three go and the new one becomes the sixth. If none has been
// shown, push_back makes the list grow.
void TextFeedbackManager::Queue(TextFeedback feedback) {
    engine::LogInfo("AddTextFeedback {}", feedback.text);
    // A full list first drops the announcements already shown, to stay within its room.
    if (textFeedbackQueue.size() == textFeedbackQueue.capacity() && _next > 0) {
        textFeedbackQueue.erase(textFeedbackQueue.begin(), textFeedbackQueue.begin() + static_cast<std::ptrdiff_t>(_next));
        _next = 0;
    }
    textFeedbackQueue.push_back(std::move(feedback));
}

// Without a boss panel, boss announcements use the ordinary banner.
TextFeedbackManager::Banner& TextFeedbackManager::BannerFor(bool boss) { return boss && _boss.panel ? _boss : _ordinary; }

// Puts the text on the label for a moment, at the size ShowFeedback will arrive at, so that
// PrepareFor works with that size. The scaling and FitText must therefore match ShowFeedback. The
// former text and size are put back before returning, so a banner on screen keeps its content.
void TextFeedbackManager::Prepare(const std::string& text, float fontSize, bool boss) {
    Banner& banner = BannerFor(boss);
    if (!banner.text) return;
    engine::Text& label = *banner.text;
    std::string shown = label.GetText();
    const float shownSize = label.FontSize;
    label.SetText(text);
    FitText(label, fontSize * FontScale);
    label.PrepareFor(text);
    label.SetText(std::move(shown));
    label.FontSize = shownSize;
}

// Leaves out Gap, which ShowFeedback adds on top before the next announcement.
float TextFeedbackManager::OnScreenTime(float animTime) const { return SlideInTime + animTime * TimeScale + FadeOutTime; }

void TextFeedbackManager::Update() {
    const float now = engine::Time::GameTime();
    // The current banner is moved first, so one that has finished clears _shown before the next is
    // chosen.
    if (_shown) Animate(*_shown, now - _shownAt);
    if (_next < textFeedbackQueue.size() && nextFeedbackTime <= now) ShowFeedback();
}

void TextFeedbackManager::ShowFeedback() {
    // The entry is moved out before the list may be cleared. Clearing keeps the vector's capacity,
    // so the reserved room serves the next announcements too.
    TextFeedback feedback = std::move(textFeedbackQueue[_next++]);
    if (_next == textFeedbackQueue.size()) {
        textFeedbackQueue.clear();
        _next = 0;
    }

    Banner& banner = BannerFor(feedback.boss);
    // This must come before _visible is overwritten, as the jump to the end relies on the outgoing
    // banner's own time.
    if (_shown && _shown != &banner) Animate(*_shown, SlideInTime + _visible + FadeOutTime);  // put away
    // An announcement without a label or panel is dropped. nextFeedbackTime stays unchanged, so
    // the next entry gets its turn on the following frame.
    if (!banner.text || !banner.panel) return;
    banner.text->SetText(std::move(feedback.text));
    FitText(*banner.text, feedback.fontSize * FontScale);
    _shown = &banner;
    _shownAt = engine::Time::GameTime();
    _visible = feedback.visibleTime * TimeScale;
    Animate(banner, 0);
    // Shown at 10 with a slide of 0.5, a stay of 2, a fade of 0.5 and a gap of 0.25, the next one
    // may come at 13.25.
    nextFeedbackTime = _shownAt + SlideInTime + _visible + FadeOutTime + Gap;
}

// Only ever shrinks the text. A needed width of 500 in a room of 400 turns size 100 into 78.4, the
// last 2 percent being a margin. An empty width ends the loop before it could divide by zero, and
// a label without a rectangle keeps the size asked for.
void TextFeedbackManager::FitText(engine::Text& text, float fontSize) const {
    text.FontSize = fontSize;
    auto* rect = text.GetComponent<engine::RectTransform>();
    if (!rect) return;
    const float room = rect->Rect().width;
    // Glyphs are rasterised at whole pixel sizes, so a second look catches a rounding up.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const float needed = text.PreferredSize().x;
        if (needed <= room || needed <= 0) return;
        text.FontSize *= room / needed * 0.98f;
    }
}

// Between the slide and the fade the defaults hold: fully visible and in place. Halfway through
// the fade the alpha is 0.5 and the banner has risen by 0.125 of its height.
void TextFeedbackManager::Animate(Banner& banner, float elapsed) {
    const float slideIn = std::max(SlideInTime, MIN_TIME);
    const float fadeFrom = SlideInTime + _visible;
    float alpha = 1;
    float raised = 0;  // share of the banner's height it sits above its place, under the top bar
    if (elapsed < SlideInTime) {
        alpha = EaseOut(elapsed / slideIn);
        raised = 1 - alpha;
    } else if (elapsed >= fadeFrom) {
        const float k = std::min((elapsed - fadeFrom) / std::max(FadeOutTime, MIN_TIME), 1.0f);
        alpha = 1 - k;
        raised = 0.5f * k * k;
        // At the end the banner, now invisible, returns to its resting place, and _shown is
        // cleared so that Update leaves it alone.
        if (k >= 1) {
            raised = 0;
            if (_shown == &banner) _shown = nullptr;
        }
    }
    if (banner.panel) banner.panel->Alpha = alpha;
    if (banner.rect) banner.rect->AnchoredPosition = banner.rest + engine::Vector2(0, raised * banner.rect->SizeDelta.y);
}

void TextFeedbackManager::Register(engine::TypeRegistry& types) {
    types.Component<TextFeedbackManager>("TextFeedbackManager")
        .Field("feedbackText", &TextFeedbackManager::feedbackText)
        .Field("feedbackPanelCG", &TextFeedbackManager::feedbackPanelCG)
        .Field("bossFeedbackText", &TextFeedbackManager::bossFeedbackText)
        .Field("bossFeedbackPanelCG", &TextFeedbackManager::bossFeedbackPanelCG)
        .Field("FontScale", &TextFeedbackManager::FontScale)
        .Field("TimeScale", &TextFeedbackManager::TimeScale)
        .Field("SlideInTime", &TextFeedbackManager::SlideInTime)
        .Field("FadeOutTime", &TextFeedbackManager::FadeOutTime)
        .Field("Gap", &TextFeedbackManager::Gap);
}

}  // namespace game
