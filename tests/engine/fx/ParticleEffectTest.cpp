/*
 * Runs particle effects through frames of fixed length and compares particle counts, positions,
 * colours and sizes with values worked out by hand. Most tests create an effect on an inactive
 * object, set its fields, activate it and then step the world; the detail test advances its
 * effects directly instead. Because the frame length is known, a particle's age is a whole number
 * of frames, and counts follow from which ages still fit in the lifetime. The last test reads its
 * effect from a scene file.
 */
#include "engine/fx/ParticleEffect.h"

#include "engine/math/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "tests/engine/math/MathAssertions.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using engine::testing::Near;
using testing_support::TestWorld;
using testing_support::TestWorldOptions;

constexpr float Frame = 1 / 60.0f;

// Frames are 1/60 s, so a rate of 60 emits exactly one particle a frame.
class ParticleEffectTest : public ::testing::Test {
protected:
    // An effect on an inactive object: set its fields, then Activate it.
    ParticleEffect& Inactive(float rate, float lifetime) {
        SceneObject& object = world.CreateObject("Effect");
        // Deactivated before the component is added, so PlayOnAwake cannot start the effect while
        // its fields still hold their defaults.
        object.SetActive(false);
        auto* effect = object.AddComponent<ParticleEffect>();
        effect->Rate = rate;
        effect->StartLifetime = lifetime;
        return *effect;
    }
    static ParticleEffect& Activate(ParticleEffect& effect) {
        effect.GetSceneObject().SetActive(true);
        return effect;
    }

    TestWorld world{TestWorldOptions{.registerGame = false}};
};

TEST_F(ParticleEffectTest, TheRateEmitsSteadilyAndParticlesDieAtTheEndOfTheirLifetime) {
    // A lifetime of 0.51 s falls between 30 frames (0.5 s) and 31 frames (0.517 s), so rounding in
    // the summed ages cannot change which particle dies in which frame.
    ParticleEffect& effect = Activate(Inactive(60, 0.51f));
    world.Frame();
    EXPECT_EQ(effect.ParticleCount(), 1);
    world.Frame(9);
    EXPECT_EQ(effect.ParticleCount(), 10);

    world.RunSeconds(1);
    EXPECT_EQ(effect.ParticleCount(), 31) << "ages 0 to 30 frames live, older ones have died";
    EXPECT_GT(effect.Particles().front().age, effect.Particles().back().age) << "oldest first";
    for (const Particle& particle : effect.Particles()) EXPECT_LT(particle.age, 0.51f);
}

TEST_F(ParticleEffectTest, BurstsFireAtTheirMomentInEveryCycle) {
    // With a rate of zero and a lifetime of 10 s nothing else emits and nothing dies, so the count
    // is the total the bursts have fired.
    ParticleEffect& effect = Inactive(0, 10);
    effect.Duration = 0.43f;
    effect.Bursts = {{0, 5}, {0.11f, 2}};
    Activate(effect);

    world.Frame();
    EXPECT_EQ(effect.ParticleCount(), 5);
    world.Frame(56);  // 0.95 s: cycle moments 0, 0.11, 0.43, 0.54 and 0.86 have passed
    // Three firings of 5 and two of 2 make 19. The second burst of the third cycle, at 0.86 + 0.11
    // = 0.97 s, adds the last 2.
    EXPECT_EQ(effect.ParticleCount(), 19);
    world.Frame(3);  // and 0.97
    EXPECT_EQ(effect.ParticleCount(), 21);
}

TEST_F(ParticleEffectTest, ANonLoopingEffectPlaysUntilItsLastParticleDies) {
    ParticleEffect& effect = Inactive(0, 1);
    effect.Loop = false;
    effect.Duration = 0.5f;
    effect.Bursts = {{0, 12}};
    Activate(effect);

    world.Frame();
    EXPECT_EQ(effect.ParticleCount(), 12);
    // This lands past the 0.5 s cycle but before the 1 s lifetime ends, so the effect still counts
    // as playing although it has nothing left to emit.
    world.RunSeconds(0.6);
    EXPECT_EQ(effect.ParticleCount(), 12) << "no new burst after the only cycle";
    EXPECT_TRUE(effect.IsPlaying());
    world.RunSeconds(0.5);
    EXPECT_EQ(effect.ParticleCount(), 0);
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_FALSE(effect.IsAlive());

    // The cap cuts a burst short: of the 100 asked for, 10 appear.
    ParticleEffect& capped = Inactive(0, 1);
    capped.Bursts = {{0, 100}};
    capped.MaxParticles = 10;
    Activate(capped);
    world.Frame();
    EXPECT_EQ(capped.ParticleCount(), 10);
}

TEST_F(ParticleEffectTest, EmissionOffAndStopLetLiveParticlesFinishAndClearRemovesThem) {
    ParticleEffect& effect = Activate(Inactive(60, 0.51f));
    world.RunSeconds(1);
    effect.SetEmissionEnabled(false);
    // After a second, 31 particles live, aged 0 to 30 frames. Fifteen frames without emission make
    // those ages 15 to 45, and the ones from 15 to 30 survive: 16. After 16 more frames even the
    // youngest is 31 frames old.
    world.Frame(15);
    EXPECT_EQ(effect.ParticleCount(), 16);
    EXPECT_TRUE(effect.IsPlaying()) << "switching emission off does not stop the effect";
    world.Frame(16);
    EXPECT_EQ(effect.ParticleCount(), 0);
    effect.SetEmissionEnabled(true);
    world.Frame();
    EXPECT_EQ(effect.ParticleCount(), 1);

    // Fills the effect up to its steady 31 particles again, so the count after Stop can be worked
    // out in the same way.
    world.RunSeconds(1);
    effect.Stop();
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_TRUE(effect.IsAlive());
    world.Frame(10);
    // Ages now run from 10 to 40 frames, and those from 10 to 30 are still alive.
    EXPECT_EQ(effect.ParticleCount(), 21);
    effect.Clear();
    EXPECT_EQ(effect.ParticleCount(), 0);
    EXPECT_FALSE(effect.IsAlive());

    effect.Play();
    world.Frame();
    EXPECT_EQ(effect.ParticleCount(), 1);
}

TEST_F(ParticleEffectTest, PlayOnAwakeRestartsOnEveryActivation) {
    ParticleEffect& effect = Activate(Inactive(60, 1));
    world.Frame(5);
    EXPECT_TRUE(effect.IsPlaying());

    effect.GetSceneObject().SetActive(false);
    EXPECT_EQ(effect.ParticleCount(), 0);
    EXPECT_FALSE(effect.IsPlaying());
    effect.GetSceneObject().SetActive(true);
    EXPECT_TRUE(effect.IsPlaying());
    // Activation begins again from zero rather than resuming at the five frames already played.
    EXPECT_FLOAT_EQ(effect.PlaybackTime(), 0);

    ParticleEffect& waiting = Inactive(60, 1);
    waiting.PlayOnAwake = false;
    Activate(waiting);
    world.Frame(5);
    EXPECT_FALSE(waiting.IsPlaying());
    EXPECT_EQ(waiting.ParticleCount(), 0);
}

TEST_F(ParticleEffectTest, ParticlesFlyFallAndFadeInTheirSimulationSpace) {
    // The return type is spelled out because a lambda with a deduced type would return a copy of
    // the effect, not the one in the world.
    auto straightAhead = [&](bool worldSpace) -> ParticleEffect& {
        ParticleEffect& effect = Inactive(0, 1);
        effect.Bursts = {{0, 1}};
        effect.ShapeAngle = 0;
        effect.StartSpeed = 2;
        effect.StartColor = Color::White();
        effect.EndColor = Color::Clear();
        effect.WorldSpace = worldSpace;
        effect.Gravity = worldSpace ? 10.0f : 0.0f;
        effect.GetTransform().SetLocalEulerAngles({0, 90, 0});  // forward is +X
        return Activate(effect);
    };
    ParticleEffect& local = straightAhead(false);
    ParticleEffect& dropping = straightAhead(true);
    world.Frame(31);  // emitted on the first frame, then 30 frames (0.5 s) of flight

    ASSERT_EQ(local.ParticleCount(), 1);
    const Particle& flying = local.Particles()[0];
    // Speed 2 for 0.5 s gives 2 * 0.5 = 1 unit along +X.
    EXPECT_TRUE(Near(local.WorldPosition(flying), Vector3(1, 0, 0), 1e-4f));
    // Half of the 1 s lifetime has passed, so the colour is midway from white to clear: red fades
    // to 0.5 along with alpha.
    EXPECT_NEAR(flying.color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(flying.color.r, 0.5f, 1e-4f);

    // Semi-implicit Euler: after n steps of h the fall is g h^2 n (n + 1) / 2.
    const Particle& falling = dropping.Particles()[0];
    // That is 10 / 3600 * 465 = 1.292 units, where the exact integral would give 1.25. The
    // tolerance is tight enough to tell the two apart.
    EXPECT_TRUE(Near(falling.position, Vector3(1, -10 * Frame * Frame * 30 * 31 / 2, 0), 1e-4f));

    // No frame runs from here to the end, so the references to the two particles stay valid and
    // only the emitters move.
    local.GetTransform().SetPosition({5, 0, 0});
    dropping.GetTransform().SetPosition({5, 0, 0});
    EXPECT_TRUE(Near(local.WorldPosition(flying), Vector3(6, 0, 0), 1e-4f)) << "local particles move with their emitter";
    EXPECT_NEAR(dropping.WorldPosition(falling).x, 1, 1e-4f) << "world particles stay where they were emitted";
}

TEST_F(ParticleEffectTest, TheCosmeticSeedRepeatsTheParticlesAndTheGameGeneratorIsLeftAlone) {
    auto positions = [&](uint32_t seed) {
        Random::InitCosmeticState(seed);
        ParticleEffect& effect = Inactive(0, 1);
        effect.Shape = ParticleShape::Sphere;
        effect.ShapeRadius = 1;
        effect.Variation = 0.5f;
        effect.Bursts = {{0, 20}};
        Activate(effect);
        // Taken after activation and compared after the frame that emits, so the check spans the
        // drawing of all 20 particles.
        const Random::State game = Random::GetState();
        world.Frame();
        EXPECT_EQ(Random::GetState(), game) << "particles never draw from the game's generator";
        std::vector<Vector3> points;
        for (const Particle& particle : effect.Particles()) {
            // A particle does not move in the frame that emits it, so its position is still the
            // point picked inside the unit sphere.
            EXPECT_LE(particle.position.Magnitude(), 1.0f + 1e-5f);
            // A variation of 0.5 shortens the 1 s lifetime by up to half and never lengthens it.
            EXPECT_GE(particle.lifetime, 0.5f);
            EXPECT_LE(particle.lifetime, 1.0f);
            points.push_back(particle.position);
        }
        return points;
    };
    std::vector<Vector3> first = positions(7);
    EXPECT_EQ(first.size(), 20u);
    EXPECT_EQ(positions(7), first);
    EXPECT_NE(positions(8), first);
}

TEST_F(ParticleEffectTest, TheDetailLevelSharesOutParticlesButAnEssentialEffectKeepsThemAll) {
    struct Case {
        float detail;
        // The particle counts expected of the three effects below at this detail.
        int burst, fromRate, essential;
    };
    // A burst of 20 and a second of a rate of 30, at each level.
    for (Case c : {Case{1, 20, 30, 20}, Case{0.5f, 10, 15, 20}, Case{0, 0, 0, 20}}) {
        SCOPED_TRACE(c.detail);
        auto make = [&](float rate, bool essential) -> ParticleEffect& {
            ParticleEffect& effect = Inactive(rate, 5);
            // Each effect has a single source of particles, either the rate or the burst, so its
            // count tests that source alone.
            effect.Bursts = {{0, rate > 0 ? 0 : 20}};
            effect.Essential = essential;
            return Activate(effect);
        };
        ParticleEffect& burst = make(0, false);
        ParticleEffect& steady = make(30, false);
        ParticleEffect& essential = make(0, true);
        // At full detail a rate of 30 adds half a particle a frame: 61 frames make 30.5, so 30
        // whole ones. At half detail it is 15.25, so 15. The extra frame keeps rounding from
        // holding back the last particle, and the 5 s lifetime lets none die.
        for (int frame = 0; frame < 61; ++frame) {  // a little over a second
            for (ParticleEffect* effect : {&burst, &steady, &essential}) effect->Advance(Frame, c.detail);
        }
        EXPECT_EQ(burst.ParticleCount(), c.burst);
        EXPECT_EQ(steady.ParticleCount(), c.fromRate);
        EXPECT_EQ(essential.ParticleCount(), c.essential);
        for (ParticleEffect* effect : {&burst, &steady, &essential}) effect->GetSceneObject().SetActive(false);
    }
}

TEST_F(ParticleEffectTest, ParticlesGrowTowardsTheirEndSizeQuicklyAtFirst) {
    ParticleEffect& ring = Inactive(0, 1);
    ring.Bursts = {{0, 1}};
    ring.StartSize = 2;
    ring.EndSizeScale = 5;
    Activate(ring);
    // Emits the particle at age zero, so each 15 frames that follow are exactly a quarter of its 1
    // s life.
    world.Frame();
    std::vector<float> sizes;
    for (int quarter = 0; quarter < 3; ++quarter) {
        world.Frame(15);
        sizes.push_back(ring.Particles()[0].size);
    }
    // The end size is 2 * 5 = 10, a growth of 8, so the expected size here is 2 + 6 = 8.
    EXPECT_NEAR(sizes[1], 2 + 8 * 0.75f, 1e-3f) << "halfway through its life, three quarters of the growth";
    EXPECT_LT(sizes[0], sizes[1]);
    EXPECT_LT(sizes[2] - sizes[1], sizes[1] - sizes[0]) << "slowing down";
    world.Frame(16);
    EXPECT_EQ(ring.ParticleCount(), 0) << "gone at the end of its life";
}

TEST(ParticleEffectSceneTest, AnEffectIsAuthoredInASceneFile) {
    TestWorld world(TestWorldOptions{.assets = SIEGEBALL_TEST_FIXTURES "/../engine/fx/fixtures", .registerGame = false});
    world.UseBuildList();
    world.Engine().Scenes().LoadSceneNow(0);
    auto* dust = world.ActiveScene().Find("Dust")->GetComponent<ParticleEffect>();
    ASSERT_EQ(dust->Bursts.size(), 1u);
    EXPECT_EQ(dust->Shape, ParticleShape::Sphere);
    EXPECT_FALSE(dust->EmissionEnabled());
    EXPECT_FALSE(dust->IsPlaying()) << "PlayOnAwake is off";

    // The scene leaves both emission and playback off, so both have to be switched on before the
    // burst can fire.
    dust->SetEmissionEnabled(true);
    dust->Play();
    world.Frame();
    ASSERT_EQ(dust->ParticleCount(), 8);
    for (const Particle& particle : dust->Particles()) EXPECT_LE(particle.position.Magnitude(), 0.5f + 1e-5f);
    world.RunSeconds(0.5);  // the particles live 0.3 s, the cycle 0.5 s
    // With the first frame, 31 frames (0.517 s) have passed, beyond the 0.5 s cycle, so this also
    // shows that no second burst followed.
    EXPECT_FALSE(dust->IsAlive());
}

}  // namespace
}  // namespace engine
