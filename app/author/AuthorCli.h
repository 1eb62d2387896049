#pragma once
// The command line of siegeball-author, the level author's tool for archer posts.
#include <iosfwd>

namespace author {

class AuthorCli {
public:
    /// Runs one command. Results and the game's log lines go to `out`, errors to `err`. Returns
    /// the exit code: 0 done, 1 an asset or authoring error (the file is then unchanged, or
    /// holds what could be done), 2 a bad command line.
    static int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
};

}  // namespace author
