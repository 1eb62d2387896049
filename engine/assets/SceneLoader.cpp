/*
 * Builds the object tree of one JSON scene or prefab in two passes. TreeBuilder::Create walks the
 * document recursively, adopts each object into the target Scene, adds its components and records
 * a Node; ReadAll then walks those Nodes and fills in properties, component fields and prefab
 * overrides. Both passes report through one LoadContext, whose scopes track the JSON path and
 * which is given the builder as its reference resolver. Create must have run for the whole file
 * before ReadAll, since the ids are complete only then, and the Json document must outlive both
 * because the Nodes point into it.
 */
#include "engine/assets/SceneLoader.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/BuiltScene.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Cloner.h"
#include "engine/scene/LayerNames.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <array>
#include <map>
#include <unordered_map>

namespace engine {
namespace {

constexpr std::array<std::string_view, 10> ObjectKeys = {"id",        "name",       "tag",      "layer",  "active",
                                                         "transform", "components", "children", "prefab", "overrides"};

/// One object of the file and where its JSON is, kept between the two passes.
struct Node {
    const Json* json;
    SceneObject* object;
    std::string path;  // JSON path, for messages
    std::vector<Component*> components;  // the component of each entry of "components"
};

/// Builds the objects of one file and resolves the references inside it.
class TreeBuilder : public ReferenceResolver {
public:
    TreeBuilder(AssetDatabase& assets, const TypeRegistry& types, std::string file, Scene& scene, bool templates)
        : _assets(assets), _types(types), _context(std::move(file), types, this), _scene(scene), _templates(templates) {}

    LoadContext& Context() { return _context; }

    /// Pass 1: objects, their hierarchy and their components, with default field values.
    SceneObject& Create(const Json& json, Transform* parent, const std::function<void(SceneObject&)>& created = {}) {
        _context.Expect(json, Json::value_t::object, "an object");
        for (const auto& [key, value] : json.items()) {
            if (std::find(ObjectKeys.begin(), ObjectKeys.end(), key) == ObjectKeys.end()) {
                auto scope = _context.Key(key);
                _context.Fail("unknown key '" + key + "' of an object");
            }
        }
        SceneObject* object = nullptr;
        bool instance = json.contains("prefab");
        if (instance) {
            auto scope = _context.Key("prefab");
            _context.Expect(json["prefab"], Json::value_t::string, "a prefab name");
            std::string name = json["prefab"].get<std::string>();
            if (!_assets.HasPrefab(name)) _context.Fail("unknown prefab '" + name + "'");
            // The template is registered before its children are read (so its fields may refer
            // to it): an instance of a prefab that is still loading would copy half a tree.
            if (_assets.IsPrefabLoading(name)) _context.Fail("the prefab '" + name + "' contains itself");
            // The instance is a clone, so later overrides change it and leave the shared template
            // as it was. Objects inside the clone get no Node of their own; the file reaches them
            // through "overrides".
            SceneObject& source = _assets.GetPrefab(name);
            auto tree = Cloner(_types).Clone(source);
            object = &_scene.Adopt(std::move(tree), parent);
        } else {
            std::string name = "GameObject";
            if (json.contains("name")) {
                auto scope = _context.Key("name");
                _context.Expect(json["name"], Json::value_t::string, "a string");
                name = json["name"].get<std::string>();
            }
            std::vector<std::unique_ptr<SceneObject>> tree;
            tree.push_back(std::make_unique<SceneObject>(name));
            object = &_scene.Adopt(std::move(tree), parent);
        }
        if (_templates) Cloner::MarkTemplate(*object);
        if (created) created(*object);
        // An index and not a reference, because the nested Create calls append to _nodes and may
        // move its elements.
        size_t node = _nodes.size();
        _nodes.push_back({&json, object, _context.Path(), {}});

        if (json.contains("id")) {
            auto scope = _context.Key("id");
            _context.Expect(json["id"], Json::value_t::string, "a string");
            std::string id = json["id"].get<std::string>();
            // emplace leaves an existing entry alone and reports false, which is how a repeated id
            // is caught. The map belongs to this builder, so ids need to be unique within one file
            // only.
            if (!_ids.emplace(id, object).second) _context.Fail("duplicate id '" + id + "'");
        }
        if (json.contains("components")) _nodes[node].components = CreateComponents(json["components"], *object, instance);
        if (json.contains("children")) {
            auto scope = _context.Key("children");
            _context.Expect(json["children"], Json::value_t::array, "an array of objects");
            for (size_t i = 0; i < json["children"].size(); ++i) {
                auto item = _context.Index(i);
                // Nested calls leave `created` empty, so the callback hears of the root alone. The
                // recursion also puts a parent's Node ahead of its children's.
                Create(json["children"][i], &object->GetTransform());
            }
        }
        return *object;
    }

    /// Pass 2: properties and field values, now that every id of the file is known.
    void ReadAll() {
        // Nodes are visited in creation order, so an instance's overrides are applied before the
        // entries of the children written under it are read. _nodes doesn't grow during this pass,
        // so the reference to the node holds.
        for (size_t n = 0; n < _nodes.size(); ++n) {
            Node& node = _nodes[n];
            PathScope at(_context, node.path);
            ReadProperties(*node.json, *node.object);
            if (node.json->contains("components")) ReadComponents((*node.json)["components"], node.components);
            if (node.json->contains("overrides")) ReadOverrides((*node.json)["overrides"], *node.object);
        }
    }

    /// Where in the file each object built from it is written.
    std::unordered_map<const SceneObject*, std::string> ObjectPaths() const {
        std::unordered_map<const SceneObject*, std::string> paths;
        // Objects that came inside a prefab clone have no Node and so no path here;
        // BuiltScene::JsonPath places them at an ancestor.
        for (const Node& node : _nodes) paths.emplace(node.object, node.path);
        return paths;
    }

    // An id may be followed by a path to a descendant: "player/Arm/Hand" splits at the first slash
    // into the id "player" and the path "Arm/Hand", which is looked up from that object. Without a
    // slash the entire text is the id. An unknown id or a path that leads nowhere gives nullptr.
    SceneObject* ResolveObject(std::string_view id) override {
        size_t slash = id.find('/');
        auto it = _ids.find(std::string(id.substr(0, slash)));
        if (it == _ids.end()) return nullptr;
        if (slash == std::string_view::npos) return it->second;
        Transform* found = it->second->GetTransform().Find(id.substr(slash + 1));
        return found ? &found->GetSceneObject() : nullptr;
    }
    SceneObject* ResolvePrefab(std::string_view name) override {
        return _assets.HasPrefab(name) ? &_assets.GetPrefab(name) : nullptr;
    }
    Object* ResolveAsset(std::string_view path, const TypeInfo* expected) override { return &_assets.Load(path, expected); }

private:
    /// Re-enters a node's JSON path in pass 2.
    struct PathScope {
        // Create recorded the full path from the top of the file, so this has to be opened with no
        // other scope active. The dot is left out for an empty path, such as that of a prefab's
        // root.
        LoadContext::Scope scope;
        PathScope(LoadContext& context, const std::string& path) : scope(context, path.empty() ? "" : "." + path) {}
    };

    // Validates one entry of a component list and returns its type. Each Fail ends the load by
    // throwing, so the lines after it can rely on the check: the name is read only once "type" is
    // known to be a string.
    const TypeInfo& ComponentType(const Json& entry) {
        _context.Expect(entry, Json::value_t::object, "a component object with a \"type\"");
        if (!entry.contains("type") || !entry["type"].is_string()) _context.Fail("missing field 'type' of a component");
        std::string name = entry["type"].get<std::string>();
        const TypeInfo* type = _types.Find(name);
        if (!type || type->Kind() != TypeKind::Component) {
            auto scope = _context.Key("type");
            _context.Fail("unknown component type '" + name + "'");
        }
        // A type that can't be instantiated gives null; finding that out here keeps a null
        // component from reaching AddComponent in the callers.
        if (!type->CreateComponent()) _context.Fail("component type '" + name + "' cannot be created (abstract)");
        return *type;
    }

    /// The component a prefab instance's entry overrides: the n-th of its type on the root.
    static Component* Existing(SceneObject& object, const TypeInfo& type, std::map<const TypeInfo*, int>& seen, const TypeRegistry& types) {
        // `wanted` is the zero-based rank of this entry among the entries of its type. For the
        // second entry it is 1: the first match lowers it to 0 and is passed over, the second
        // match is returned. The TypeInfo must be the very same one, so a component of a derived
        // type doesn't count.
        int wanted = seen[&type]++;
        for (const auto& component : object.Components()) {
            const TypeInfo* actual = types.TypeOf(*component);
            if (actual == &type && wanted-- == 0) return component.get();
        }
        return nullptr;
    }

    /// A prefab instance's entry overrides the n-th component of its type on the instance's
    /// root, or adds one when the prefab has fewer; other objects add every entry.
    std::vector<Component*> CreateComponents(const Json& list, SceneObject& object, bool instance) {
        auto scope = _context.Key("components");
        _context.Expect(list, Json::value_t::array, "an array of components");
        std::vector<Component*> components;
        std::map<const TypeInfo*, int> seen;
        for (size_t i = 0; i < list.size(); ++i) {
            auto item = _context.Index(i);
            const TypeInfo& type = ComponentType(list[i]);
            Component* existing = instance ? Existing(object, type, seen, _types) : nullptr;
            // With one component of the type in the prefab, three entries override, add and add:
            // the third has rank 2, so it can't pick up the component the second one added.
            components.push_back(existing ? existing : object.AddComponent(type.CreateComponent()));
        }
        return components;
    }

    void ReadComponents(const Json& list, const std::vector<Component*>& components) {
        auto scope = _context.Key("components");
        for (size_t i = 0; i < list.size(); ++i) {
            auto item = _context.Index(i);
            // Entry i and components[i] belong together because CreateComponents pushed one
            // component per entry. The type is asked of the component itself, pass 1 having
            // already checked the name in the entry.
            ReadComponent(list[i], *components[i], *_types.TypeOf(*components[i]));
        }
    }

    void ReadComponent(const Json& entry, Component& component, const TypeInfo& type) {
        if (entry.contains("enabled")) {
            auto scope = _context.Key("enabled");
            _context.Expect(entry["enabled"], Json::value_t::boolean, "a boolean");
            component.SetEnabled(entry["enabled"].get<bool>());
        }
        type.ReadFields(static_cast<Component*>(&component), entry, _context, {"type", "enabled"});
    }

    void ReadProperties(const Json& json, SceneObject& object) {
        // Both keys together mean a prefab instance, whose clone still has the template's name;
        // Create has already named plain objects. ReadOverrides also calls this, but it lets
        // neither key through, so an override can't rename a child.
        if (json.contains("name") && json.contains("prefab")) {
            auto scope = _context.Key("name");
            _context.Expect(json["name"], Json::value_t::string, "a string");
            object.SetName(json["name"].get<std::string>());
        }
        if (json.contains("tag")) {
            auto scope = _context.Key("tag");
            _context.Expect(json["tag"], Json::value_t::string, "a string");
            object.SetTag(json["tag"].get<std::string>());
        }
        if (json.contains("layer")) {
            auto scope = _context.Key("layer");
            const Json& layer = json["layer"];
            // A number has to be an integer from 0 to LayerNames::Count - 1: 5 is taken, while -1
            // and 5.0 fall through to the error. A string counts when NameToLayer gives zero or
            // more for it.
            if (layer.is_number_integer() && layer.get<int>() >= 0 && layer.get<int>() < LayerNames::Count) {
                object.SetLayer(layer.get<int>());
            } else if (layer.is_string() && LayerNames::NameToLayer(layer.get<std::string>()) >= 0) {
                object.SetLayer(LayerNames::NameToLayer(layer.get<std::string>()));
            } else {
                _context.FailType(layer, "a layer number 0-31 or a known layer name");
            }
        }
        if (json.contains("active")) {
            auto scope = _context.Key("active");
            _context.Expect(json["active"], Json::value_t::boolean, "a boolean");
            object.SetActive(json["active"].get<bool>());
        }
        if (json.contains("transform")) ReadTransform(json["transform"], object.GetTransform());
    }

    void ReadTransform(const Json& json, Transform& transform) {
        auto scope = _context.Key("transform");
        _context.Expect(json, Json::value_t::object, "an object");
        // Only the keys present are set, so an instance or override that gives just "position"
        // keeps the rotation and scale of its prefab.
        for (const auto& [key, value] : json.items()) {
            auto field = _context.Key(key);
            if (key == "position") {
                Vector3 position;
                Serializer<Vector3>::Read(value, position, _context);
                transform.SetLocalPosition(position);
            } else if (key == "rotation") {
                Quaternion rotation;
                Serializer<Quaternion>::Read(value, rotation, _context);
                transform.SetLocalRotation(rotation);
            } else if (key == "scale") {
                Vector3 scale;
                // A single number means uniform scale: 2 becomes (2, 2, 2).
                if (value.is_number()) {
                    float uniform = 1;
                    Serializer<float>::Read(value, uniform, _context);
                    scale = Vector3::One() * uniform;
                }
                else Serializer<Vector3>::Read(value, scale, _context);
                transform.SetLocalScale(scale);
            } else {
                _context.Fail("unknown key '" + key + "' of a transform (position, rotation, scale)");
            }
        }
    }

    void ReadOverrides(const Json& list, SceneObject& root) {
        auto scope = _context.Key("overrides");
        _context.Expect(list, Json::value_t::array, "an array of {\"path\": …} overrides");
        for (size_t i = 0; i < list.size(); ++i) {
            auto item = _context.Index(i);
            const Json& entry = list[i];
            _context.Expect(entry, Json::value_t::object, "an object");
            if (!entry.contains("path") || !entry["path"].is_string()) _context.Fail("missing field 'path' of an override");
            Transform* target = root.GetTransform().Find(entry["path"].get<std::string>());
            if (!target) {
                auto path = _context.Key("path");
                _context.Fail("no child '" + entry["path"].get<std::string>() + "' in the prefab instance");
            }
            for (const auto& [key, value] : entry.items())
                if (key != "path" && key != "tag" && key != "layer" && key != "active" && key != "transform" && key != "components") {
                    auto bad = _context.Key(key);
                    _context.Fail("unknown key '" + key + "' of an override");
                }
            ReadProperties(entry, target->GetSceneObject());
            if (entry.contains("components")) {
                auto components = _context.Key("components");
                _context.Expect(entry["components"], Json::value_t::array, "an array of components");
                std::map<const TypeInfo*, int> seen;
                for (size_t c = 0; c < entry["components"].size(); ++c) {
                    auto at = _context.Index(c);
                    const TypeInfo& type = ComponentType(entry["components"][c]);
                    Component* component = Existing(target->GetSceneObject(), type, seen, _types);
                    // A component the child lacks is created and read in the same turn, unlike
                    // those of an object's own list, which are created in pass 1 and read in pass
                    // 2.
                    if (!component) component = target->GetSceneObject().AddComponent(type.CreateComponent());
                    ReadComponent(entry["components"][c], *component, type);
                }
            }
        }
    }

    AssetDatabase& _assets;
    const TypeRegistry& _types;
    LoadContext _context;
    Scene& _scene;
    bool _templates;
    std::vector<Node> _nodes;
    std::map<std::string, SceneObject*> _ids;
};

}  // namespace

std::unique_ptr<Scene> SceneLoader::LoadScene(const std::string& path, const std::string& name, int buildIndex) {
    Json json = _assets.ReadJson(path);
    auto scene = std::make_unique<Scene>(name, path, buildIndex);
    TreeBuilder builder(_assets, _types, _assets.DisplayPath(path), *scene, false);
    LoadContext& context = builder.Context();
    context.Expect(json, Json::value_t::object, "an object with an \"objects\" list");
    for (const auto& [key, value] : json.items())
        if (key != "objects" && key != "name") {
            auto scope = context.Key(key);
            context.Fail("unknown key '" + key + "' of a scene (objects, name)");
        }
    if (!json.contains("objects")) context.Fail("missing field 'objects'");
    {
        // This scope must close before ReadAll, which re-enters paths that already begin with
        // "objects"; left open, it would put that key into the messages twice.
        auto scope = context.Key("objects");
        context.Expect(json["objects"], Json::value_t::array, "an array of objects");
        for (size_t i = 0; i < json["objects"].size(); ++i) {
            auto item = context.Index(i);
            builder.Create(json["objects"][i], nullptr);
        }
    }
    builder.ReadAll();
    // The checks come after ReadAll so that they see the final field values. A check refuses the
    // scene by throwing, and the unique_ptr then destroys it.
    const BuiltScene built(*scene, context.File(), builder.ObjectPaths());
    for (const AssetDatabase::SceneCheck& check : _assets.SceneChecks()) check(built);
    return scene;
}

// Runs the same two passes with the file's top-level object as the root. The tree belongs to
// `templates`, so the returned reference is good only while that scene keeps it. `created` runs
// inside Create, before the children are built, which lets the caller register the prefab in time.
SceneObject& SceneLoader::LoadPrefab(const std::string& path, Scene& templates, const std::function<void(SceneObject&)>& created) {
    Json json = _assets.ReadJson(path);
    TreeBuilder builder(_assets, _types, _assets.DisplayPath(path), templates, true);
    SceneObject& root = builder.Create(json, nullptr, created);
    builder.ReadAll();
    return root;
}

}  // namespace engine
