/*
 * Animates the showcase scene from the time since the level loaded. Fill, fade, scroll and stage
 * are computed afresh from that time in each Update, while the spinners add a small turn to their
 * current rotation. Awake paints the stripe texture that the scrolling line uses.
 */
#include "game/tools/ShowcaseDriver.h"

#include "engine/fx/LineRenderer.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"

#include <cmath>

namespace game {

using namespace engine;

void ShowcaseDriver::Register(TypeRegistry& types) {
    types.Component<ShowcaseDriver>("ShowcaseDriver")
        .Field("Bar", &ShowcaseDriver::Bar)
        .Field("FadingPanel", &ShowcaseDriver::FadingPanel)
        .Field("ScrollingLine", &ShowcaseDriver::ScrollingLine)
        .Field("Spinners", &ShowcaseDriver::Spinners)
        .Field("FillPeriod", &ShowcaseDriver::FillPeriod)
        .Field("FadePeriod", &ShowcaseDriver::FadePeriod)
        .Field("SpinSpeed", &ShowcaseDriver::SpinSpeed)
        .Field("ScrollSpeed", &ShowcaseDriver::ScrollSpeed)
        .Field("Stages", &ShowcaseDriver::Stages)
        .Field("StageSizes", &ShowcaseDriver::StageSizes)
        .Field("StageSeconds", &ShowcaseDriver::StageSeconds);
}

void ShowcaseDriver::Awake() {
    // Bright dashes with soft ends on a clear background.
    _stripes = std::make_unique<Texture2D>(32, 4, Color::Clear());
    // Only columns 0 to 15 of 32 are painted, so dash and gap are equally long when the texture
    // repeats.
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 4; ++y) _stripes->SetPixel(x, y, Color(1, 0.85f, 0.3f, x == 0 || x == 15 ? 0.5f : 1));
    _stripes->Apply();
    if (ScrollingLine) {
        // The material gets a plain pointer; this component keeps ownership through _stripes.
        ScrollingLine->material.texture = _stripes.get();
        ScrollingLine->material.transparent = true;
    }
}

void ShowcaseDriver::Update() {
    float time = Time::TimeSinceLevelLoad();
    // With a period of 4 the bar is half full at 1 second, full at 2 and empty again at 4.
    if (Bar) Bar->SetFillAmount(Mathf::PingPong(2 * time / FillPeriod, 1));
    if (FadingPanel) FadingPanel->Alpha = 0.5f + 0.5f * std::cos(2 * Mathf::PI * time / FadePeriod);
    for (const Ref<Transform>& spinner : Spinners)
        if (spinner) spinner->Rotate({0, SpinSpeed * Time::DeltaTime(), 0}, true);
    // Repeat keeps the offset within one texture length, so it does not grow with time.
    if (ScrollingLine) ScrollingLine->material.textureOffset.x = -Mathf::Repeat(time * ScrollSpeed, 1);
    ShowStage(time);
}

void ShowcaseDriver::ShowStage(float time) {
    Camera* camera = Camera::Main();
    if (Stages.empty() || StageSeconds <= 0 || !camera) return;
    // With three stages of 6 seconds, 13 seconds gives index 2, and 20 seconds wraps round to 0.
    size_t index = static_cast<size_t>(time / StageSeconds) % Stages.size();
    const Transform* stage = Stages[index].Get();
    if (!stage) return;
    camera->GetTransform().SetPositionAndRotation(stage->Position(), stage->Rotation());
    // A stage without an entry in StageSizes keeps the camera's current size.
    if (index < StageSizes.size()) camera->OrthographicSize = StageSizes[index];
}

}  // namespace game
