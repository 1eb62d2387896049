/*
 * Goes through the scene's objects and reports walkable areas and obstacles whose boxes cannot be
 * baked. BoxProblem tests the values as entered first, then the object's scale, then the corners
 * in world space, and returns the first problem as text. Run adds the component and object name
 * and passes it to scene.Fail.
 */
#include "engine/nav/NavGeometryCheck.h"

#include "engine/assets/BuiltScene.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshWalkable.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

namespace engine {
namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string Text(const Vector3& v) { return fmt::format("[{}, {}, {}]", v.x, v.y, v.z); }

/// Why a box of the component cannot be baked, "" when it can. `flatAllowed`: a walkable area
/// may have no height.
std::string BoxProblem(const SceneObject& object, const Vector3& center, const Vector3& size, bool flatAllowed) {
    if (!Finite(center)) return "Center " + Text(center) + " is not finite";
    // Has to come before the sign test, which NaN would pass because NaN <= 0 is false.
    if (!Finite(size)) return "Size " + Text(size) + " is not finite";
    // A size of {4, 0, 4} is accepted for a walkable area and refused for an obstacle.
    if (size.x <= 0 || size.z <= 0 || size.y < 0 || (!flatAllowed && size.y <= 0))
        return "Size " + Text(size) + (flatAllowed ? " needs a positive width and depth and a height of 0 or more"
                                                   : " needs positive values");
    const Matrix4x4 toWorld = object.GetTransform().LocalToWorldMatrix();
    // Measures each axis through the full matrix, so the scale of parents counts. Only the length
    // matters: a mirrored axis of scale -2 measures 2 and passes.
    for (int axis = 0; axis < 3; ++axis) {
        Vector3 unit;
        unit[axis] = 1.0f;
        const float scale = toWorld.MultiplyVector(unit).Magnitude();
        if (!std::isfinite(scale) || scale <= 0.0f)
            return "the object's scale " + Text(object.GetTransform().LossyScale()) + " is zero or not finite";
    }
    for (int i = 0; i < 8; ++i) {
        // The three bits of i pick the corner: i = 5 gives +x, -y, +z, so a size of {4, 2, 6} puts
        // that corner at (2, -1, 3) from the center.
        const Vector3 sign{i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f};
        const Vector3 corner = toWorld.MultiplyPoint3x4(center + Vector3::Scale(sign, size));
        // Testing corners is enough, since no point of a box lies farther out along an axis than
        // its corners. Exactly MaxExtent still passes.
        if (!Finite(corner) || std::abs(corner.x) > NavGeometryCheck::MaxExtent ||
            std::abs(corner.y) > NavGeometryCheck::MaxExtent || std::abs(corner.z) > NavGeometryCheck::MaxExtent)
            return fmt::format("it reaches {} in the world, beyond the limit of {} units from the origin", Text(corner),
                               NavGeometryCheck::MaxExtent);
    }
    return "";
}

}  // namespace

void NavGeometryCheck::Run(const BuiltScene& scene) {
    for (SceneObject* object : scene.GetScene().AllObjects()) {
        for (NavMeshWalkable* walkable : object->GetComponents<NavMeshWalkable>())
            if (std::string problem = BoxProblem(*object, walkable->Center, walkable->Size, true); !problem.empty())
                scene.Fail(*object, "NavMeshWalkable on '" + object->Name() + "': " + problem);
        for (NavMeshObstacle* obstacle : object->GetComponents<NavMeshObstacle>())
            if (std::string problem = BoxProblem(*object, obstacle->Center, obstacle->Size, false); !problem.empty())
                scene.Fail(*object, "NavMeshObstacle on '" + object->Name() + "': " + problem);
    }
}

}  // namespace engine
