/*
 * Connects the canvases to input and rendering through callbacks that the constructor registers.
 * Pointer events go to the dispatcher, while the two draw callbacks go through the canvases in
 * order and, for each one, let Paint collect its quads and Emit send them to the renderer. One
 * draw list serves all canvases, so each Emit must directly follow the Paint that filled it.
 * Drawing goes through the sorted list from the front and Raycast from the back, so what is
 * painted last is hit first.
 */
#include "engine/ui/UISystem.h"

#include "engine/input/InputSystem.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

namespace engine {

UISystem::UISystem(Engine& engine) {
    // A system that is absent now is skipped without an error and is not looked for again. The
    // callbacks capture this, so the UISystem must outlive their use.
    if (InputSystem* input = engine.GetSystem<InputSystem>())
        input->AddPointerRouter([this](const PointerEvent& event) { return RoutePointer(event); });
    if (RenderSystem* render = engine.GetSystem<RenderSystem>()) {
        render->AddWorldDrawer([this](Renderer& renderer, const Camera& camera, const Matrix4x4& viewProjection) {
            DrawWorld(renderer, camera, viewProjection);
        });
        render->AddScreenDrawer([this](Renderer& renderer, int width, int height) { DrawScreen(renderer, width, height); });
    }
}

UISystem* UISystem::Find() { return Engine::Exists() ? Engine::Current().GetSystem<UISystem>() : nullptr; }

float UISystem::DragThresholdPixels() const { return DragThreshold * Canvas::ScaleFor(Screen::Width(), Screen::Height()); }

void UISystem::AddCanvas(Canvas& canvas) {
    // Removing first prevents a duplicate entry and gives a canvas that is added again the newest
    // order, on top of others with the same SortingOrder.
    RemoveCanvas(canvas);
    _entries.push_back({&canvas, _nextOrder++});
}

void UISystem::RemoveCanvas(Canvas& canvas) {
    std::erase_if(_entries, [&](const Entry& entry) { return entry.canvas == &canvas; });
}

void UISystem::SortCanvases() {
    // Insertion sort: in place and stable, and the list is nearly always sorted already.
    auto before = [](const Entry& a, const Entry& b) {
        // The enabling order breaks ties: canvases enabled in turn with SortingOrder 0, 5 and 0
        // are drawn first, third, second.
        return a.canvas->SortingOrder != b.canvas->SortingOrder ? a.canvas->SortingOrder < b.canvas->SortingOrder
                                                                : a.enabledOrder < b.enabledOrder;
    };
    for (size_t i = 1; i < _entries.size(); ++i)
        for (size_t j = i; j > 0 && before(_entries[j], _entries[j - 1]); --j) std::swap(_entries[j], _entries[j - 1]);
    // Callers hold a reference to this vector, and its contents are replaced on each call to
    // Canvases.
    _ordered.clear();
    for (const Entry& entry : _entries) _ordered.push_back(entry.canvas);
}

const std::vector<Canvas*>& UISystem::Canvases() {
    SortCanvases();
    return _ordered;
}

Graphic* UISystem::Raycast(const Vector2& screenPoint) {
    const std::vector<Canvas*>& canvases = Canvases();
    // Starts at the topmost canvas; one without a hit lets the next lower canvas be tried.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const Canvas& canvas = **it;
        if (!canvas.IsScreenSpace()) continue;
        Vector2 point = canvas.ScreenToCanvasPoint(screenPoint);
        // Later in drawing order is on top, so the last graphic hit wins.
        Graphic* hit = nullptr;
        CanvasWalker::Walk(canvas, [&](Graphic& graphic, const RectTransform::Placement& placement, float, bool blocksRaycasts) {
            if (blocksRaycasts && graphic.RaycastTarget && placement.CanvasRect().Contains(point)) hit = &graphic;
        });
        if (hit) return hit;
    }
    return nullptr;
}

void UISystem::Paint(const Canvas& canvas, UIDrawList& list, float pixelsPerUnit) {
    // Clearing here lets Emit treat whatever the list holds as this canvas alone.
    list.Clear();
    CanvasWalker::Walk(canvas, [&](Graphic& graphic, const RectTransform::Placement& placement, float alpha, bool) {
        graphic.Populate(list, placement, alpha, pixelsPerUnit);
    });
}

void UISystem::Emit(Renderer& renderer, const Matrix4x4& viewProjection, bool depthTest) {
    if (_drawList.Quads().empty()) return;
    renderer.BeginBatch(viewProjection, depthTest);
    for (const UIDrawList::Quad& quad : _drawList.Quads()) {
        const Rect& r = quad.rect;
        const Rect& uv = quad.uv;
        // Corners and texture coordinates both run from the bottom-left through bottom-right and
        // top-right to top-left; the two orders have to match or the picture is twisted.
        renderer.AddQuad({Vector3{r.x, r.y, 0}, {r.x + r.width, r.y, 0}, {r.x + r.width, r.y + r.height, 0}, {r.x, r.y + r.height, 0}},
                         {Vector2{uv.x, uv.y}, {uv.x + uv.width, uv.y}, {uv.x + uv.width, uv.y + uv.height}, {uv.x, uv.y + uv.height}},
                         quad.color, quad.texture);
    }
    renderer.EndBatch();
}

void UISystem::DrawScreen(Renderer& renderer, int width, int height) {
    for (Canvas* canvas : Canvases()) {
        if (!canvas->IsScreenSpace()) continue;
        float scale = canvas->ScaleFactor();
        Paint(*canvas, _drawList, scale);
        // Dividing by the scale makes the projection span canvas units: 540 pixels at scale 0.5
        // are 1080 units. Without a depth test, the canvas order alone decides what is on top.
        Emit(renderer, Matrix4x4::Ortho(0, static_cast<float>(width) / scale, 0, static_cast<float>(height) / scale, -1, 1), false);
    }
}

void UISystem::DrawWorld(Renderer& renderer, const Camera& camera, const Matrix4x4& viewProjection) {
    for (Canvas* canvas : Canvases()) {
        if (canvas->IsScreenSpace()) continue;
        const Transform& plane = canvas->GetTransform();
        // Screen pixels one canvas unit covers where the canvas stands, for sharp text.
        float unitsAcross = std::abs(plane.LossyScale().x);
        float worldHeight = 2 * camera.OrthographicSize;
        if (!camera.Orthographic) {
            // The depth along the view direction, held at the near plane or beyond so that a
            // canvas at or behind the camera still gives a positive height.
            float distance = std::max(Vector3::Dot(plane.Position() - camera.GetTransform().Position(), camera.GetTransform().Forward()), camera.NearClipPlane);
            worldHeight = 2 * distance * std::tan(camera.FieldOfView * 0.5f * Mathf::Deg2Rad);
        }
        // At orthographic size 5 the view is 10 world units high, so with a canvas scale of 0.01
        // and 960 pixels one unit covers 0.01 * 960 / 10 = 0.96 pixels.
        float pixelsPerUnit = unitsAcross * static_cast<float>(camera.PixelHeight()) / std::max(worldHeight, 1e-6f);
        Paint(*canvas, _drawList, pixelsPerUnit);
        // The plane's matrix applies first, taking canvas units to the world. The depth test lets
        // scene geometry in front hide the canvas.
        Emit(renderer, viewProjection * plane.LocalToWorldMatrix(), true);
    }
}

}  // namespace engine
