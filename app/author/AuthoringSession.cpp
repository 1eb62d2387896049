/*
 * Opens one file as live engine objects, finds the post that a name refers to, and puts a changed
 * value back into the file. The constructor's order matters: loading needs the engine with the
 * game's types registered, and the object map needs both the document and the loaded scene. Save
 * tests the new text with the same Load that opened the file, so a change is accepted only if the
 * result can be opened the same way.
 */
#include "app/author/AuthoringSession.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneLoader.h"
#include "engine/reflect/AssetError.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/Registry.h"

#include <nlohmann/json.hpp>

namespace author {
namespace fs = std::filesystem;

AuthoringSession::AuthoringSession(const fs::path& assets, const std::string& file)
    : _file(std::make_unique<AuthoredFile>(assets, file)) {
    engine::EngineSettings settings;
    settings.assetsFolder = assets;
    // Nothing here saves settings or talks to the game services: their files point into a
    // folder that is never made.
    settings.dataFolder = fs::temp_directory_path() / "siegeball-author-unused";
    settings.headless = true;
    _engine = std::make_unique<engine::Engine>(settings);
    // Must come before Load, which hands this type registry to the scene loader.
    game::RegisterGameTypes(_engine->Types());
    _scene = Load(_file->RelativePath());
    _objects = std::make_unique<FileObjects>(_file->Document(), _file->IsPrefab(), _scene->RootObjects(), _engine->Assets());
}

AuthoringSession::~AuthoringSession() = default;

std::unique_ptr<engine::Scene> AuthoringSession::Load(const std::string& relativePath) const {
    engine::SceneLoader loader(_engine->Assets(), _engine->Types());
    // The file is asked for its kind, not the path: Save passes a temporary path ending in ".tmp",
    // which no longer has the scene or prefab ending.
    if (!_file->IsPrefab()) {
        // The scene name is the file name up to its first dot, so "scenes/Level_02.scene.json"
        // gives "Level_02". The temporary "Level_02.scene.json.tmp" gives the same name, so the
        // trial load matches the real one.
        std::string name = fs::path(relativePath).filename().string();
        return loader.LoadScene(relativePath, name.substr(0, name.find('.')), -1);
    }
    // A prefab file is not a scene by itself, so its objects are loaded into an empty scene made
    // for them.
    auto scene = std::make_unique<engine::Scene>("Prefab", relativePath, -1);
    loader.LoadPrefab(relativePath, *scene, {});
    return scene;
}

std::string AuthoringSession::Describe(const FileObject& object) const {
    std::string place = object.entry.IsRoot() ? "the file's root" : object.entry.ToString();
    if (object.prefab.empty()) return "'" + object.names + "' (" + place + ")";
    return "'" + object.names + "' (in the instance of prefab '" + object.prefab + "' at " + place + ")";
}

// Empty in three cases: the map does not know the object, the object has no entry of its own in
// the file, or its entry has no id. The id comes from the document as first read.
std::string AuthoringSession::IdOf(const engine::SceneObject& object) const {
    const FileObject* written = _objects->Find(object);
    if (!written || !written->ownEntry) return "";
    return written->entry.In(_file->Document()).value("id", "");
}

// Both results start with a space because callers append them directly after a sentence.
std::string AuthoringSession::PostsInFile() const {
    std::string list;
    for (const FileObject& object : _objects->All())
        if (PostComponent::On(*object.object)) list += "\n  " + Describe(object);
    return list.empty() ? " The file has no archer posts." : " Archer posts in the file:" + list;
}

// The checks narrow step by step: no match, several matches, no post, more than one post, and last
// a post that belongs to a prefab. Where another name could help, the message lists the choices.
Post AuthoringSession::FindPost(std::string_view names) const {
    const std::string& file = _file->DisplayPath();
    std::vector<const FileObject*> found = _objects->Matching(names);
    if (found.empty()) throw engine::AssetError(file, "", "no object '" + std::string(names) + "'." + PostsInFile());
    if (found.size() > 1) {
        std::string list;
        for (const FileObject* object : found) list += "\n  " + Describe(*object);
        throw engine::AssetError(file, "",
                                 "'" + std::string(names) + "' names " + std::to_string(found.size()) +
                                     " objects; give the path of names of one of them:" + list);
    }
    const FileObject& object = *found.front();
    const std::string place = object.entry.ToString();
    const std::string named = "'" + object.names + "'";
    std::optional<PostComponent> post = PostComponent::On(*object.object);
    if (!post)
        throw engine::AssetError(file, place,
                                 named + " has no archer post (ArchersPost or ArcherPostTransform)." + PostsInFile());
    if (PostComponent::CountOn(*object.object) > 1)
        throw engine::AssetError(file, place, named + " carries more than one archer post; keep one per object");
    // The entry of such an object is that of the whole instance, so Save would rewrite the
    // instance and not the post.
    if (!object.prefab.empty()) {
        std::string prefabFile = _engine->Assets().DisplayPath("prefabs/" + object.prefab + ".prefab.json");
        throw engine::AssetError(file, place,
                                 named + " comes with the instance of prefab '" + object.prefab +
                                     "' written here, so its post is written in the prefab: edit " + prefabFile);
    }
    // The Post refers to the FileObject and does not copy it, so it must not outlive the session.
    return {object, *post};
}

void AuthoringSession::Save(const JsonPath& path, const nlohmann::ordered_json& value) {
    _file->Replace(_file->WithValue(path, value), [&](const std::string& temporary) {
        try {
            // The loaded scene is dropped at once; all that matters is whether loading throws. The
            // session's own objects are not reloaded.
            Load(temporary);
        } catch (const engine::AssetError& error) {
            // Loading ran on the temporary file, which is about to be removed. The error is
            // therefore built anew with the real file's name, keeping the place in the JSON if
            // there is one.
            std::string place = error.JsonPath().empty() ? "" : error.JsonPath() + ": ";
            throw engine::AssetError(_file->DisplayPath(), "",
                                     "the changed file would not load (" + place + error.Message() + "); it is left as it was");
        }
    });
}

}  // namespace author
