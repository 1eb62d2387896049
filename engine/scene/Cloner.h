#pragma once
// Copies an object tree through the type registry: the same hierarchy, placement, tags, layers
// and active flags, and for each component its registered fields. References that point into
// the copied tree are remapped to the copy's own objects; references outside stay as they are.
#include <memory>
#include <vector>

namespace engine {

class SceneObject;
class TypeRegistry;

class Cloner {
public:
    explicit Cloner(const TypeRegistry& types) : _types(types) {}

    /// The copy, not yet in any scene: [0] is the root, the rest its descendants (linked).
    /// Throws std::logic_error for a component type that is not registered.
    std::vector<std::unique_ptr<SceneObject>> Clone(const SceneObject& root) const;

    /// Marks a subtree as a template (prefab trees held by the asset database never run).
    static void MarkTemplate(SceneObject& root);

private:
    const TypeRegistry& _types;
};

}  // namespace engine
