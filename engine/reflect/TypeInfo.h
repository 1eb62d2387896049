#pragma once
// What the registry knows of one type: its name, how to create it, its fields (read from JSON,
// copied on clone, remapped after a clone) and its methods callable by name.
#include "engine/reflect/LoadContext.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

class Object;
class Component;

enum class TypeKind { Component, Struct, Asset, Enum };

/// Object → clone, filled while a tree is cloned, so that references into the cloned tree point
/// at the clone's own objects afterwards.
class RemapTable {
public:
    explicit RemapTable(const TypeRegistry& types) : _types(&types) {}
    void Add(const Object* original, Object* clone) { _map[original] = clone; }
    /// The clone of `original`, or nullptr when it lies outside the cloned tree.
    Object* Find(const Object* original) const;
    const TypeRegistry& Types() const { return *_types; }

private:
    const TypeRegistry* _types;
    std::unordered_map<const Object*, Object*> _map;
};

/// Field accessors work on a pointer to the instance: Component* for components, Object* for
/// data assets, the struct itself for plain structs.
struct FieldInfo {
    std::string name;
    std::function<void(void* instance, const Json& value, LoadContext& context)> read;
    std::function<void(void* target, const void* source)> copy;
    std::function<void(void* instance, const RemapTable& table)> remap;
};

enum class MethodArgKind { None, Bool, Int, Float, String, Object };
using MethodArg = std::variant<std::monostate, bool, int, float, std::string, Object*>;

struct MethodInfo {
    std::string name;
    MethodArgKind argument = MethodArgKind::None;
    std::function<void(Component& target, const MethodArg& argument)> invoke;
};

class TypeInfo {
public:
    TypeInfo(std::string name, TypeKind kind, std::type_index type) : _name(std::move(name)), _kind(kind), _type(type) {}

    const std::string& Name() const { return _name; }
    TypeKind Kind() const { return _kind; }
    std::type_index Type() const { return _type; }
    const TypeInfo* Base() const { return _base; }
    /// This type or one derived from `other`.
    bool IsA(const TypeInfo& other) const;

    const std::vector<FieldInfo>& Fields() const { return _fields; }
    const FieldInfo* FindField(std::string_view name) const;
    const std::vector<MethodInfo>& Methods() const { return _methods; }
    const MethodInfo* FindMethod(std::string_view name) const;

    std::unique_ptr<Component> CreateComponent() const { return _createComponent ? _createComponent() : nullptr; }
    std::unique_ptr<Object> CreateAsset() const { return _createAsset ? _createAsset() : nullptr; }
    /// Enumerations: the value of a name.
    const std::unordered_map<std::string, int>& EnumValues() const { return _enumValues; }

    /// Reads a JSON object of field values onto an instance; unknown keys are errors.
    void ReadFields(void* instance, const Json& fields, LoadContext& context, std::initializer_list<std::string_view> reservedKeys = {}) const;
    void CopyFields(void* target, const void* source) const;
    void RemapFields(void* instance, const RemapTable& table) const;

private:
    template <typename T> friend class TypeBuilder;
    friend class TypeRegistry;

    void AddField(FieldInfo field);
    void AddMethod(MethodInfo method);
    void InheritFrom(const TypeInfo& base);

    std::string _name;
    TypeKind _kind;
    std::type_index _type;
    const TypeInfo* _base = nullptr;
    std::vector<FieldInfo> _fields;
    std::vector<MethodInfo> _methods;
    std::function<std::unique_ptr<Component>()> _createComponent;
    std::function<std::unique_ptr<Object>()> _createAsset;
    std::unordered_map<std::string, int> _enumValues;
};

}  // namespace engine
