#pragma once
// A line through a list of points, drawn as a band from StartWidth at the first point to
// EndWidth at the last, with its own material (game code scrolls the material's texture offset
// to make the line's texture run). Points are in world space unless UseWorldSpace is off, in
// which case they move with the object.
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {

class TypeRegistry;

class LineRenderer : public Component {
public:
    bool UseWorldSpace = true;
    float StartWidth = 1;
    float EndWidth = 1;
    Material material;

    int PositionCount() const { return static_cast<int>(_positions.size()); }
    /// Keeps the first points; new ones start at the origin.
    void SetPositionCount(int count);
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, const Vector3& position);
    const std::vector<Vector3>& Positions() const { return _positions; }
    void SetPositions(const std::vector<Vector3>& positions) { _positions = positions; }
    /// A point in world space, whichever space the line is kept in.
    Vector3 WorldPosition(int index) const;

    static void Register(TypeRegistry& types);

private:
    bool ValidIndex(int index, const char* call) const;

    std::vector<Vector3> _positions;
};

}  // namespace engine
