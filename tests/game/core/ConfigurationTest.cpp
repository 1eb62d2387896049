/*
 * Checks how configuration assets are found, loaded, kept and refused, and that the shipped ones
 * agree with the code. The static instance() calls take no engine argument and work against the
 * running one, so each test that loads an asset first builds a TestWorld. Tests of missing,
 * out-of-range or broken files point that world at another asset root, two of them at a temporary
 * folder they write themselves. A missing file gives null, while a file with bad content throws an
 * AssetError carrying the file and the JSON path.
 */
#include "game/core/AssetsConfiguration.h"
#include "game/core/AudioConfiguration.h"
#include "game/core/Configuration.h"
#include "game/core/GameplayConfiguration.h"
#include "game/core/Layers.h"
#include "game/core/PooledObject.h"
#include "game/core/Sound.h"
#include "game/core/Tags.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/reflect/AssetError.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/LayerNames.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>

namespace game {
namespace {

using testing_support::TestWorld;
using testing_support::TestWorldOptions;
namespace fs = std::filesystem;

TEST(ConfigurationTest, InstanceLoadsOnceAndKeepsTheSameAsset) {
    TestWorld world;
    GameplayConfiguration* first = GameplayConfiguration::instance();
    ASSERT_NE(first, nullptr);
    // Taken after the first access, so an unchanged count later shows that the second access read
    // nothing from disk.
    int filesRead = world.Engine().Assets().FilesRead();
    EXPECT_GT(filesRead, 0);
    EXPECT_EQ(GameplayConfiguration::instance(), first);
    EXPECT_EQ(world.Engine().Assets().FilesRead(), filesRead);
}

TEST(ConfigurationTest, InstanceFollowsTheRunningEngine) {
    // The kept asset dies with its engine's asset database; the next engine loads its own.
    {
        // The inner scope destroys the first world before the second is built, so a pointer kept
        // from the first would be dangling by then.
        TestWorld world;
        ASSERT_NE(GameplayConfiguration::instance(), nullptr);
    }
    TestWorld world;
    int before = world.Engine().Assets().FilesRead();
    ASSERT_NE(GameplayConfiguration::instance(), nullptr);
    // A non-null pointer alone would not prove a reload, since a stale one is non-null too. The
    // second world's growing file count does.
    EXPECT_GT(world.Engine().Assets().FilesRead(), before);
}

TEST(ConfigurationTest, MissingAssetIsLookedForAgainOnEveryAccess) {
    // The process id keeps test processes running at the same time out of each other's folders,
    // and the removal clears anything left by an earlier run with the same id.
    fs::path root = fs::temp_directory_path() / ("siegeball-config-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "_Configuration");
    {
        // The scope ends the world before its asset folder is deleted.
        TestWorld world(TestWorldOptions{.assets = root});
        EXPECT_EQ(GameplayConfiguration::instance(), nullptr);
        EXPECT_EQ(AudioConfiguration::instance(), nullptr);

        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the next access reads the file. The same world is kept on purpose: the earlier
        // null must not have been remembered.
        std::ofstream(root / "_Configuration" / "GameplayConfiguration.asset.json")
            << R"({ "type": "GameplayConfiguration", "BaseHealthPoints": 7 })";
        GameplayConfiguration* loaded = GameplayConfiguration::instance();
        ASSERT_NE(loaded, nullptr);
        // The file names just one field and still loads, so an asset may leave keys out.
        EXPECT_EQ(loaded->BaseHealthPoints, 7);
        // Each kind has its own file, so finding the gameplay asset does not make the audio one
        // appear.
        EXPECT_EQ(AudioConfiguration::instance(), nullptr);
    }
    fs::remove_all(root);
}

TEST(ConfigurationTest, AValueOutsideItsRangeIsRefusedNamingTheFileAndTheKey) {
    // One asset to write and the outcome to expect. The file text is spliced in after the "type"
    // entry, so it must be valid JSON members without the enclosing braces.
    struct Case {
        const char* file;  // the asset's fields
        const char* key;   // "" when it loads
    };
    // The refused values lie outside the ranges listed in ShippedGameplayValuesStayInTheirRanges:
    // 0 and 51 miss 1 to 50 by one, 0.005 is under 0.01 and 9000 is over 8000. The last row sits
    // exactly on a bound three times, with 1, 10 and 0.
    const Case cases[] = {
        {R"("BaseHealthPoints": 0)", "BaseHealthPoints"},  // its health bar would divide by zero
        {R"("BaseHealthPoints": 51)", "BaseHealthPoints"},
        {R"("RotatingPaddleMoveTime": 0.005)", "RotatingPaddleMoveTime"},
        {R"("BumperShockwaveForce": 9000)", "BumperShockwaveForce"},
        {R"("BaseHealthPoints": 1, "BallRespawnTime": 10, "BallPositionY": 0)", ""},  // the bounds are allowed
    };
    fs::path root = fs::temp_directory_path() / ("siegeball-config-range-" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Both the folder and the world are new for each case. An asset kept from the previous
        // case would be returned without reading the new file.
        fs::remove_all(root);
        fs::create_directories(root / "_Configuration");
        std::ofstream(root / "_Configuration" / "GameplayConfiguration.asset.json")
            << R"({ "type": "GameplayConfiguration", )" << c.file << " }";
        TestWorld world(TestWorldOptions{.assets = root});
        if (!*c.key) {
            EXPECT_NE(GameplayConfiguration::instance(), nullptr);
            continue;
        }
        try {
            GameplayConfiguration::instance();
            // Reached only when instance() returns normally. It records the failure without ending
            // the test, so the remaining cases still run.
            ADD_FAILURE() << "the value must be refused";
        } catch (const engine::AssetError& error) {
            EXPECT_EQ(fs::path(error.File()).filename(), "GameplayConfiguration.asset.json");
            EXPECT_EQ(error.JsonPath(), c.key);
        }
    }
    fs::remove_all(root);
}

TEST(ConfigurationTest, LoadByTypeFindsOnlyConfigurationKinds) {
    TestWorld world;
    const engine::TypeRegistry& types = world.Types();
    // Loading through the type information must give the very object instance() returns, not a
    // second copy, hence the pointer comparison.
    EXPECT_EQ(Configuration::Load(*types.Find<AudioConfiguration>()), AudioConfiguration::instance());
    EXPECT_EQ(Configuration::Load(*types.Find<AssetsConfiguration>()), AssetsConfiguration::instance());
    // PooledObject is a registered type but not a configuration, and the answer is null rather
    // than an exception.
    EXPECT_EQ(Configuration::Load(*types.Find<PooledObject>()), nullptr);
}

TEST(ConfigurationTest, NewGameplayConfigurationShowsItsDefaults) {
    // Constructed directly, with no world and no asset file, so these are the values the class
    // itself sets. The 0 health points would be refused if a file stated them, because the lowest
    // accepted value is 1.
    GameplayConfiguration fresh;
    EXPECT_FLOAT_EQ(fresh.firstEnemyWaveDelay, 2.0f);
    EXPECT_FLOAT_EQ(fresh.explosiveProjectileRadius, 5.0f);
    EXPECT_FLOAT_EQ(fresh.fadeinTime, 0.2f);
    EXPECT_FLOAT_EQ(fresh.fadeoutTime, 0.5f);
    EXPECT_FLOAT_EQ(fresh.BallPositionY, 0.75f);
    EXPECT_EQ(fresh.nextWaveText, "Next wave ");
    EXPECT_EQ(fresh.bossText, "Boss Incoming!");
    EXPECT_EQ(fresh.newBallText, "New ball!");
    EXPECT_FALSE(fresh.HitBaseOnBallLost);
    EXPECT_EQ(fresh.BaseHealthPoints, 0);
    EXPECT_FLOAT_EQ(fresh.BumperVelocity, 0.0f);
}

TEST(ConfigurationTest, ShippedGameplayValuesStayInTheirRanges) {
    TestWorld world;
    const GameplayConfiguration* config = GameplayConfiguration::instance();
    ASSERT_NE(config, nullptr);
    // One inclusive range check. Values are held as float so that the integer BaseHealthPoints can
    // share the table, and the field name is there for the failure message.
    struct Range {
        const char* field;
        float value, min, max;
    };
    const Range ranges[] = {
        {"RotatingPaddleMoveTime", config->RotatingPaddleMoveTime, 0.01f, 0.5f},
        {"MovingPaddleMoveTime", config->MovingPaddleMoveTime, 0.01f, 0.5f},
        {"BumperVelocity", config->BumperVelocity, 1.0f, 1000.0f},
        {"BallPositionY", config->BallPositionY, 0.0f, 5.0f},
        {"BallRespawnTime", config->BallRespawnTime, 0.0f, 10.0f},
        {"BaseHealthPoints", static_cast<float>(config->BaseHealthPoints), 1.0f, 50.0f},
        {"BumperShockwaveRadius", config->BumperShockwaveRadius, 1.0f, 50.0f},
        {"BumperShockwaveForce", config->BumperShockwaveForce, 1.0f, 8000.0f},
        {"EnemyArchersRange", config->EnemyArchersRange, 1.0f, 50.0f},
    };
    for (const Range& range : ranges) {
        EXPECT_GE(range.value, range.min) << range.field;
        EXPECT_LE(range.value, range.max) << range.field;
    }
    // These four are only required to be positive; no upper limit is checked.
    EXPECT_GT(config->firstEnemyWaveDelay, 0.0f);
    EXPECT_GT(config->explosiveProjectileRadius, 0.0f);
    EXPECT_GT(config->fadeinTime, 0.0f);
    EXPECT_GT(config->fadeoutTime, 0.0f);
    EXPECT_EQ(config->bossText, "Boss Incoming!");
}

TEST(ConfigurationTest, SoundArraysCoverEverySoundAndNothingBeyondTheForty) {
    TestWorld world;
    const AudioConfiguration* audio = AudioConfiguration::instance();
    ASSERT_NE(audio, nullptr);
    // The enum value is used directly as the array index, and the loop includes Ball_HitWall. A
    // sound added after it is not covered until this bound is moved.
    for (int sound = static_cast<int>(Sound::Ball_TeleportIn); sound <= static_cast<int>(Sound::Ball_HitWall); ++sound) {
        const auto* clips = audio->GetSoundArray(sound);
        // Stops the test on null, because the next lines dereference the pointer.
        ASSERT_NE(clips, nullptr) << sound;
        EXPECT_FALSE(clips->empty()) << "sound " << sound << " has no clip";
        for (const auto& clip : *clips) EXPECT_TRUE(clip.IsAlive()) << sound;
    }
    EXPECT_EQ(audio->GetSoundArray(2)->front()->Path(), "audio/ball_bumper_hit_1.wav");
    // Indexes 23 to 39 have no sound yet, but their arrays exist: they are empty, not null.
    for (int spare = 23; spare < AudioConfiguration::ClipArrayCount; ++spare) {
        ASSERT_NE(audio->GetSoundArray(spare), nullptr) << spare;
        EXPECT_TRUE(audio->GetSoundArray(spare)->empty()) << spare;
    }
    // Each index has its own array; 39 is the last one.
    std::set<const AudioConfiguration::ClipArray*> distinct;
    // The set holds addresses, so two indexes sharing one array would leave fewer than 40 entries.
    for (int i = 0; i < AudioConfiguration::ClipArrayCount; ++i) distinct.insert(audio->GetSoundArray(i));
    EXPECT_EQ(distinct.size(), 40u);
    EXPECT_NE(audio->GetSoundArray(39), nullptr);
    // An index just past either end gives null instead of reading outside the arrays.
    EXPECT_EQ(audio->GetSoundArray(40), nullptr);
    EXPECT_EQ(audio->GetSoundArray(-1), nullptr);
}

TEST(ConfigurationTest, SoundNamesMatchTheirArrayNumbers) {
    TestWorld world;
    const engine::TypeInfo* sound = world.Types().Find("Sound");
    ASSERT_NE(sound, nullptr);
    const auto& values = sound->EnumValues();
    // Together these checks rule out gaps and duplicates: 23 names with 23 different numbers, the
    // smallest 0 and the largest 22, must use each number from 0 to 22 once.
    EXPECT_EQ(values.size(), 23u);
    std::set<int> numbers;
    for (const auto& [name, number] : values) numbers.insert(number);
    EXPECT_EQ(numbers.size(), 23u);
    EXPECT_EQ(*numbers.begin(), 0);
    EXPECT_EQ(*numbers.rbegin(), 22);
    EXPECT_EQ(values.at("Ball_BumperHit"), static_cast<int>(Sound::Ball_BumperHit));
    EXPECT_EQ(values.at("Ball_HitWall"), 22);
}

TEST(ConfigurationTest, EveryTemplateResolvesToItsPrefab) {
    TestWorld world;
    const AssetsConfiguration* config = AssetsConfiguration::instance();
    ASSERT_NE(config, nullptr);
    engine::AssetDatabase& assets = world.Engine().Assets();

    // A template that refers to a prefab's root object. The row binds to the configuration's own
    // field instead of copying it, so it is valid only while the asset is loaded.
    struct Plain {
        const char* field;
        const engine::Ref<engine::SceneObject>& ref;
        const char* prefab;
    };
    const Plain plain[] = {
        {"Archer_prefab", config->Archer_prefab, "Archer"},
        {"Ball_prefab", config->Ball_prefab, "Ball"},
        {"BaseHealthExplosion_particle", config->BaseHealthExplosion_particle, "BaseHealthExplosion"},
        {"BossBlood_particle", config->BossBlood_particle, "BossBlood"},
        {"ExplosiveProjectileHit_particle", config->ExplosiveProjectileHit_particle, "ExplosiveProjectileHit"},
    };
    // Compares addresses: the reference must resolve to the same root object the asset database
    // returns for that prefab name.
    for (const Plain& entry : plain) EXPECT_EQ(entry.ref.Get(), &assets.GetPrefab(entry.prefab)) << entry.field;

    // A template that refers to the PooledObject component on the prefab's root, not to the root
    // object itself.
    struct Pooled {
        const char* field;
        const engine::Ref<PooledObject>& ref;
        const char* prefab;
    };
    const Pooled pooled[] = {
        {"ghost_prefab", config->ghost_prefab, "Ghost"},
        {"Footman_Unit_prefab", config->Footman_Unit_prefab, "Footman"},
        {"SingleFootman_Enemy_Prefab", config->SingleFootman_Enemy_Prefab, "SingleFootmanFormation"},
        {"SquareFormation_Enemy_Prefab", config->SquareFormation_Enemy_Prefab, "SquareFormationShieldBearers"},
        {"SquareFormation_Kamikaze_Prefab", config->SquareFormation_Kamikaze_Prefab, "SquareFormationKamikaze"},
        {"SquareFormation_Archers_Prefab", config->SquareFormation_Archers_Prefab, "SquareFormationArchers"},
        {"EnemyExplosion_particle", config->EnemyExplosion_particle, "EnemyExplosion"},
        {"EnemyDie_particle", config->EnemyDie_particle, "EnemyDie"},
        {"BumperHitCircle_particle", config->BumperHitCircle_particle, "BumperHitCircle"},
        {"BallBlast_particle", config->BallBlast_particle, "BallBlast"},
        {"KamikazeExplosion_particle", config->KamikazeExplosion_particle, "KamikazeExplosion"},
        {"EnemyBlood_particle", config->EnemyBlood_particle, "EnemyBlood"},
    };
    for (const Pooled& entry : pooled) {
        engine::SceneObject& root = assets.GetPrefab(entry.prefab);
        // Without this, a prefab lacking the component could pass the next check, since an
        // unresolved reference and a missing component would both be null.
        ASSERT_NE(root.GetComponent<PooledObject>(), nullptr) << entry.field;
        EXPECT_EQ(entry.ref.Get(), root.GetComponent<PooledObject>()) << entry.field;
    }

    EXPECT_TRUE(config->Ball_prefab->CompareTag(Tags::BALL));
    EXPECT_EQ(config->Ball_prefab->Layer(), Layers::BALL_INT);
    EXPECT_TRUE(config->Archer_prefab->CompareTag(Tags::PLAYER_UNIT));
    EXPECT_TRUE(config->Footman_Unit_prefab->GetSceneObject().CompareTag(Tags::ENEMY));
}

TEST(ConfigurationTest, BrokenFileNamesTheFileAndTheJsonPath) {
    // The asset root is a fixture folder whose audio configuration is broken, which keeps the
    // shipped assets out of this test.
    TestWorld world(TestWorldOptions{.assets = fs::path(SIEGEBALL_TEST_FIXTURES) / "config-broken"});
    try {
        AudioConfiguration::instance();
        FAIL() << "a broken configuration file must not load";
    } catch (const engine::AssetError& error) {
        // Only the file name is compared, so the test does not depend on where the fixtures are.
        // The following check still requires the folder to appear in the path.
        EXPECT_EQ(fs::path(error.File()).filename(), "AudioConfiguration.asset.json");
        EXPECT_NE(error.File().find("_Configuration"), std::string::npos);
        // The path goes down to the array entry, not just the field, and must also appear in the
        // message text.
        EXPECT_EQ(error.JsonPath(), "_clipsArray_3[1]");
        EXPECT_NE(std::string(error.what()).find("_clipsArray_3[1]"), std::string::npos);
    }
}

TEST(ConfigurationTest, LayerTableKnowsEveryNamedLayer) {
    TestWorld world;
    // Pairs each layer's name constant with its number constant. The two are declared separately,
    // so a change to one without the other, or without the engine's table, fails here.
    const std::pair<const char*, int> layers[] = {
        {Layers::DEFAULT, Layers::DEFAULT_INT},
        {Layers::TRANSPARENT_FX, Layers::TRANSPARENT_FX_INT},
        {Layers::IGNORE_RAYCAST, Layers::IGNORE_RAYCAST_INT},
        {Layers::WATER, Layers::WATER_INT},
        {Layers::UI, Layers::UI_INT},
        {Layers::PADDLE, Layers::PADDLE_INT},
        {Layers::BLOKER, Layers::BLOKER_INT},
        {Layers::ENEMY, Layers::ENEMY_INT},
        {Layers::NO_BALL_COLLISION, Layers::NO_BALL_COLLISION_INT},
        {Layers::BALL, Layers::BALL_INT},
    };
    for (const auto& [name, number] : layers) EXPECT_EQ(engine::LayerNames::NameToLayer(name), number) << name;
    // A literal on both sides, so changing the constants and the table together is still noticed.
    EXPECT_EQ(engine::LayerNames::NameToLayer("NoBallCollision"), 11);
    for (int unnamed : {3, 6, 7}) EXPECT_EQ(engine::LayerNames::LayerToName(unnamed), "") << unnamed;
}

}  // namespace
}  // namespace game
