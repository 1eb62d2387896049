#pragma once
// What a field reader needs while it reads one asset file: the file name and the JSON path for
// error messages, and a resolver for references to other objects and assets.
#include "engine/reflect/AssetError.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Json = nlohmann::json;

class Object;
class SceneObject;

/// Turns the reference forms of a file into objects: {"ref": "id"} or {"ref": "id/Child/Grand"}
/// for objects of the same file, {"prefab": "Name"} for a prefab's template root, and a plain
/// path string for a loaded asset (clips, textures, data assets).
class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    virtual SceneObject* ResolveObject(std::string_view id) = 0;
    /// The template root, or nullptr when there is no such prefab.
    virtual SceneObject* ResolvePrefab(std::string_view name) = 0;
    virtual Object* ResolveAsset(std::string_view path, const class TypeInfo* expected) = 0;
};

class TypeRegistry;

class LoadContext {
public:
    LoadContext(std::string file, const TypeRegistry& types, ReferenceResolver* resolver)
        : _file(std::move(file)), _types(&types), _resolver(resolver) {}

    const std::string& File() const { return _file; }
    const TypeRegistry& Types() const { return *_types; }
    /// Null where references cannot occur (or are not allowed).
    ReferenceResolver* Resolver() const { return _resolver; }

    /// The JSON path of the value being read, e.g. objects[0].components[1].Waves[2].Troopers.
    std::string Path() const;
    [[noreturn]] void Fail(const std::string& message) const;
    /// Throws unless `value` has the expected JSON type; `expected` names it in the message.
    void Expect(const Json& value, Json::value_t type, std::string_view expected) const;
    [[noreturn]] void FailType(const Json& value, std::string_view expected) const;

    class Scope {
    public:
        Scope(LoadContext& context, std::string segment) : _context(context) { _context._path.push_back(std::move(segment)); }
        ~Scope() { _context._path.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        LoadContext& _context;
    };
    Scope Key(std::string_view key) { return Scope(*this, "." + std::string(key)); }
    Scope Index(size_t index) { return Scope(*this, "[" + std::to_string(index) + "]"); }

private:
    std::string _file;
    const TypeRegistry* _types;
    ReferenceResolver* _resolver;
    std::vector<std::string> _path;
};

/// A readable name for a JSON value's type, for error messages.
std::string_view JsonTypeName(const Json& value);

}  // namespace engine
