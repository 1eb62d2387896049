#pragma once
// The command line of siegeball-heatmap, the level author's heatmap tool: record files in,
// Miscellaneous/hm.png (positions), hm2.png (collisions) and hm-overlay.png (the positions over
// a top-down picture of the level's table) out, into the game's data folder. No window opens:
// the table is drawn offscreen.
#include <iosfwd>

namespace heatmap {

class HeatmapCli {
public:
    /// Runs the tool. The game's log lines go to `out` (information) and `err` (warnings and
    /// errors). Returns the exit code: 0 done, 1 a record, asset or writing error (a bad record
    /// stops the run before any image is written), 2 a bad command line.
    static int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
};

}  // namespace heatmap
