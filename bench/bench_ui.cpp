// The interface: painting a level's heads-up display (health bar, kill counter, a growing
// message on a fading panel, flipper, explode and panel buttons) plus a menu of 30 labelled
// buttons, and routing a press and release through hit testing. "allocs" counts heap
// allocations per iteration after the first frames have filled the caches.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/input/PointerEvent.h"
#include "engine/log/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UISystem.h"

#include "bench/support/ScratchFolder.h"
#include "bench/support/CountingAllocator.h"

namespace {
using bench_support::allocations;
}  // namespace

namespace {

using engine::Vector2;

// Builds the whole interface once in the constructor and leaves it unchanged, so each Paint or
// routed pointer event works on the same widgets. Nothing here runs an engine frame; the
// benchmarks call the UI system directly.
class HudWorld {
public:
    // The initialisers depend on one another in this order: the engine needs the folder's
    // settings, UISystem::Find() is dereferenced at once and so needs the engine built, and the
    // draw list takes its font from the UI system.
    HudWorld() : _folder("ui"), _engine(_folder.Settings()), _ui(*engine::UISystem::Find()), _list(_ui.GetFont()) {
        engine::Scene& scene = _engine.Scenes().GetActiveScene();
        engine::SceneObject& canvasObject = scene.CreateObject("Canvas");
        _canvas = canvasObject.AddComponent<engine::Canvas>();
        // Both anchors and the pivot sit at (0, 0), so `min` is an offset from the parent's own
        // corner and nested widgets add up. The object is returned so that callers can add
        // components to it or parent more widgets under it.
        auto widget = [&](engine::SceneObject& parent, Vector2 min, Vector2 size) -> engine::SceneObject& {
            engine::SceneObject& object = scene.CreateObject("Widget");
            object.GetTransform().SetParent(&parent.GetTransform(), false);
            auto* rect = object.AddComponent<engine::RectTransform>();
            rect->AnchorMin = rect->AnchorMax = rect->Pivot = {0, 0};
            rect->AnchoredPosition = min;
            rect->SizeDelta = size;
            return object;
        };
        // The text goes on a child widget of its own, with a fixed 1080 x 200 box whatever the
        // parent's size.
        auto label = [&](engine::SceneObject& parent, const std::string& content, float size) {
            auto* text = widget(parent, {0, 0}, {1080, 200}).AddComponent<engine::Text>();
            text->SetText(content);
            text->FontSize = size;
            text->Alignment = engine::TextAlignment::MiddleCenter;
        };
        widget(canvasObject, {40, 1820}, {1000, 60}).AddComponent<engine::Image>()->ImageColor = engine::Color(0, 0, 0, 0.6f);
        // Inset by 4 units on each side of the backing: 40 + 4 = 44 across, and 1000 - 2 * 4 = 992
        // wide.
        auto* health = widget(canvasObject, {44, 1824}, {992, 52}).AddComponent<engine::Image>();
        health->FillMethod = engine::ImageFillMethod::Horizontal;
        health->SetFillAmount(0.7f);
        label(widget(canvasObject, {40, 1700}, {400, 100}), "Kills 27", 64);
        engine::SceneObject& message = widget(canvasObject, {90, 1100}, {900, 300});
        message.AddComponent<engine::Image>()->ImageColor = engine::Color(0, 0, 0, 0.5f);
        message.AddComponent<engine::Panel>()->Alpha = 0.8f;
        // The text sits two levels below the panel, so painting it passes through both the 0.8
        // alpha and the 1.05 scale.
        engine::SceneObject& announcement = widget(message, {0, 0}, {900, 300});
        announcement.GetTransform().SetLocalScale({1.05f, 1.05f, 1});
        label(announcement, "Boss Incoming!", 120);
        // Mirrored on a 1080-wide layout: one spans 0 to 400, the other 680 to 1080, and the
        // explode button fits between them at 440 to 640.
        for (float x : {0.0f, 680.0f}) {
            engine::SceneObject& flipperButton = widget(canvasObject, {x, 0}, {400, 500});
            flipperButton.AddComponent<engine::Image>();
            flipperButton.AddComponent<engine::EventTrigger>();
        }
        engine::SceneObject& explode = widget(canvasObject, {440, 40}, {200, 200});
        explode.AddComponent<engine::Image>();
        explode.AddComponent<engine::Button>();
        label(explode, "Boom", 40);
        engine::SceneObject& menu = widget(canvasObject, {0, 600}, {1080, 400});
        // Six columns 180 apart and five rows 80 apart. The last, i = 29, lands in column 5, row
        // 4, at (900, 320), and ends at (1070, 390), inside the 1080 x 400 menu.
        for (int i = 0; i < 30; ++i) {
            engine::SceneObject& button = widget(menu, {static_cast<float>(i % 6) * 180, static_cast<float>(i / 6) * 80}, {170, 70});
            button.AddComponent<engine::Image>();
            button.AddComponent<engine::Button>();
            label(button, "Level_" + std::to_string(i + 1), 32);
        }
    }

    // One list serves every call, and the quad count is read from it after painting.
    size_t Paint() {
        _ui.Paint(*_canvas, _list, 0.5f);
        return _list.Quads().size();
    }
    engine::UISystem& UI() { return _ui; }

private:
    // Declaration order matters: the log capture and the folder are made before the engine and
    // outlive it, while the list, which uses the UI system's font, is destroyed before the engine.
    engine::LogCapture _quiet;
    bench_support::ScratchFolder _folder;
    engine::Engine _engine;
    engine::UISystem& _ui;
    engine::UIDrawList _list;
    engine::Canvas* _canvas = nullptr;
};

void BM_PaintHud(benchmark::State& state) {
    HudWorld world;
    size_t quads = world.Paint();  // rasterises the glyphs once
    // Read after the first paint, so building the world and filling the caches stay out of the
    // count.
    const long before = allocations;
    for (auto _ : state) benchmark::DoNotOptimize(world.Paint());
    state.counters["allocs"] = static_cast<double>(allocations - before) / static_cast<double>(state.iterations());
    // Taken from the paint before the loop, so it is the size of one frame and not a sum.
    state.counters["quads"] = static_cast<double>(quads);
}
BENCHMARK(BM_PaintHud)->Unit(benchmark::kMicrosecond);

// A press and release on the last menu button: two hit tests through the whole canvas.
void BM_PressAndRelease(benchmark::State& state) {
    HudWorld world;
    // The two events differ only in phase, so the release lands exactly where the press did.
    engine::PointerEvent down{0, engine::PointerPhase::Down, {520, 330}}, up{0, engine::PointerPhase::Up, {520, 330}};
    // One full pair before counting. Each iteration also ends with the release, so the next press
    // starts from a pointer that is up.
    world.UI().RoutePointer(down);
    world.UI().RoutePointer(up);
    const long before = allocations;
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.UI().RoutePointer(down));
        benchmark::DoNotOptimize(world.UI().RoutePointer(up));
    }
    // Counted per pair, so one allocation in each event would show as 2.
    state.counters["allocs"] = static_cast<double>(allocations - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PressAndRelease)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
