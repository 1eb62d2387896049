#pragma once
// Fills the level's pools when it loads, for the most it can ever need at once: every formation,
// soldier and boss its waves bring, an effect of each kind and a corpse for every death, arrows for every
// archer, and the chest's blast. Pools then never make an instance during play, so a frame allocates nothing when a
// new wave comes.
#include <utility>
#include <vector>

namespace engine {
class Scene;
}

namespace game {

class EnemyUnit;
class PooledObject;
class WavesContainer;

class LevelPools {
public:
    /// The spare counts for the waves of `waves` and the player's archers of `scene`.
    LevelPools(const WavesContainer& waves, engine::Scene& scene);

    /// Makes every pool hold its count.
    void Fill() const;
    /// The largest number of enemies alive at once (every enemy of the level).
    int Enemies() const { return _enemies; }
    /// Each template and how many instances its pool must have made.
    const std::vector<std::pair<PooledObject*, int>>& Needs() const { return _needs; }

private:
    void Add(PooledObject* prefab, int count);
    void AddFormation(PooledObject* formationPrefab, int count);
    void AddCorpses(const EnemyUnit* soldier, int count);

    std::vector<std::pair<PooledObject*, int>> _needs;
    int _enemies = 0;
    int _kamikazes = 0;
};

}  // namespace game
