// Once warm, the effects allocate nothing frame after frame: a blast taken from its pool plays
// through and goes back, a trail follows a moving ball, a bumper pops and flashes, and none of it
// reaches the heap. Counted with the sanitizer's allocation hooks, so only in sanitized builds.
#include "engine/fx/HitFlash.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/AssetsConfiguration.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <atomic>

#if defined(__SANITIZE_ADDRESS__)
#define SIEGEBALL_COUNTS_ALLOCATIONS 1
// The sanitizer runtime's hook on every allocation (its header ships with clang, not g++).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onAllocate)(const volatile void*, size_t),
                                                         void (*onFree)(const volatile void*));
#endif

namespace game {
namespace {

#if SIEGEBALL_COUNTS_ALLOCATIONS
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
void OnAllocate(const volatile void*, size_t) {
    if (counting) ++allocations;
}
void OnFree(const volatile void*) {}
#endif

TEST(EffectsAllocationTest, BlastsTrailsAndFlashesAllocateNothingOnceWarm) {
#if !SIEGEBALL_COUNTS_ALLOCATIONS
    GTEST_SKIP() << "allocations are counted in the sanitized build";
#else
    testing_support::TestWorld world;
    engine::SceneObject& ball = world.CreateObject("Ball");
    ball.SetActive(false);
    auto* trail = ball.AddComponent<engine::TrailRenderer>();
    trail->MaxPoints = 16;
    ball.SetActive(true);
    engine::SceneObject& bumper = world.CreateObject("Bumper");
    bumper.AddComponent<engine::MeshRenderer>();
    auto* flash = bumper.AddComponent<engine::HitFlash>();

    PooledObject& blastPrefab = *AssetsConfiguration::instance()->BallBlast_particle;
    auto cycle = [&](int frames) {
        blastPrefab.GetPooledInstance<PooledObject>()->GetTransform().SetPosition({1, 0.5f, 2});
        flash->Flash();
        for (int frame = 0; frame < frames; ++frame) {
            ball.GetTransform().SetPosition({frame * 0.5f, 0.5f, 0});
            world.Frame();
        }
    };
    cycle(120);  // warm: the pool, its blast, the buffers
    __sanitizer_install_malloc_and_free_hooks(OnAllocate, OnFree);
    counting = true;
    cycle(120);
    counting = false;
    EXPECT_EQ(allocations.load(), 0) << "heap allocations in a second blast of 120 frames";

    counting = true;  // the count sees an allocation when there is one
    int* volatile probe = new int(1);
    counting = false;
    delete probe;
    EXPECT_EQ(allocations.load(), 1);
#endif
}

}  // namespace
}  // namespace game
