#pragma once
// Plays an animator controller on its object: the current state's clip poses the object and its
// children every frame (scaled game time), and transitions move between states when their
// trigger and bool conditions hold. A disabled animator holds its pose and its state.
#include "engine/anim/AnimatorController.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class AnimatedFloatTarget;
class AnimatorSystem;
class Transform;
class TypeRegistry;

class Animator : public Component {
public:
    Ref<AnimatorController> Controller;
    /// Multiplies the playback speed of every state.
    float Speed = 1;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    /// A trigger that is set and not yet consumed by a transition.
    bool GetTrigger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    /// The value the clips last gave a Float property (0 before any did).
    float GetFloat(std::string_view name) const;

    /// Jumps to a state at once, without a transition; the pose follows on the next frame.
    void Play(std::string_view stateName, float normalizedTime = 0);
    /// The current state ("" without a controller). During a transition: the state it leads to.
    const std::string& CurrentStateName() const;
    /// Time in the current state in lengths of its clip (a state without a clip lasts 1 s).
    float NormalizedTime() const;
    /// True while a transition with a duration blends the pose into the current state.
    bool IsInTransition() const { return _blendDuration > 0; }

    /// Finds the objects the clips animate again (after children were added or renamed).
    void Rebind();
    /// One frame of `deltaTime` seconds (the animation system calls it).
    void Advance(float deltaTime);

    /// Makes room for the controller's parameters and track bindings with the object (a pooled
    /// soldier at the level's load), so that its first frame of play allocates nothing; the
    /// tracks still find their objects at the first frame.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Register(TypeRegistry& types);

private:
    void MakeRoomForTracks();
    struct Binding {
        Ref<Transform> transform;
        std::vector<std::pair<Ref<Component>, AnimatedFloatTarget*>> floatTargets;
    };
    struct BlendStart {
        Vector3 vector;
        Quaternion rotation;
    };

    /// Picks up the controller (again, when it was changed): default state and parameters.
    /// False without a controller.
    bool Bind();
    /// The controller the getters answer from before Bind has picked it up.
    bool Bound() const { return _bound && _bound == Controller.Get(); }
    int Parameter(std::string_view name, AnimatorParameterType type, std::string_view call) const;
    float StateLength(int state) const;
    bool ExitTimeReached(const AnimatorTransition& transition, float before, float now) const;
    bool ConditionsHold(const AnimatorTransition& transition) const;
    const AnimatorTransition* FindTransition(float before, float now) const;
    void Begin(const AnimatorTransition& transition);
    void BindTracks();
    void ApplyPose();
    BlendStart Snapshot(const AnimationTrack& track, const Binding& binding) const;

    const AnimatorController* _bound = nullptr;
    std::vector<bool> _values;  // parameter values, by the controller's index
    int _state = -1;
    float _time = 0;  // seconds of clip time in the current state
    bool _tracksBound = false;
    std::vector<std::vector<Binding>> _bindings;  // [clip][track]
    std::vector<float> _floats;                   // Float properties, by the controller's slot
    std::vector<BlendStart> _blendFrom;           // per track of the current clip
    float _blendElapsed = 0;
    float _blendDuration = 0;
    AnimatorSystem* _system = nullptr;
    AnimatorSystem* _counted = nullptr;  // the system that keeps room for this animator
};

}  // namespace engine
