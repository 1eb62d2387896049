#pragma once
// Writes what an operation did to a post back into the post's entry of the file. It notes the
// post's children and slots before the operation; afterwards the entry's children are the
// post's children as they are now (those that were there keep their entries as written, new
// archers become instances of the archer prefab, new markers plain objects, each with an id),
// and the post's slot fields refer to them by id.
#include "app/author/JsonPath.h"
#include "app/author/PostComponent.h"
#include "engine/scene/Ref.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace author {

/// The prefab a post's archers are made from: its name, as entries write it, and its template.
struct ArcherPrefab {
    std::string name;
    const engine::SceneObject* root;
};

class PostChange {
public:
    /// `entry` is where the post is written in `document`; an operation that makes archers needs
    /// their prefab.
    PostChange(const PostComponent& post, const nlohmann::ordered_json& document, bool prefabFile, JsonPath entry,
               std::optional<ArcherPrefab> archerPrefab, const engine::TypeRegistry& types);

    /// The post's entry as the post is now.
    nlohmann::ordered_json Written() const;

private:
    struct NewObject {
        const engine::SceneObject* object;
        std::string id;
    };

    nlohmann::ordered_json ArcherEntry(const engine::SceneObject& archer, const std::string& id, const std::string& postId) const;
    static nlohmann::ordered_json MarkerEntry(const engine::SceneObject& marker, const std::string& id);
    /// `now` written slot by slot: a slot that still holds what it held keeps its written
    /// value, a new object is referred to by its new id, an empty slot is null.
    template <typename T>
    nlohmann::ordered_json Slots(const std::vector<engine::Ref<T>>& now, const std::vector<engine::Ref<T>>& before,
                                 const nlohmann::ordered_json* written, const std::vector<NewObject>& added) const;

    PostComponent _post;
    const nlohmann::ordered_json& _document;
    bool _prefabFile;
    JsonPath _entry;
    std::optional<ArcherPrefab> _archerPrefab;
    const engine::TypeRegistry& _types;
    std::vector<engine::Ref<engine::SceneObject>> _children;
    std::vector<engine::Ref<game::NPC_Archer>> _archers;
    std::vector<engine::Ref<engine::Transform>> _markers;
};

}  // namespace author
