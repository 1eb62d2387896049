#pragma once
// The level counter and its rules. The counter counts levels played across passes through the
// build; with N scenes in the build (index 0 the launch scene):
//   1. level L is played in the scene with build index L mod N;
//   2. a counter that lands on the launch scene (L mod N = 0) moves on by 2 before its scene
//      loads, so later passes skip build index 1 too; the launch transition moves a first
//      run's 0 on by 1 instead, so the first pass starts at index 1;
//   3. a win moves L on by 3 when L + 1 is a multiple of N, else by 1;
//   4. the player sees L - 2 * (L div N): the numbers run on without gaps.
// The counter is saved in the settings store under "Level"; every write is saved at once. A saved
// value the rules cannot play (negative, fractional, beyond MAX_PLAYABLE) is repaired to the
// nearest playable counter, with a warning, and saved, the first time it is read.
//
// A player may go back to a level reached before (the level select): the counter then points at
// that level, so its retry replays it and a win goes on from it, while "LevelReached" keeps the
// highest counter saved, so the levels beyond stay open (the key is there only while it is
// beyond "Level").
#include <limits>

namespace game {

class LevelCounter {
public:
    static constexpr const char* KEY = "Level";
    static constexpr const char* REACHED_KEY = "LevelReached";
    /// The highest counter played: a win from it (at most 3 on) still fits the counter.
    static constexpr int MAX_PLAYABLE = std::numeric_limits<int>::max() - 3;

    /// N: the number of scenes in the build.
    static int SceneCount();

    /// Rule 1: the build index of the scene that plays `level`.
    static int SceneOf(int level, int sceneCount);
    /// Rule 2: the counter to load, moved past the launch scene when it lands on it.
    static int SkipLaunchScene(int level, int sceneCount);
    /// Rule 2 as the launch transition applies it: 0 moves on by 1, positive multiples of N by 2.
    static int SkipLaunchSceneAtLaunch(int level, int sceneCount);
    /// Rule 3: the counter after a win.
    static int AfterWin(int level, int sceneCount);
    /// Rule 4: the level number the player sees.
    static int Displayed(int level, int sceneCount);

    /// The counter that shows `displayed` (at least 1): the inverse of rule 4, never a counter
    /// of the launch scene or of a skipped first level.
    static int OfDisplayed(int displayed, int sceneCount);
    /// The counter that plays the scene with build index `buildIndex` (1..N-1) in the pass
    /// `level` belongs to; the first pass for the first level, which later passes skip.
    static int OfScene(int buildIndex, int level, int sceneCount);

    /// The playable counter nearest a saved `value`: itself when it is a whole number from 0 to
    /// MAX_PLAYABLE, else rounded (halves down, so no level is skipped) into 1..MAX_PLAYABLE.
    static int NearestPlayable(double value);

    static bool HasSaved();
    /// The saved counter, repaired first if it cannot be played, or `fallback` without one.
    static int Saved(int fallback);
    /// The highest counter saved so far (the saved counter when that is higher, 0 without one).
    static int Reached();
    /// Writes the counter under "Level", keeps "LevelReached" at least as high, and saves the store.
    static void Save(int level);
};

}  // namespace game
