/*
 * Builds a visible road along a path when the object wakes. Awake gathers the optional starting
 * point and the path's waypoints in child order, lays a round patch on each point and joins each
 * pair of neighbours with a flat box. Everything goes through AddPiece, which makes a coloured
 * child object and counts it. The road is built once, so waypoints moved afterwards do not change
 * it.
 */
#include "game/units/PathRoad.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/TransformExtensions.h"
#include "game/units/UnitsPath.h"

#include <cmath>
#include <vector>

namespace game {

namespace {
constexpr float STRIP_THICKNESS = 0.01f;
constexpr float PATCH_THICKNESS = 0.005f;
}  // namespace

void PathRoad::Awake() {
    if (!Path) return;
    std::vector<engine::Vector3> points;
    // Put in first, so the road begins here and leads to the first waypoint.
    if (From) points.push_back(From->Position());
    for (engine::Transform* waypoint : TransformExtensions::GetFirstChildren(Path->GetTransform(), false))
        points.push_back(waypoint->Position());
    for (size_t i = 0; i < points.size(); ++i) {
        // Flattened before use: the previous point was levelled in the last round, so both ends of
        // a strip lie at Height. Four points give four patches and at most three strips.
        points[i].y = Height;
        AddPatch(points[i]);
        if (i > 0) AddStrip(points[i - 1], points[i]);
    }
}

// Lays a box centred between the two points and turned to run from one to the other. From (0, 0)
// to (0, 4) in X and Z, the length is 4 and the angle atan2(-4, 0) = -90 degrees, which takes the
// box's +X to +Z.
void PathRoad::AddStrip(const engine::Vector3& from, const engine::Vector3& to) {
    const float dx = to.x - from.x;
    const float dz = to.z - from.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    // Two points at the same spot have no direction to turn to and need no strip.
    if (length <= 0) return;
    // The box's length runs along its X axis; a turn about Y takes +X to (cos, 0, -sin).
    AddPiece("Road", engine::PrimitiveType::Box, (from + to) * 0.5f,
             engine::Quaternion::Euler(0, std::atan2(-dz, dx) * engine::Mathf::Rad2Deg, 0),
             {length, STRIP_THICKNESS, Width});
}

// Strips meeting at an angle leave a wedge open on the outer side of the bend; a disc as wide as
// the road fills it and rounds off the road's ends.
void PathRoad::AddPatch(const engine::Vector3& at) {
    AddPiece("Bend", engine::PrimitiveType::Cylinder, at, engine::Quaternion::Identity(),
             {Width, PATCH_THICKNESS, Width});
}

void PathRoad::AddPiece(const char* name, engine::PrimitiveType shape, const engine::Vector3& position,
                        const engine::Quaternion& rotation, const engine::Vector3& scale) {
    engine::SceneObject& piece = GetSceneObject().GetScene()->CreateObject(name);
    engine::Transform& transform = piece.GetTransform();
    // Parented first: with false the piece keeps its local values, so a position set earlier would
    // be read as relative to the road. Position and rotation are then set in world space, but the
    // scale is local, so a scaled road object would stretch its pieces.
    transform.SetParent(&GetTransform(), false);
    transform.SetPosition(position);
    transform.SetRotation(rotation);
    transform.SetLocalScale(scale);
    auto* renderer = piece.AddComponent<engine::MeshRenderer>();
    renderer->Shape = shape;
    renderer->material.color = Color;
    ++_pieces;
}

void PathRoad::Register(engine::TypeRegistry& types) {
    types.Component<PathRoad>("PathRoad")
        .Field("Path", &PathRoad::Path)
        .Field("From", &PathRoad::From)
        .Field("Width", &PathRoad::Width)
        .Field("Height", &PathRoad::Height)
        .Field("Color", &PathRoad::Color);
}

}  // namespace game
