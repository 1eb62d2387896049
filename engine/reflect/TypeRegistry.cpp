/*
 * Keeps the registered types and runs reading, copying and remapping over the fields of one type.
 * Add creates a TypeInfo and enters it by name and by type_index; its fields and methods are
 * filled in afterwards. InheritFrom has to run before the type's own AddField calls, since only
 * AddField removes an earlier field of the same name.
 */
#include "engine/reflect/TypeRegistry.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

TypeInfo& TypeRegistry::Add(std::string name, TypeKind kind, std::type_index type) {
    if (_byName.count(name)) throw std::logic_error("type registered twice: " + name);
    auto info = std::make_unique<TypeInfo>(name, kind, type);
    TypeInfo& added = *info;
    // The maps hold plain pointers and _types owns the object, so its address stays the same when
    // the vector grows.
    _byName[name] = &added;
    _byType.emplace(type, &added);
    _types.push_back(std::move(info));
    return added;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = _byName.find(std::string(name));
    return it == _byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

// typeid gives the dynamic type, so an object of an unregistered class yields nullptr even if its
// base is registered.
const TypeInfo* TypeRegistry::TypeOf(const Object& object) const { return Find(std::type_index(typeid(object))); }

std::vector<std::string> TypeRegistry::Names(TypeKind kind) const {
    std::vector<std::string> names;
    for (const auto& type : _types)
        if (type->Kind() == kind) names.push_back(type->Name());
    // Sorted so that the result does not depend on registration order.
    std::sort(names.begin(), names.end());
    return names;
}

Object* RemapTable::Find(const Object* original) const {
    if (!original) return nullptr;
    auto it = _map.find(original);
    return it == _map.end() ? nullptr : it->second;
}

// Compares addresses, not names; a type counts as its own kind.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* at = this; at; at = at->_base)
        if (at == &other) return true;
    return false;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const FieldInfo& field : _fields)
        if (field.name == name) return &field;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    // Later registrations (a derived type's override) win over inherited ones.
    for (auto it = _methods.rbegin(); it != _methods.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

void TypeInfo::AddField(FieldInfo field) {
    // A field declared again replaces the inherited one, so each name is read, copied and remapped
    // once.
    std::erase_if(_fields, [&](const FieldInfo& existing) { return existing.name == field.name; });
    _fields.push_back(std::move(field));
}

void TypeInfo::AddMethod(MethodInfo method) { _methods.push_back(std::move(method)); }

// Copies the base's lists as they are now; anything added to the base later does not reach this
// type.
void TypeInfo::InheritFrom(const TypeInfo& base) {
    _base = &base;
    _fields.insert(_fields.begin(), base._fields.begin(), base._fields.end());
    _methods.insert(_methods.begin(), base._methods.begin(), base._methods.end());
}

void TypeInfo::ReadFields(void* instance, const Json& fields, LoadContext& context,
                          std::initializer_list<std::string_view> reservedKeys) const {
    context.Expect(fields, Json::value_t::object, "an object");
    for (const auto& [key, value] : fields.items()) {
        if (std::find(reservedKeys.begin(), reservedKeys.end(), key) != reservedKeys.end()) continue;
        // Opened before the lookup so that the error for an unknown field has the key in its path.
        auto scope = context.Key(key);
        const FieldInfo* field = FindField(key);
        if (!field) context.Fail("unknown field '" + key + "' of " + _name);
        field->read(instance, value, context);
    }
}

// References are copied as they are and still point at the original's objects until RemapFields
// runs.
void TypeInfo::CopyFields(void* target, const void* source) const {
    for (const FieldInfo& field : _fields) field.copy(target, source);
}

void TypeInfo::RemapFields(void* instance, const RemapTable& table) const {
    for (const FieldInfo& field : _fields) field.remap(instance, table);
}

}  // namespace engine
