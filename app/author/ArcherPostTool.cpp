/*
 * Runs four commands on one archer post: adding archers, rebuilding its slot markers, removing an
 * archer and printing its slots. The three that edit follow one path: FindPost resolves the name,
 * the checks throw before anything is altered, ChangeOf takes the PostChange, the post's own
 * operation alters the live objects, and Save puts the change's Written() value into the file.
 * ChangeOf has to come before the operation, because it notes the state the change starts from.
 * Nothing reaches the disk before Save, so an exception on the way leaves the file as it was.
 */
#include "app/author/ArcherPostTool.h"

#include "app/author/AuthoringSession.h"
#include "app/author/PostChange.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/reflect/AssetError.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/AssetsConfiguration.h"
#include "game/units/NPC_Archer.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <ostream>

namespace author {
namespace {

std::string Position(const engine::Vector3& v) {
    // Rounded like the file's numbers; adding 0 turns -0 into 0.
    auto number = [](float value) { return std::round(static_cast<double>(value) * 1e4) / 1e4 + 0.0; };
    // {:g} keeps six significant digits and drops trailing zeros: 123.45678 is rounded to 123.4568
    // and printed as 123.457, while 2.5 stays 2.5.
    return fmt::format("({:g}, {:g}, {:g})", number(v.x), number(v.y), number(v.z));
}

// Entries of the list can be empty, so its size is not the number of archers. CreateTransforms
// compares this count with SlotsUsed.
int LiveArchers(const PostComponent& post) {
    int count = 0;
    for (const auto& archer : post.Archers()) count += archer ? 1 : 0;
    return count;
}

}  // namespace

// The checks go from the outside in: the configuration asset, its Archer_prefab field, then the
// component on the prefab itself. Each failure names the asset the author has to edit.
ArcherPrefab ArcherPostTool::FindArcherPrefab() const {
    engine::AssetDatabase& assets = _session.Engine().Assets();
    game::AssetsConfiguration* configuration = game::AssetsConfiguration::instance();
    if (!configuration)
        throw engine::AssetError(assets.DisplayPath("_Configuration"), "",
                                 "no AssetsConfiguration asset; posts make their archers from its Archer_prefab");
    if (!configuration->Archer_prefab)
        throw engine::AssetError(assets.DisplayPath(configuration->Path()), "Archer_prefab",
                                 "not set; posts make their archers from it");
    // A prefab field is written {"prefab": "Name"}; the new archers' entries name it the same way.
    std::string name = assets.ReadJson(configuration->Path()).at("Archer_prefab").at("prefab").get<std::string>();
    // The name is read before this test because the error message needs it to point at the
    // prefab's file.
    if (!configuration->Archer_prefab->GetComponent<game::NPC_Archer>())
        throw engine::AssetError(assets.DisplayPath("prefabs/" + name + ".prefab.json"), "",
                                 "the archer prefab has no NPC_Archer component, which a post's archers need");
    return {name, configuration->Archer_prefab.Get()};
}

// Only AddArchers passes a prefab. The other two callers make no archers and pass nullopt.
PostChange ArcherPostTool::ChangeOf(const Post& post, std::optional<ArcherPrefab> archerPrefab) const {
    return PostChange(post.component, _session.File().Document(), _session.File().IsPrefab(), post.object.entry,
                      std::move(archerPrefab), _session.Engine().Types());
}

// The session throws if the new text does not load or cannot be written, so "Wrote" is printed
// only once the file has been replaced.
void ArcherPostTool::Save(const Post& post, const PostChange& change) {
    _session.Save(post.object.entry, change.Written());
    _out << "Wrote " << _session.File().DisplayPath() << "\n";
}

// Returns 0 only if all `count` archers were placed. With two free slots and a count of 3, two
// archers are added and written, the "is full" line follows, and the result is 1.
int ArcherPostTool::AddArchers(const std::string& name, int count) {
    Post post = _session.FindPost(name);
    const PostComponent& component = post.component;
    // Looked up before any archer is made, so a configuration error stops the command while the
    // post is still untouched.
    const ArcherPrefab prefab = FindArcherPrefab();
    // On a post with markers, every slot must have a position before the first archer is added,
    // even if fewer archers are asked for than there are slots. A full post skips this test, so it
    // is reported as full and not as lacking a marker.
    if (component.HasMarkers() && component.SlotsUsed() < component.NumberOfSlots())
        for (int32_t slot = 0; slot < component.NumberOfSlots(); ++slot)
            if (!component.SlotPosition(slot))
                throw engine::AssetError(
                    _session.File().DisplayPath(), post.object.entry.ToString(),
                    fmt::format("'{}' has no marker for slot {}; run create-transforms first", post.object.names, slot));

    // Taken once, ahead of the loop, so all the archers of one call end up in one change and one
    // write.
    PostChange change = ChangeOf(post, prefab);
    const engine::Transform& transform = component.Component().GetTransform();
    int added = 0;
    while (added < count) {
        // A full post shows itself only by SlotsUsed staying the same after AddArcher. The loop
        // then ends before `added` goes up, so `added` counts real archers only.
        int32_t before = component.SlotsUsed();
        component.AddArcher();
        if (component.SlotsUsed() == before) break;
        ++added;
        // The new archer is taken to be the last child of the post. Its slot is found by comparing
        // object addresses, since an archer may fill a gap in the middle of the list and the last
        // index would then be wrong.
        const engine::SceneObject& archer = transform.GetChild(transform.ChildCount() - 1)->GetSceneObject();
        const auto& archers = component.Archers();
        size_t slot = 0;
        while (slot < archers.size() && (!archers[slot] || &archers[slot]->GetSceneObject() != &archer)) ++slot;
        _out << fmt::format("Added an archer to slot {} of '{}' at {}\n", slot, post.object.names,
                            Position(archer.GetTransform().Position()));
    }
    // A post that was full from the start skips the write, which is what the "is unchanged"
    // wording below relies on.
    if (added > 0) Save(post, change);
    if (added == count) return 0;
    _out << fmt::format("'{}' is full ({} of {} slots used); {}\n", post.object.names, component.SlotsUsed(),
                        component.NumberOfSlots(),
                        added > 0 ? "the archers that fitted are written" : _session.File().DisplayPath() + " is unchanged");
    return 1;
}

int ArcherPostTool::CreateTransforms(const std::string& name) {
    Post post = _session.FindPost(name);
    const PostComponent& component = post.component;
    if (!component.HasMarkers())
        throw engine::AssetError(
            _session.File().DisplayPath(), post.object.entry.ToString(),
            fmt::format("'{}' is an {}, whose slots stand on a line; only an ArcherPostTransform has slot markers",
                        post.object.names, component.TypeName()));
    PostChange change = ChangeOf(post, std::nullopt);
    const engine::Transform& transform = component.Component().GetTransform();
    // Counted before CraeteTransforms replaces the children; afterwards the number would be that
    // of the new markers.
    int removed = transform.ChildCount();
    component.CraeteTransforms();
    if (removed > 0)
        _out << fmt::format("Removed {} {} of '{}'\n", removed, removed == 1 ? "child" : "children", post.object.names);
    for (const auto& marker : component.Markers())
        _out << fmt::format("Made marker '{}' at {}\n", marker->GetSceneObject().Name(), Position(marker->Position()));
    // If three slots were used and their archers were children of the post, SlotsUsed still says 3
    // while LiveArchers finds 0, and the note is printed. If the two numbers agree, there is
    // nothing to explain.
    if (component.SlotsUsed() > LiveArchers(component))
        _out << fmt::format(
            "Note: the post still counts {} used slots, as CraeteTransforms leaves them; "
            "its archers went with its children\n",
            component.SlotsUsed());
    Save(post, change);
    return 0;
}

int ArcherPostTool::RemoveArcher(const std::string& name, int slot) {
    Post post = _session.FindPost(name);
    const PostComponent& component = post.component;
    const auto& archers = component.Archers();
    const std::string& file = _session.File().DisplayPath();
    // Slots count from 0, so a post with 4 slots accepts 0 to 3. Refusing negative numbers here
    // also makes the casts to size_t below valid.
    if (slot < 0 || slot >= component.NumberOfSlots())
        throw engine::AssetError(file, post.object.entry.ToString(),
                                 fmt::format("'{}' has slots 0 to {}", post.object.names, component.NumberOfSlots() - 1));
    // The list may be shorter than the number of slots. An index past its end is treated like a
    // null entry: the slot is empty.
    game::NPC_Archer* archer = static_cast<size_t>(slot) < archers.size() ? archers[static_cast<size_t>(slot)].Get() : nullptr;
    if (!archer)
        throw engine::AssetError(file, post.object.entry.ToString(),
                                 fmt::format("slot {} of '{}' is empty", slot, post.object.names));
    engine::SceneObject& object = archer->GetSceneObject();
    // Save rewrites only the post's own entry, so the removal of an object that hangs elsewhere in
    // the file would not be written. The parent must be the post's transform itself; a deeper
    // descendant is refused too.
    if (object.GetTransform().Parent() != &component.Component().GetTransform())
        throw engine::AssetError(file, post.object.entry.ToString(),
                                 fmt::format("the archer in slot {} of '{}' is '{}', which is not a child of the post; the tool "
                                             "removes only a post's own archers",
                                             slot, post.object.names, object.Name()));

    PostChange change = ChangeOf(post, std::nullopt);
    // Copied into a string now, because the message that uses it is printed after the archer has
    // been destroyed.
    const std::string id = _session.IdOf(object);
    component.RemoveArcher(archer);
    // The session runs no frames, so pending destruction is carried out here, before Save asks the
    // change for the post's new value. `archer` and `object` must not be used after this line.
    _session.Engine().Destroyer().Flush();
    _out << fmt::format("Removed the archer{} from slot {} of '{}'\n", id.empty() ? "" : " '" + id + "'", slot,
                        post.object.names);
    Save(post, change);
    return 0;
}

int ArcherPostTool::List(const std::string& name) {
    Post post = _session.FindPost(name);
    const PostComponent& component = post.component;
    _out << fmt::format("{}: {}, {} slots, {} used\n", _session.Describe(post.object), component.TypeName(),
                        component.NumberOfSlots(), component.SlotsUsed());
    const auto& archers = component.Archers();
    const auto markers = component.Markers();
    for (int32_t slot = 0; slot < component.NumberOfSlots(); ++slot) {
        // Both lists can be shorter than the slot count, so each is tested before it is indexed. A
        // marker past the end prints as "no marker", and an archer past the end leads to the empty
        // cases.
        const size_t at = static_cast<size_t>(slot);
        std::string line = fmt::format("  slot {}: ", slot);
        if (component.HasMarkers())
            line += at < markers.size() && markers[at] ? fmt::format("marker '{}', ", markers[at]->GetSceneObject().Name())
                                                       : "no marker, ";
        // An occupied slot shows where its archer really stands, which need not be the slot's own
        // position. That position is used only for an empty slot, and a slot with neither prints
        // just "empty".
        if (const game::NPC_Archer* archer = at < archers.size() ? archers[at].Get() : nullptr) {
            const std::string id = _session.IdOf(archer->GetSceneObject());
            line += fmt::format("archer '{}'{} at {}", archer->GetSceneObject().Name(), id.empty() ? "" : " [" + id + "]",
                                Position(archer->GetTransform().Position()));
        } else if (std::optional<engine::Vector3> position = component.SlotPosition(slot)) {
            line += "empty, at " + Position(*position);
        } else {
            line += "empty";
        }
        _out << line << "\n";
    }
    return 0;
}

}  // namespace author
