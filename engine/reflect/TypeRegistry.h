#pragma once
// The registry of loadable types: components, plain structs, data assets and enumerations,
// each with its fields and callable methods. Every component registers itself in one short
// function in its own source file; each layer lists those functions in one place.
#include "engine/reflect/Serializer.h"
#include "engine/reflect/TypeInfo.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class TypeRegistry;

namespace detail {
// Casts the instance pointer a field accessor receives to the declaring type.
template <typename T> T* InstanceCast(void* instance) {
    if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(static_cast<Component*>(instance));
    else if constexpr (std::is_base_of_v<Object, T>) return static_cast<T*>(static_cast<Object*>(instance));
    else return static_cast<T*>(instance);
}
template <typename T> const T* InstanceCast(const void* instance) { return InstanceCast<T>(const_cast<void*>(instance)); }

template <typename T, typename F> FieldInfo MakeField(std::string name, F T::*member) {
    return FieldInfo{
        std::move(name),
        [member](void* instance, const Json& value, LoadContext& context) {
            Serializer<F>::Read(value, InstanceCast<T>(instance)->*member, context);
        },
        [member](void* target, const void* source) { InstanceCast<T>(target)->*member = InstanceCast<T>(source)->*member; },
        [member](void* instance, const RemapTable& table) { Serializer<F>::Remap(InstanceCast<T>(instance)->*member, table); },
    };
}

template <typename A> constexpr MethodArgKind ArgKindOf() {
    using B = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<B, bool>) return MethodArgKind::Bool;
    else if constexpr (std::is_same_v<B, int>) return MethodArgKind::Int;
    else if constexpr (std::is_same_v<B, float>) return MethodArgKind::Float;
    else if constexpr (std::is_same_v<B, std::string>) return MethodArgKind::String;
    else {
        static_assert(std::is_pointer_v<B>, "methods take no argument or one bool, int, float, string or object");
        return MethodArgKind::Object;
    }
}
}  // namespace detail

/// Fluent registration of one type's fields and methods.
template <typename T>
class TypeBuilder {
public:
    TypeBuilder(TypeRegistry& registry, TypeInfo& info) : _registry(registry), _info(info) {}

    /// Inherits the fields and methods of an already registered base type.
    template <typename B> TypeBuilder& Base();

    template <typename F> TypeBuilder& Field(std::string name, F T::*member) {
        _info.AddField(detail::MakeField<T, F>(std::move(name), member));
        return *this;
    }

    template <typename C = T> TypeBuilder& Method(std::string name, void (C::*method)()) {
        static_assert(std::is_base_of_v<Component, T>, "only components have callable methods");
        _info.AddMethod(MethodInfo{std::move(name), MethodArgKind::None, [method](Component& target, const MethodArg&) {
                                       (static_cast<C&>(target).*method)();
                                   }});
        return *this;
    }

    template <typename C = T, typename A> TypeBuilder& Method(std::string name, void (C::*method)(A)) {
        static_assert(std::is_base_of_v<Component, T>, "only components have callable methods");
        constexpr MethodArgKind kind = detail::ArgKindOf<A>();
        _info.AddMethod(MethodInfo{std::move(name), kind, [method](Component& target, const MethodArg& argument) {
                                       using B = std::remove_cvref_t<A>;
                                       if constexpr (kind == MethodArgKind::Object) {
                                           Object* object = std::holds_alternative<Object*>(argument) ? std::get<Object*>(argument) : nullptr;
                                           (static_cast<C&>(target).*method)(dynamic_cast<B>(object));
                                       } else {
                                           B value{};
                                           if (std::holds_alternative<B>(argument)) value = std::get<B>(argument);
                                           (static_cast<C&>(target).*method)(value);
                                       }
                                   }});
        return *this;
    }

    TypeInfo& Info() { return _info; }

private:
    TypeRegistry& _registry;
    TypeInfo& _info;
};

class TypeRegistry {
public:
    TypeRegistry() = default;
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    /// Registers a component type (default-constructible, derived from Component).
    template <typename T> TypeBuilder<T> Component(std::string name) {
        static_assert(std::is_base_of_v<engine::Component, T>);
        TypeInfo& info = Add(std::move(name), TypeKind::Component, typeid(T));
        if constexpr (!std::is_abstract_v<T>) info._createComponent = [] { return engine::Component::Create<T>(); };
        return TypeBuilder<T>(*this, info);
    }
    /// Registers a plain struct used as a field value (waves, curve keys…).
    template <typename T> TypeBuilder<T> Struct(std::string name) {
        return TypeBuilder<T>(*this, Add(std::move(name), TypeKind::Struct, typeid(T)));
    }
    /// Registers a data asset type, loaded from a JSON file with a "type" key.
    template <typename T> TypeBuilder<T> Asset(std::string name) {
        static_assert(std::is_base_of_v<Object, T>);
        TypeInfo& info = Add(std::move(name), TypeKind::Asset, typeid(T));
        if constexpr (!std::is_abstract_v<T>) info._createAsset = [] { return std::make_unique<T>(); };
        return TypeBuilder<T>(*this, info);
    }
    /// Registers an enumeration's value names so files can use them ("Ball_BumperHit").
    template <typename E> void Enum(std::string name, std::initializer_list<std::pair<const char*, E>> values) {
        TypeInfo& info = Add(std::move(name), TypeKind::Enum, typeid(E));
        for (const auto& [valueName, value] : values) info._enumValues[valueName] = static_cast<int>(value);
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    /// The registered type of an object's dynamic type, or nullptr.
    const TypeInfo* TypeOf(const Object& object) const;
    template <typename T> const TypeInfo* Find() const { return Find(typeid(T)); }
    /// Names of every registered type, sorted (for messages that list them).
    std::vector<std::string> Names(TypeKind kind) const;

private:
    TypeInfo& Add(std::string name, TypeKind kind, std::type_index type);

    std::vector<std::unique_ptr<TypeInfo>> _types;
    std::unordered_map<std::string, TypeInfo*> _byName;
    std::unordered_map<std::type_index, TypeInfo*> _byType;
};

template <typename T>
template <typename B>
TypeBuilder<T>& TypeBuilder<T>::Base() {
    static_assert(std::is_base_of_v<B, T>);
    const TypeInfo* base = _registry.Find(typeid(B));
    if (!base) throw std::logic_error("base type registered after " + _info.Name());
    _info.InheritFrom(*base);
    return *this;
}

}  // namespace engine
