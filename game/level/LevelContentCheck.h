#pragma once
// Rules of a level's content that no field reader can check, because they tie components in
// different places together. The loader runs them on every scene file once it is built, and a
// fault refuses the scene with the file and the place, like any other error in an asset:
// - a wave that names no path of its own needs paths of its formations' kind in the level: an
//   archers' path (a UnitsPath with ArchersPath under the UnitsPathContainer) for its archers, a
//   marching path for its troopers, shield bearers and kamikazes;
// - a level whose boss is an archer boss needs it to have at least one shooting spot;
// - a level (a scene whose level manager has waves) needs its waves in time order, an
//   EnemySpawnManager, spawn points (its own, or on every path), paths of at least two
//   waypoints, the gameplay and assets configuration, and a UnitPrefab on every square
//   formation its waves take.
// Inactive waves, paths and level managers are not played and are not checked.
namespace engine {
class AssetDatabase;
class BuiltScene;
}  // namespace engine

namespace game {

class LevelContentCheck {
public:
    /// Adds the check to the scene checks of `assets`.
    static void Install(engine::AssetDatabase& assets);
    /// Throws AssetError at the first fault of the scene.
    static void Run(const engine::BuiltScene& built);
};

}  // namespace game
