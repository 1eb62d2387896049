#pragma once
// Removal of a transform's children.
namespace engine {
class Transform;
}

namespace game {

class TransformEx {
public:
    /// Destroys every child's object at the end of the frame; returns `transform`.
    static engine::Transform& DestroyAllChildren(engine::Transform& transform);
    /// Destroys every child's object at once; returns `transform`.
    static engine::Transform& DestroyImmediateAllChildren(engine::Transform& transform);
};

}  // namespace game
