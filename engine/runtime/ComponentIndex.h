#pragma once
// The enabled components of a type, kept up to date as components are switched on and off, so
// that what a frame needs (the main camera, the renderers, the bodies a tool watches) is read
// without searching the scenes. A type is indexed from the first time it is asked for. Each list
// keeps room for every awoken component of its type, so that switching components on (a pooled
// object taken) never allocates: the room is made when components are created.
#include <algorithm>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;

class ComponentIndex {
public:
    /// Components of type T (or derived from it) that are enabled on active objects of running
    /// scenes, in the order they were switched on. The list stays valid for the engine's life;
    /// do not switch components of T on or off while walking it.
    template <typename T> const std::vector<T*>& Of(const std::vector<Component*>& awoken);

    void Enabled(Component& component);
    void Disabled(Component& component);
    /// A component woke, or one that had woken is removed.
    void Awoken(Component& component);
    void Removed(Component& component);

private:
    struct List {
        virtual ~List() = default;
        virtual void Add(Component& component) = 0;
        virtual void Remove(Component& component) = 0;
        virtual void Count(Component& component, int change) = 0;
    };
    template <typename T> struct TypedList final : List {
        void Add(Component& component) override {
            if (T* typed = dynamic_cast<T*>(&component)) items.push_back(typed);
        }
        void Remove(Component& component) override;
        void Count(Component& component, int change) override {
            if (!dynamic_cast<T*>(&component)) return;
            awoken += static_cast<size_t>(change);
            if (items.capacity() < awoken) items.reserve(std::max(awoken, items.capacity() * 2));
        }
        std::vector<T*> items;
        size_t awoken = 0;  // components of T awake, on or off
    };
    static bool IsOn(const Component& component);

    std::unordered_map<std::type_index, std::unique_ptr<List>> _lists;
};

template <typename T> void ComponentIndex::TypedList<T>::Remove(Component& component) {
    if (T* typed = dynamic_cast<T*>(&component)) std::erase(items, typed);
}

template <typename T> const std::vector<T*>& ComponentIndex::Of(const std::vector<Component*>& awoken) {
    auto found = _lists.find(std::type_index(typeid(T)));
    if (found == _lists.end()) {
        auto list = std::make_unique<TypedList<T>>();
        for (Component* component : awoken)
            if (component) list->Count(*component, 1);
        for (Component* component : awoken)
            if (component && IsOn(*component)) list->Add(*component);
        found = _lists.emplace(std::type_index(typeid(T)), std::move(list)).first;
    }
    return static_cast<TypedList<T>&>(*found->second).items;
}

}  // namespace engine
