#pragma once
// A subsystem plugged into the frame (physics, navigation, tweens, audio, rendering…). Each hook
// runs at its fixed place in Engine::Frame; see docs/architecture.md.
namespace engine {

class Scene;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Step 1: poll the platform and route input.
    virtual void PollInput() {}
    /// Step 3, per fixed step, after FixedUpdate: set kinematic poses, step, dispatch callbacks.
    virtual void FixedStep(float /*step*/) {}
    /// Step 4, after routines: tweens and other per-frame animation.
    virtual void Animate() {}
    /// Instead of Animate while the game is paused: what moves on real time (the interface).
    virtual void AnimatePaused() {}
    /// The game was paused or resumed (Engine::SetPaused).
    virtual void GamePaused(bool /*paused*/) {}
    /// Step 5, after LateUpdate: navigation agents.
    virtual void AfterLateUpdate() {}
    /// Step 7: draw and present (never called headless).
    virtual void Render() {}
    virtual void SceneLoaded(Scene& /*scene*/) {}
    virtual void SceneUnloading(Scene& /*scene*/) {}
};

}  // namespace engine
