/*
 * Holds a line's points and checks each index before use. A bad index is logged rather than fatal:
 * reads give zero and writes are dropped.
 */
#include "engine/fx/LineRenderer.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace engine {

void LineRenderer::Register(TypeRegistry& types) {
    types.Component<LineRenderer>("LineRenderer")
        .Field("Positions", &LineRenderer::_positions)
        .Field("UseWorldSpace", &LineRenderer::UseWorldSpace)
        .Field("StartWidth", &LineRenderer::StartWidth)
        .Field("EndWidth", &LineRenderer::EndWidth)
        .Field("Material", &LineRenderer::material);
}

// A negative count empties the line; shrinking keeps the leading points.
void LineRenderer::SetPositionCount(int count) { _positions.resize(static_cast<size_t>(std::max(count, 0))); }

// The call's name is passed in so that the log tells which method got the bad index; with 3
// points, 0 to 2 are valid.
bool LineRenderer::ValidIndex(int index, const char* call) const {
    if (index >= 0 && index < PositionCount()) return true;
    LogError("LineRenderer on '{}': {}({}) out of range: the line has {} points", Owner()->Name(), call, index, PositionCount());
    return false;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return ValidIndex(index, "GetPosition") ? _positions[static_cast<size_t>(index)] : Vector3::Zero();
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (ValidIndex(index, "SetPosition")) _positions[static_cast<size_t>(index)] = position;
}

// Points are stored as given, so UseWorldSpace decides only here whether the object's transform
// applies, and switching it reinterprets the same numbers.
Vector3 LineRenderer::WorldPosition(int index) const {
    Vector3 position = GetPosition(index);
    return UseWorldSpace ? position : GetTransform().TransformPoint(position);
}

}  // namespace engine
