#pragma once
// The authoring tool's commands on an archer post of a scene or prefab file: each runs the
// post's own operation on the loaded file and writes the result back (see docs/authoring.md).
// Errors throw engine::AssetError; a command that could not do all it was asked returns 1.
#include <iosfwd>
#include <optional>
#include <string>

namespace author {

class AuthoringSession;
class PostChange;
struct ArcherPrefab;
struct Post;

class ArcherPostTool {
public:
    ArcherPostTool(AuthoringSession& session, std::ostream& out) : _session(session), _out(out) {}

    /// AddArcher `count` times; a post that fills up stops it (the game logs "ArcherPost Add:
    /// FULL …"), and the archers placed so far are written.
    int AddArchers(const std::string& post, int count);
    /// CraeteTransforms: the post's children are replaced by one marker per slot.
    int CreateTransforms(const std::string& post);
    /// RemoveArcher with the archer of `slot`, which must be one of the post's own children.
    int RemoveArcher(const std::string& post, int slot);
    /// Prints the post's slots.
    int List(const std::string& post);

private:
    /// The prefab the posts' archers are made from, once it is known to carry an archer.
    ArcherPrefab FindArcherPrefab() const;
    /// Notes the post as it is, before an operation.
    PostChange ChangeOf(const Post& post, std::optional<ArcherPrefab> archerPrefab) const;
    void Save(const Post& post, const PostChange& change);

    AuthoringSession& _session;
    std::ostream& _out;
};

}  // namespace author
