/*
 * Draws the loaded scene once through a temporary orthographic camera and cuts the frame down to
 * the requested cells. The view may be larger than the cells, so their corners are projected back
 * to pixels to find the crop, and the camera must live until that is done. The tutorial object
 * stays switched off afterwards.
 */
#include "app/heatmap/TablePicture.h"

#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/level/TutorialManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace heatmap {

using engine::Vector3;

engine::Texture2D TablePicture::Take(engine::Engine& engine, int minX, int maxX, int minY, int maxY) {
    engine::RenderSystem* render = engine.GetSystem<engine::RenderSystem>();
    if (!render) throw std::runtime_error("the table can only be pictured by an engine that draws");
    // Cells are centred on whole numbers, so the edges lie half a unit further out: -20..20
    // becomes -20.5..20.5, 41 units wide.
    const float left = static_cast<float>(minX) - 0.5f, right = static_cast<float>(maxX) + 0.5f;
    const float bottom = static_cast<float>(minY) - 0.5f, top = static_cast<float>(maxY) + 0.5f;

    // The first level's lesson (its hand over the slingshot) is no part of the table.
    if (game::TutorialManager* tutorial = game::TutorialManager::instance.Get()) tutorial->GetSceneObject().SetActive(false);
    engine::SceneObject& object = engine.Scenes().GetActiveScene().CreateObject("Heatmap Camera");
    engine::Camera* camera = object.AddComponent<engine::Camera>();
    camera->Orthographic = true;
    camera->FarClipPlane = 1000;
    camera->BackgroundColor = engine::Color::Black();
    // Pitched 90 degrees the camera looks down -Y with +Z (up the table) at the top of the picture.
    object.GetTransform().SetPositionAndRotation({(left + right) / 2, 200, (bottom + top) / 2}, engine::Quaternion::Euler(90, 0, 0));
    // The size is half the view's height, so half the width is divided by the aspect to compare.
    // For 41 by 69 cells at aspect 2 that is 34.5 against 10.25, and the height decides.
    camera->OrthographicSize = std::max((top - bottom) / 2, (right - left) / 2 / camera->Aspect());
    engine::Texture2D frame = render->Picture(*camera);

    Vector3 low = camera->WorldToScreenPoint({left, 0, bottom});
    Vector3 high = camera->WorldToScreenPoint({right, 0, top});
    engine::Destroy(&object);
    // The low corner stops one pixel short of the frame's edge, so x0 + 1 never exceeds the width,
    // as std::clamp requires, and the crop is at least one pixel each way.
    const int x0 = std::clamp(static_cast<int>(std::lround(low.x)), 0, frame.Width() - 1);
    const int y0 = std::clamp(static_cast<int>(std::lround(low.y)), 0, frame.Height() - 1);
    const int x1 = std::clamp(static_cast<int>(std::lround(high.x)), x0 + 1, frame.Width());
    const int y1 = std::clamp(static_cast<int>(std::lround(high.y)), y0 + 1, frame.Height());
    engine::Texture2D picture(x1 - x0, y1 - y0);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) picture.SetPixel(x - x0, y - y0, frame.GetPixel(x, y));
    picture.Apply();
    return picture;
}

}  // namespace heatmap
