/*
 * Turns paths relative to one root folder into parsed JSON, prefab templates and assets. Paths go
 * through FileOf, which rejects what lies outside the root, before a file is opened. Load picks a
 * loader by file-name ending, and data assets come back through LoadDataAsset, whose fields may in
 * turn request prefabs and further assets, so loading is recursive. Results stay in maps keyed by
 * name or path, and later requests return the same object.
 */
#include "engine/assets/AssetDatabase.h"

#include "engine/assets/AssetFile.h"
#include "engine/assets/SceneLoader.h"
#include "engine/reflect/AssetPath.h"
#include "engine/reflect/JsonReader.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace fs = std::filesystem;

AssetDatabase::AssetDatabase(fs::path root, const TypeRegistry& types)
    : _root(std::move(root)), _types(types), _templates(std::make_unique<Scene>("Templates", "", -1)) {
    // The general fallback for JSON: a loader registered for a longer ending such as
    // ".controller.json" is found before it.
    RegisterLoader(".json", [](AssetDatabase& assets, const std::string& path) { return assets.LoadDataAsset(path); });
}

// Defined here because destroying the unique_ptr to Scene needs the complete type, which the
// header only forward declares.
AssetDatabase::~AssetDatabase() = default;

std::string AssetDatabase::DisplayPath(std::string_view relativePath) const { return (_root / relativePath).string(); }

// FileOf accepts a missing file, so the regular-file test is still needed; a refused path counts
// as not existing.
bool AssetDatabase::Exists(std::string_view relativePath) const {
    try {
        return fs::is_regular_file(FileOf(relativePath));
    } catch (const AssetError&) {
        return false;
    }
}

fs::path AssetDatabase::FileOf(std::string_view relativePath) const {
    if (std::string problem = AssetPath::Problem(relativePath); !problem.empty())
        throw AssetError(DisplayPath(relativePath), "", problem);
    fs::path file = _root / relativePath;
    std::error_code error;
    if (fs::exists(file, error)) {
        // A link may lead anywhere; what it leads to must be inside the folder too.
        fs::path real = fs::weakly_canonical(file, error);
        // Both sides are resolved, so a root that is itself reached through a link still matches
        // its files.
        fs::path root = fs::weakly_canonical(_root, error);
        // A root written with a trailing slash ends in an empty path element, which would match no
        // element of the file's path.
        if (root.filename().empty()) root = root.parent_path();
        // Compares whole path elements, not characters: "/game/assets2/a.json" is not inside
        // "/game/assets". The file is inside exactly when the root's elements run out first.
        auto [rootEnd, realAt] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
        if (rootEnd != root.end())
            throw AssetError(DisplayPath(relativePath), "", "the file lies outside the assets folder (" + real.string() + ")");
        if (std::string kind = AssetFile::NotRegular(file); !kind.empty()) throw AssetError(DisplayPath(relativePath), "", kind);
    }
    return file;
}

Json AssetDatabase::ReadJson(std::string_view relativePath) {
    std::string file = DisplayPath(relativePath);
    fs::path path = FileOf(relativePath);
    std::string text;
    try {
        text = AssetFile::Read(path, AssetFile::MaxJsonBytes);
    } catch (const std::runtime_error& error) {
        // AssetFile's messages give only the reason, so the file's name is added here.
        throw AssetError(file, "", error.what());
    }
    // Counted before parsing, so a file with a syntax error counts too.
    ++_filesRead;
    try {
        return JsonReader::Parse(text);
    } catch (const JsonReadError& error) {
        throw AssetError(file, error.JsonPath(), error.Message());
    }
}

std::vector<BuildScene> AssetDatabase::ReadBuildList() {
    const std::string path = "build.json";
    Json build = ReadJson(path);
    LoadContext context(DisplayPath(path), _types, nullptr);
    context.Expect(build, Json::value_t::object, "an object with a \"scenes\" list");
    if (!build.contains("scenes")) context.Fail("missing field 'scenes'");
    auto scope = context.Key("scenes");
    const Json& scenes = build["scenes"];
    context.Expect(scenes, Json::value_t::array, "an array of scene paths");
    std::vector<BuildScene> list;
    for (size_t i = 0; i < scenes.size(); ++i) {
        auto item = context.Index(i);
        context.Expect(scenes[i], Json::value_t::string, "a scene path");
        std::string scenePath = scenes[i].get<std::string>();
        if (std::string problem = AssetPath::Problem(scenePath); !problem.empty()) context.Fail(problem);
        if (!Exists(scenePath)) context.Fail("scene file not found: " + scenePath);
        // The scene's name: the file name without its folders and its ".scene.json" extension.
        std::string name = scenePath.substr(scenePath.find_last_of('/') + 1);
        // Cuts at the first dot, so "scenes/Level.1.scene.json" is named "Level". A path without a
        // slash works above because npos + 1 is 0.
        if (auto dot = name.find('.'); dot != std::string::npos) name.resize(dot);
        list.push_back({name, scenePath});
    }
    return list;
}

namespace {
std::string PrefabPath(std::string_view name) { return "prefabs/" + std::string(name) + ".prefab.json"; }
}  // namespace

// A loaded template answers without touching the disk.
bool AssetDatabase::HasPrefab(std::string_view name) const { return _prefabs.count(name) || Exists(PrefabPath(name)); }

bool AssetDatabase::IsPrefabLoading(std::string_view name) const {
    return std::find(_prefabsLoading.begin(), _prefabsLoading.end(), name) != _prefabsLoading.end();
}

// Loads a template into the _templates scene and returns its root. The map is consulted before the
// loading chain, so once the root is registered, a request made during its own loading gets that
// root rather than the cycle error.
SceneObject& AssetDatabase::GetPrefab(std::string_view name) {
    if (auto it = _prefabs.find(name); it != _prefabs.end()) return *it->second;
    std::string path = PrefabPath(name);
    if (IsPrefabLoading(name)) throw AssetError(DisplayPath(path), "", "the prefab contains itself");
    if (!Exists(path)) throw AssetError(DisplayPath(path), "", "prefab '" + std::string(name) + "' not found");
    // Tested before the push: with 32 names on the chain, the next prefab is refused. The message
    // names the outermost one.
    if (_prefabsLoading.size() >= MaxPrefabNesting)
        throw AssetError(DisplayPath(path), "",
                         "prefabs are nested deeper than " + std::to_string(MaxPrefabNesting) + " levels (" + _prefabsLoading.front() + " …)");
    _prefabsLoading.emplace_back(name);
    // Takes the name off the chain on return and also when loading throws; a leftover name would
    // make a later attempt look like a cycle.
    struct Pop {
        std::vector<std::string>& stack;
        ~Pop() { stack.pop_back(); }
    } pop{_prefabsLoading};
    SceneObject& root = SceneLoader(*this, _types).LoadPrefab(path, *_templates, [&](SceneObject& created) {
        // Registered before its fields are read, so the prefab's fields may refer to itself.
        _prefabs.emplace(std::string(name), &created);
    });
    return root;
}

// Returns the kept asset or loads it. The asset enters the map only after its loader and the type
// check succeed, so a failed load leaves no entry and the next request tries again.
Asset& AssetDatabase::Load(std::string_view path, const TypeInfo* expected) {
    if (auto it = _assets.find(path); it != _assets.end()) return *it->second;
    FileOf(path);  // refuses a path that leaves the folder before any loader opens it
    // Only for the error message; the loader is chosen from the full file name below.
    std::string extension = fs::path(path).extension().string();
    // The longest registered ending wins: "Door.controller.json" tries ".controller.json", then ".json".
    std::string fileName = fs::path(path).filename().string();
    auto loader = _loaders.end();
    // Starting at the first dot tries the longest ending first, then moves one dot to the right
    // until a loader matches.
    for (size_t dot = fileName.find('.'); dot != std::string::npos && loader == _loaders.end(); dot = fileName.find('.', dot + 1))
        loader = _loaders.find(std::string_view(fileName).substr(dot));
    if (loader == _loaders.end()) throw AssetError(DisplayPath(path), "", "no loader for files of type '" + extension + "'");
    std::unique_ptr<Asset> asset = loader->second(*this, std::string(path));
    asset->_path = std::string(path);
    // Two stems strip a double ending: "Gameplay.asset.json" becomes "Gameplay.asset", then
    // "Gameplay". A name set by the loader is kept.
    if (asset->Name().empty()) asset->SetName(fs::path(path).stem().stem().string());
    if (expected) {
        const TypeInfo* actual = _types.TypeOf(*asset);
        // An asset whose type is not registered passes here; the templated Load still checks it
        // with dynamic_cast.
        if (actual && !actual->IsA(*expected))
            throw AssetError(DisplayPath(path), "", "expected an asset of type " + expected->Name() + ", found " + actual->Name());
    }
    // The reference is taken before the move; it stays valid because only ownership changes, not
    // the object's address.
    Asset& stored = *asset;
    _assets.emplace(std::string(path), std::move(asset));
    return stored;
}

// Reads the file, creates an object of the type its "type" key names, then fills its fields. The
// first context only reports faults in the file's outline and needs no resolver; the second
// resolves references.
std::unique_ptr<Asset> AssetDatabase::LoadDataAsset(const std::string& path) {
    Json json = ReadJson(path);
    LoadContext context(DisplayPath(path), _types, nullptr);
    context.Expect(json, Json::value_t::object, "an object");
    if (!json.contains("type") || !json["type"].is_string()) context.Fail("missing field 'type' (the data asset's type name)");
    std::string typeName = json["type"].get<std::string>();
    const TypeInfo* type = _types.Find(typeName);
    if (!type || type->Kind() != TypeKind::Asset) {
        auto scope = context.Key("type");
        context.Fail("unknown data asset type '" + typeName + "'");
    }
    std::unique_ptr<Object> created = type->CreateAsset();
    // The cast relies on the Kind check above. Ownership passes straight from one pointer to the
    // other.
    std::unique_ptr<Asset> asset(static_cast<Asset*>(created.release()));
    // Data assets may refer to prefabs and other assets, not to scene objects.
    struct AssetReferences : ReferenceResolver {
        AssetDatabase& assets;
        explicit AssetReferences(AssetDatabase& database) : assets(database) {}
        SceneObject* ResolveObject(std::string_view) override { return nullptr; }
        SceneObject* ResolvePrefab(std::string_view name) override {
            // Asking HasPrefab first turns an unknown name into null, where GetPrefab would throw.
            return assets.HasPrefab(name) ? &assets.GetPrefab(name) : nullptr;
        }
        Object* ResolveAsset(std::string_view assetPath, const TypeInfo* expected) override {
            return &assets.Load(assetPath, expected);
        }
    } references(*this);
    LoadContext fieldContext(DisplayPath(path), _types, &references);
    type->ReadFields(static_cast<Object*>(asset.get()), json, fieldContext, {"type"});
    return asset;
}

// Looks only at the folder's direct entries; a missing folder gives an empty list. Each JSON file
// there is loaded and kept, even when its type does not match and it is left out of the result.
std::vector<Asset*> AssetDatabase::LoadAllOfType(std::string_view folder, const TypeInfo& type) {
    std::vector<Asset*> found;
    fs::path directory = _root / folder;
    if (!fs::is_directory(directory)) return found;
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(directory))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back((fs::path(folder) / entry.path().filename()).string());
    // Directory iteration has no guaranteed order, so sorting makes load order and result
    // repeatable.
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        Asset& asset = Load(file, nullptr);
        const TypeInfo* actual = _types.TypeOf(asset);
        if (actual && actual->IsA(type)) found.push_back(&asset);
    }
    return found;
}

// Registering an ending again replaces its earlier loader.
void AssetDatabase::RegisterLoader(std::string extension, Loader loader) { _loaders[std::move(extension)] = std::move(loader); }

void AssetDatabase::ForEachLoaded(const std::function<void(Asset&)>& visit) const {
    for (const auto& [path, asset] : _assets) visit(*asset);
}

}  // namespace engine
