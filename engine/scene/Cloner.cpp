/*
 * Copies an object tree in two passes. The first walks the source depth first, creates the objects
 * and components and enters each source and its copy in the remap table. The second fills in the
 * component fields and redirects references through that table. Fields have to wait for the second
 * pass because a component may refer to an object the walk has not reached yet.
 */
#include "engine/scene/Cloner.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <stdexcept>

namespace engine {

std::vector<std::unique_ptr<SceneObject>> Cloner::Clone(const SceneObject& root) const {
    std::vector<std::unique_ptr<SceneObject>> tree;
    std::vector<std::pair<const Component*, Component*>> pairs;
    RemapTable table(_types);

    struct Pending {
        const SceneObject* source;
        Transform* parent;
    };
    std::vector<Pending> stack{{&root, nullptr}};
    while (!stack.empty()) {
        Pending at = stack.back();
        stack.pop_back();
        const SceneObject& source = *at.source;
        auto copy = std::make_unique<SceneObject>(source.Name());
        // The template mark is not among the copied flags, so a copy does not take it over from a
        // prefab.
        copy->_tag = source._tag;
        copy->_layer = source._layer;
        copy->_activeSelf = source._activeSelf;
        Transform& transform = copy->GetTransform();
        const Transform& from = source.GetTransform();
        transform._localPosition = from._localPosition;
        transform._localRotation = from._localRotation;
        transform._localScale = from._localScale;
        // Linked directly on both sides; the pointers stay good while the tree vector grows, since
        // it holds owning pointers and not the objects themselves.
        transform._parent = at.parent;
        if (at.parent) at.parent->_children.push_back(&transform);
        table.Add(&source, copy.get());
        table.Add(&from, &transform);

        // Starts at 1 because the transform comes with the new object and was filled in above.
        for (size_t i = 1; i < source._components.size(); ++i) {
            const Component& component = *source._components[i];
            const TypeInfo* type = _types.TypeOf(component);
            if (!type || type->Kind() != TypeKind::Component)
                throw std::logic_error("cannot clone a component of an unregistered type on '" + source.Name() + "'");
            std::unique_ptr<Component> clone = type->CreateComponent();
            clone->_owner = copy.get();
            clone->_enabled = component._enabled;
            table.Add(&component, clone.get());
            pairs.emplace_back(&component, clone.get());
            copy->_components.push_back(std::move(clone));
        }
        const auto& children = from.Children();
        // Pushed last to first, so the first child is popped next: children A, B come out as A,
        // A's descendants, then B. This also keeps each copied child list in source order.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back({&(*it)->GetSceneObject(), &transform});
        tree.push_back(std::move(copy));
    }

    for (auto& [source, clone] : pairs) {
        const TypeInfo& type = *_types.TypeOf(*source);
        // The copied fields still point at the source tree, so remapping must come second.
        type.CopyFields(static_cast<Component*>(clone), static_cast<const Component*>(source));
        type.RemapFields(static_cast<Component*>(clone), table);
    }
    return tree;
}

void Cloner::MarkTemplate(SceneObject& root) {
    root._isTemplate = true;
    for (Transform* child : root.GetTransform().Children()) MarkTemplate(child->GetSceneObject());
}

}  // namespace engine
