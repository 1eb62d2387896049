#pragma once
// The dirt road drawn along a marching path: a flat strip for every leg and a round patch at
// every point, so bends look worn rather than cut. It is built when the level loads from the
// path's waypoints (its active children, as the path reads them) and, when `From` is set, from
// the spawn point its soldiers leave from; moving a waypoint moves its road. The pieces are
// children of the road's own object, never of the path, whose children are its waypoints.
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Transform;
class TypeRegistry;
}  // namespace engine

namespace game {

class UnitsPath;

class PathRoad : public engine::Component {
public:
    engine::Ref<UnitsPath> Path;
    /// Where the road begins before the path's first waypoint (optional).
    engine::Ref<engine::Transform> From;
    float Width = 2.4f;
    /// Just above the ground, under everything that stands on it.
    float Height = 0.006f;
    engine::Color Color{0.482f, 0.416f, 0.271f, 1.0f};

    void Awake() override;

    int PieceCount() const { return _pieces; }

    static void Register(engine::TypeRegistry& types);

private:
    void AddStrip(const engine::Vector3& from, const engine::Vector3& to);
    void AddPatch(const engine::Vector3& at);
    void AddPiece(const char* name, engine::PrimitiveType shape, const engine::Vector3& position,
                  const engine::Quaternion& rotation, const engine::Vector3& scale);

    int _pieces = 0;
};

}  // namespace game
