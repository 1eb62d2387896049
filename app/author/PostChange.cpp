/*
 * Compares a post with the state noted when the PostChange was made, and produces a new entry from
 * the difference. The object must therefore be constructed before the operation and Written called
 * after it. Written matches children to their old entries, claims ids for new ones and builds
 * their entries, then fills the slot fields, which need those ids. It works on a copy of the entry
 * and returns it, leaving the document as it was.
 */
#include "app/author/PostChange.h"

#include "app/author/FileIds.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/units/ArcherPostTransform.h"
#include "game/units/ArchersPost.h"
#include "game/units/NPC_Archer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace author {
namespace {

using nlohmann::ordered_json;

/// Placements are written to a ten-thousandth of a unit (or a degree), so that float noise
/// does not show in the file: 2.9999998 is written as 3.
ordered_json Number(float value) {
    // 3.00004 becomes 30000 / 1e4, a whole number, and is stored as the integer 3, so no ".0" is
    // written; 1.25 stays a double. The bound keeps the cast well within int64_t.
    double rounded = std::round(static_cast<double>(value) * 1e4) / 1e4;
    if (rounded == std::trunc(rounded) && std::fabs(rounded) < 1e9) return static_cast<int64_t>(rounded);
    return rounded;
}

ordered_json Triple(const engine::Vector3& v) { return ordered_json::array({Number(v.x), Number(v.y), Number(v.z)}); }

// Each angle is brought into the range from 0 up to 360: -90 is written as 270. One just short of
// a full turn becomes 0, since rounding in Number could otherwise write it as 360.
ordered_json Angles(const engine::Quaternion& rotation) {
    engine::Vector3 euler = rotation.EulerAngles();
    auto angle = [](float degrees) {
        float wrapped = std::fmod(degrees, 360.0f);
        if (wrapped < 0) wrapped += 360.0f;
        return wrapped > 359.9999f ? 0.0f : wrapped;
    };
    return ordered_json::array({Number(angle(euler.x)), Number(angle(euler.y)), Number(angle(euler.z))});
}

// A quaternion and its negative are the same rotation, hence the absolute value. For unit
// quaternions the tolerance amounts to about 0.16 degrees.
bool SameRotation(const engine::Quaternion& a, const engine::Quaternion& b) {
    return std::fabs(engine::Quaternion::Dot(a, b)) > 1.0f - 1e-6f;
}

bool SameScale(const engine::Vector3& a, const engine::Vector3& b) {
    return std::fabs(a.x - b.x) < 1e-5f && std::fabs(a.y - b.y) < 1e-5f && std::fabs(a.z - b.z) < 1e-5f;
}

/// The local placement, with what differs from what the loader gives an entry without it: the
/// prefab's own placement for an instance, none for a plain object. The position is always
/// written, so the file shows where the object stands.
ordered_json Placement(const engine::Transform& transform, const engine::Transform* prefab) {
    ordered_json placement = {{"position", Triple(transform.LocalPosition())}};
    engine::Quaternion rotation = prefab ? prefab->LocalRotation() : engine::Quaternion::Identity();
    engine::Vector3 scale = prefab ? prefab->LocalScale() : engine::Vector3::One();
    if (!SameRotation(transform.LocalRotation(), rotation)) placement["rotation"] = Angles(transform.LocalRotation());
    if (!SameScale(transform.LocalScale(), scale)) placement["scale"] = Triple(transform.LocalScale());
    return placement;
}

// The doubled braces make an object with one key, not an array, because the inner pair starts with
// a string.
ordered_json Reference(const std::string& id) { return {{"ref", id}}; }

/// The entry with `id` as its first key.
ordered_json WithIdFirst(const ordered_json& entry, const std::string& id) {
    // Keys of an ordered_json keep the order they were added in, so starting with the id puts it
    // first and the rest follow as they were.
    ordered_json written = {{"id", id}};
    for (const auto& [key, value] : entry.items())
        if (key != "id") written[key] = value;
    return written;
}

// Slots hold references to components of different types; comparing the objects these sit on lets
// the same code serve archers and markers.
template <typename T>
const engine::SceneObject* ObjectOf(const engine::Ref<T>& slot) {
    return slot ? &slot->GetSceneObject() : nullptr;
}

}  // namespace

// The slots and children are copied here, while _post still points at the live component, so later
// changes show up in _post alone. The document is held by reference and must outlive this object.
PostChange::PostChange(const PostComponent& post, const ordered_json& document, bool prefabFile, JsonPath entry,
                       std::optional<ArcherPrefab> archerPrefab, const engine::TypeRegistry& types)
    : _post(post),
      _document(document),
      _prefabFile(prefabFile),
      _entry(std::move(entry)),
      _archerPrefab(std::move(archerPrefab)),
      _types(types),
      _archers(post.Archers()),
      _markers(post.Markers()) {
    for (engine::Transform* child : post.Component().GetTransform().Children()) _children.emplace_back(&child->GetSceneObject());
}

// If the slots held A and B and now hold A, nothing and a new C, the result is A's written value,
// null and a reference to C's new id. An older object that turns up in a different slot is not in
// `added`, so it throws.
template <typename T>
ordered_json PostChange::Slots(const std::vector<engine::Ref<T>>& now, const std::vector<engine::Ref<T>>& before,
                               const ordered_json* written, const std::vector<NewObject>& added) const {
    ordered_json slots = ordered_json::array();
    for (size_t i = 0; i < now.size(); ++i) {
        const engine::SceneObject* object = ObjectOf(now[i]);
        if (!object) {
            slots.push_back(nullptr);
        } else if (i < before.size() && ObjectOf(before[i]) == object && written && i < written->size()) {
            slots.push_back((*written)[i]);
        } else {
            auto it = std::find_if(added.begin(), added.end(), [&](const NewObject& n) { return n.object == object; });
            if (it == added.end())
                throw std::logic_error("a slot of the post holds an object the tool did not make: " + object->Name());
            slots.push_back(Reference(it->id));
        }
    }
    return slots;
}

// Called only for objects that have an NPC_Archer, so the component is not checked for null here.
ordered_json PostChange::ArcherEntry(const engine::SceneObject& archer, const std::string& id, const std::string& postId) const {
    if (!_archerPrefab) throw std::logic_error("an archer was made without its prefab");
    ordered_json entry = {{"id", id},
                          {"prefab", _archerPrefab->name},
                          {"transform", Placement(archer.GetTransform(), &_archerPrefab->root->GetTransform())}};
    const game::NPC_Archer* npc = archer.GetComponent<game::NPC_Archer>();
    ordered_json component = {{"type", _types.TypeOf(*npc)->Name()}};
    // The archer's two links have different types, so each is compared with the post through their
    // common base, and only a link to this very post is written.
    const engine::Component* post = &_post.Component();
    if (npc->MyPost && static_cast<const engine::Component*>(npc->MyPost.Get()) == post) component["MyPost"] = Reference(postId);
    if (npc->MyPostTransform && static_cast<const engine::Component*>(npc->MyPostTransform.Get()) == post)
        component["MyPostTransform"] = Reference(postId);
    // A size of 1 means only "type" is there; the instance then needs no component entry, as it
    // overrides nothing.
    if (component.size() > 1) entry["components"] = ordered_json::array({component});
    return entry;
}

ordered_json PostChange::MarkerEntry(const engine::SceneObject& marker, const std::string& id) {
    return {{"id", id}, {"name", marker.Name()}, {"transform", Placement(marker.GetTransform(), nullptr)}};
}

ordered_json PostChange::Written() const {
    ordered_json entry = _entry.In(_document);
    const engine::SceneObject& postObject = _post.Component().GetSceneObject();
    FileIds ids(_document, _prefabFile, _entry);
    const ordered_json* writtenChildren = entry.contains("children") ? &entry["children"] : nullptr;

    // Children that were there keep their entries; their ids stay taken.
    std::vector<const ordered_json*> kept;
    // A child's place among the noted children is also its place in the written "children". The
    // pointers in `kept` lead into `entry`, with null for a new child, so `entry` must not be
    // changed until the new array is complete.
    for (engine::Transform* child : postObject.GetTransform().Children()) {
        auto it = std::find_if(_children.begin(), _children.end(),
                               [&](const auto& old) { return old.Get() == &child->GetSceneObject(); });
        kept.push_back(it == _children.end() ? nullptr : &(*writtenChildren)[static_cast<size_t>(it - _children.begin())]);
        if (kept.back()) ids.TakeAll(*kept.back());
    }
    // Settled before the children are written, because their ids are built on it and new archers
    // refer to it. Ids of kept children are taken by now, so the claim comes after them.
    const std::string postId =
        entry.contains("id") ? entry["id"].get<std::string>() : ids.Claim(FileIds::FromName(postObject.Name()));

    // New children get ids after their slots.
    const auto& archers = _post.Archers();
    const auto markers = _post.Markers();
    std::vector<NewObject> added;
    ordered_json children = ordered_json::array();
    for (size_t c = 0; c < kept.size(); ++c) {
        if (kept[c]) {
            children.push_back(*kept[c]);
            continue;
        }
        const engine::SceneObject& object = postObject.GetTransform().GetChild(static_cast<int>(c))->GetSceneObject();
        // A new archer in slot 2 of a post "gate" asks for the id "gate-archer-2"; a new child
        // that is in no slot asks for one ending in "new".
        auto slotOf = [&](const auto& slots) {
            for (size_t i = 0; i < slots.size(); ++i)
                if (ObjectOf(slots[i]) == &object) return std::to_string(i);
            return std::string("new");
        };
        if (object.GetComponent<game::NPC_Archer>()) {
            std::string id = ids.Claim(postId + "-archer-" + slotOf(archers));
            children.push_back(ArcherEntry(object, id, postId));
            added.push_back({&object, id});
        } else {
            std::string id = ids.Claim(postId + "-marker-" + slotOf(markers));
            children.push_back(MarkerEntry(object, id));
            added.push_back({&object, id});
        }
    }
    // An entry that had "children" keeps the key even when the list is now empty; one that had
    // none gets it only if there is something to write.
    if (!children.empty() || entry.contains("children")) entry["children"] = children;

    // The post's own component entry: the n-th component of a written object is its n-th entry.
    const auto& components = postObject.Components();
    // The component is known to be on this object, so the search ends. Entries lie one lower than
    // components, the object's first component having none: a post at components[1] is entry 0.
    size_t index = 0;
    while (components[index].get() != &_post.Component()) ++index;
    // This reference is taken only after "children" is set, since adding a key to an ordered_json
    // can move its other values.
    ordered_json& fields = entry.at("components").at(index - 1);
    if (fields.at("type") != _types.TypeOf(_post.Component())->Name())
        throw std::logic_error("the post's entry does not match its object");
    auto written = [&](const char* field) { return fields.contains(field) ? &fields[field] : nullptr; };
    // Built before any field is set: the written value is reached by a pointer into `fields`,
    // which adding "slotsUsed" could leave dangling. The marker slots look theirs up afresh below
    // for the same reason.
    ordered_json archerSlots = Slots(archers, _archers, written("archers"), added);
    fields["slotsUsed"] = _post.SlotsUsed();
    fields["archers"] = std::move(archerSlots);
    if (_post.HasMarkers()) {
        ordered_json markerSlots = Slots(markers, _markers, written("archersTransforms"), added);
        fields["archersTransforms"] = std::move(markerSlots);
    }

    // A post without an id gains the one claimed above, since new archers may already refer to it.
    return entry.contains("id") ? entry : WithIdFirst(entry, postId);
}

}  // namespace author
