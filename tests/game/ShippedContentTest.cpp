// Every scene and prefab the game ships loads with the game's types: a misspelt field, a
// reference to nothing or a broken event binding in any of them fails here, naming the file,
// even when no other test happens to open it.
#include "engine/assets/AssetDatabase.h"
#include "engine/reflect/AssetError.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace game {
namespace {

std::vector<std::string> NamesIn(const std::filesystem::path& folder, const std::string& suffix) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string file = entry.path().filename().string();
        if (file.ends_with(suffix)) names.push_back(file.substr(0, file.size() - suffix.size()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ShippedContent, EveryPrefabLoads) {
    testing_support::TestWorld world;
    const std::vector<std::string> prefabs =
        NamesIn(std::filesystem::path(SIEGEBALL_SOURCE_ASSETS) / "prefabs", ".prefab.json");
    ASSERT_FALSE(prefabs.empty());
    for (const std::string& name : prefabs) {
        try {
            world.Engine().Assets().GetPrefab(name);
        } catch (const engine::AssetError& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

TEST(ShippedContent, EverySceneLoadsAndRunsAFrame) {
    const std::vector<std::string> scenes =
        NamesIn(std::filesystem::path(SIEGEBALL_SOURCE_ASSETS) / "scenes", ".scene.json");
    ASSERT_FALSE(scenes.empty());
    for (const std::string& name : scenes) {
        SCOPED_TRACE(name);
        testing_support::TestWorld world;
        world.UseBuildList();
        try {
            EXPECT_NE(world.Engine().Scenes().LoadSceneNow(name), nullptr);
            world.Frame();
        } catch (const engine::AssetError& error) {
            ADD_FAILURE() << error.what();
        }
        EXPECT_TRUE(world.Log().Errors().empty()) << "errors logged while loading " << name;
    }
}

}  // namespace
}  // namespace game
