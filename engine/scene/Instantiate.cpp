/*
 * Clones a tree, names and places its root, then hands it to a scene. Both Instantiate overloads
 * go through Place and differ only in whether they give a world placement; CounterpartIn lets the
 * header's component templates find their result in the copy.
 */
#include "engine/scene/Instantiate.h"

#include "engine/runtime/Engine.h"
#include "engine/scene/Cloner.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

#include <stdexcept>

namespace engine {
namespace {

struct Placement {
    Vector3 position;
    Quaternion rotation;
};

SceneObject& Place(const SceneObject& original, Transform* parent, const Placement* world) {
    Engine& engine = Engine::Current();
    auto tree = Cloner(engine.Types()).Clone(original);
    SceneObject& root = *tree.front();
    root.SetName(original.Name() + "(Clone)");
    Transform& transform = root.GetTransform();
    // Placement is set before the copy comes to life, so Awake already sees it.
    Vector3 position = world ? world->position : (parent ? transform.LocalPosition() : original.GetTransform().Position());
    Quaternion rotation = world ? world->rotation : (parent ? transform.LocalRotation() : original.GetTransform().Rotation());
    // Transforms store local values, so a world placement is converted: under an unrotated,
    // unscaled parent at (10,0,0), world (12,0,0) becomes local (2,0,0).
    if (world && parent) {
        position = parent->InverseTransformPoint(position);
        rotation = Quaternion::Inverse(parent->Rotation()) * rotation;
    }
    transform.SetLocalPosition(position);
    transform.SetLocalRotation(rotation);
    // A root has no parent scale to inherit, so the original's is folded in: scale 2 under a
    // parent of scale 3 becomes 6.
    if (!parent && original.GetTransform().Parent()) transform.SetLocalScale(original.GetTransform().LossyScale());
    // The copy joins its parent's scene, or the active one when there is no parent or the parent
    // is in no scene.
    Scene& scene = parent && parent->GetSceneObject().GetScene() ? *parent->GetSceneObject().GetScene() : engine.Scenes().GetActiveScene();
    return scene.Adopt(std::move(tree), parent);
}

}  // namespace

SceneObject& Instantiate(const SceneObject& original, Transform* parent) { return Place(original, parent, nullptr); }

SceneObject& Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    Placement world{position, rotation};
    return Place(original, parent, &world);
}

// Matches by position, which works because the cloner appends components in source order; a type
// may occur twice on an object, so type alone would not do.
Component& detail::CounterpartIn(const SceneObject& copy, const Component& original) {
    const auto& from = original.GetSceneObject().Components();
    for (size_t i = 0; i < from.size(); ++i)
        if (from[i].get() == &original) return *copy.Components()[i];
    throw std::logic_error("the original component is not on its object");
}

}  // namespace engine
