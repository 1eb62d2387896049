#pragma once
// The interface: keeps the enabled canvases in drawing order, routes pointer events to widgets
// (as the input system's pointer router) and draws the canvases: screen-space ones over the
// picture, world-space ones with the main camera after the scene. Headless runs route pointers
// against the 540 x 960 screen and draw nothing.
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/runtime/EngineSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/UIDrawList.h"

#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class Canvas;
class Engine;
class Graphic;
class Renderer;
struct PointerEvent;

class UISystem : public EngineSystem {
public:
    explicit UISystem(Engine& engine);

    /// The running engine's interface, or nullptr.
    static UISystem* Find();

    /// How far a pointer moves from where it went down before it drags, in reference pixels,
    /// scaled to the screen like a screen-space canvas (10 reference pixels are 5 pixels of a
    /// 540 x 960 picture).
    float DragThreshold = 10;
    float DragThresholdPixels() const;

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    /// The enabled canvases, in drawing order.
    const std::vector<Canvas*>& Canvases();

    /// The topmost raycast target of the screen-space canvases under a point in screen pixels.
    Graphic* Raycast(const Vector2& screenPoint);
    /// Routes one pointer event; true when a widget took it.
    bool RoutePointer(const PointerEvent& event) { return _pointers.Handle(event); }
    /// Pointers held down on widgets now.
    int CapturedPointerCount() const { return _pointers.CapturedCount(); }
    /// Pointers held on widgets when the game pauses wait for it to resume.
    void GamePaused(bool paused) override { _pointers.HoldBack(paused); }

    /// Fills `list` with the quads of a canvas, in canvas units; pixelsPerUnit is the screen
    /// resolution text is rasterised for.
    void Paint(const Canvas& canvas, UIDrawList& list, float pixelsPerUnit);
    Font& GetFont() { return _font; }

private:
    struct Entry {
        Canvas* canvas;
        uint64_t enabledOrder;
    };

    void SortCanvases();
    void DrawScreen(Renderer& renderer, int width, int height);
    void DrawWorld(Renderer& renderer, const Camera& camera, const Matrix4x4& viewProjection);
    void Emit(Renderer& renderer, const Matrix4x4& viewProjection, bool depthTest);

    std::vector<Entry> _entries;
    std::vector<Canvas*> _ordered;
    uint64_t _nextOrder = 0;
    PointerDispatcher _pointers{*this};
    Font _font;
    UIDrawList _drawList{_font};
};

}  // namespace engine
