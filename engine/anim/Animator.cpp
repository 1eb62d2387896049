/*
 * Plays a controller frame by frame: Advance picks up the controller, binds its tracks to objects,
 * moves the clock, takes at most one transition and writes the sampled pose. Bind resets all
 * playback state whenever Controller differs from _bound; the const getters cannot run it, so they
 * check Bound() before reading arrays sized for a controller. Tracks must be bound before Begin or
 * ApplyPose, which index _bindings by clip and track. Parameter values wait in _values until a
 * transition tests them.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimatedFloatTarget.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// CurrentStateName returns a reference, so its empty answer needs a string that outlives the call.
const std::string NoState;

std::string_view TypeName(AnimatorParameterType type) { return type == AnimatorParameterType::Trigger ? "trigger" : "bool"; }

// Exact, unlike Quaternion's ==, so that slow turns are written every frame.
bool SameRotation(const Quaternion& a, const Quaternion& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

}  // namespace

void Animator::Register(TypeRegistry& types) {
    types.Component<Animator>("Animator").Field("Controller", &Animator::Controller).Field("Speed", &Animator::Speed);
}

void Animator::Awake() {
    // The count runs from Awake to OnDestroy, while Add and Remove follow OnEnable and OnDisable,
    // so a disabled animator stays counted. Hence the two pointers to the system.
    _counted = Engine::Current().GetSystem<AnimatorSystem>();
    if (_counted) _counted->CountAnimator(1);
    if (Bind()) MakeRoomForTracks();
}

void Animator::OnDestroy() {
    if (_counted) _counted->CountAnimator(-1);
    _counted = nullptr;
}

void Animator::OnEnable() {
    _system = Engine::Current().GetSystem<AnimatorSystem>();
    if (_system) _system->Add(*this);
}

void Animator::OnDisable() {
    if (_system) _system->Remove(*this);
}

// Does nothing while the controller is the same. A changed one starts in its default state with
// default parameter values and no blend; values set for the old one are lost.
bool Animator::Bind() {
    const AnimatorController* controller = Controller.Get();
    if (controller == _bound) return _bound != nullptr;
    _bound = controller;
    _tracksBound = false;
    _blendDuration = 0;
    _blendElapsed = 0;
    _time = 0;
    _state = controller ? controller->DefaultState() : -1;
    _values.clear();
    _floats.clear();
    if (!controller) return false;
    for (const AnimatorParameter& parameter : controller->Parameters()) _values.push_back(parameter.defaultValue);
    _floats.assign(controller->FloatNames().size(), 0.0f);
    size_t mostTracks = 0;
    for (const AnimationClip& clip : controller->Clips()) mostTracks = std::max(mostTracks, clip.tracks.size());
    // Begin resizes _blendFrom to the entered clip's track count. With clips of 3 and 7 tracks,
    // room for 7 keeps that from allocating during play.
    _blendFrom.reserve(mostTracks);
    return true;
}

// Gives the parameter's index, or -1 after a warning when the controller, the name or the right
// type is missing. Callers must test for -1 before they index _values. The call argument is the
// public method's name, for the message.
int Animator::Parameter(std::string_view name, AnimatorParameterType type, std::string_view call) const {
    const AnimatorController* controller = Controller.Get();
    if (!controller) {
        LogWarning("Animator on '{}': {}(\"{}\") without a controller", Owner()->Name(), call, name);
        return -1;
    }
    int index = controller->FindParameter(name);
    if (index < 0 || controller->Parameters()[static_cast<size_t>(index)].type != type) {
        LogWarning("Animator on '{}': {}(\"{}\"): the controller has no {} parameter of that name", Owner()->Name(), call, name,
                   TypeName(type));
        return -1;
    }
    return index;
}

void Animator::SetTrigger(std::string_view name) {
    // Has to come first: under a new controller _values still has the old one's size, and a later
    // Bind would overwrite the value set here.
    Bind();
    if (int index = Parameter(name, AnimatorParameterType::Trigger, "SetTrigger"); index >= 0) _values[static_cast<size_t>(index)] = true;
}

void Animator::ResetTrigger(std::string_view name) {
    Bind();
    if (int index = Parameter(name, AnimatorParameterType::Trigger, "ResetTrigger"); index >= 0) _values[static_cast<size_t>(index)] = false;
}

bool Animator::GetTrigger(std::string_view name) const {
    int index = Parameter(name, AnimatorParameterType::Trigger, "GetTrigger");
    // Before the controller is bound no trigger can have been set on it, so false is the right
    // answer.
    return index >= 0 && Bound() && _values[static_cast<size_t>(index)];
}

void Animator::SetBool(std::string_view name, bool value) {
    Bind();
    if (int index = Parameter(name, AnimatorParameterType::Bool, "SetBool"); index >= 0) _values[static_cast<size_t>(index)] = value;
}

bool Animator::GetBool(std::string_view name) const {
    int index = Parameter(name, AnimatorParameterType::Bool, "GetBool");
    if (index < 0) return false;
    // An unbound controller answers with the default, which is the value Bind will give the
    // parameter.
    return Bound() ? _values[static_cast<size_t>(index)] : Controller->Parameters()[static_cast<size_t>(index)].defaultValue;
}

float Animator::GetFloat(std::string_view name) const {
    int index = Controller ? Controller->FindFloat(name) : -1;
    if (index < 0) {
        LogWarning("Animator on '{}': GetFloat(\"{}\"): no clip animates a float of that name", Owner()->Name(), name);
        return 0;
    }
    return Bound() ? _floats[static_cast<size_t>(index)] : 0.0f;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    if (!Bind()) {
        LogWarning("Animator on '{}': Play(\"{}\") without a controller", Owner()->Name(), stateName);
        return;
    }
    int state = _bound->FindState(stateName);
    if (state < 0) {
        LogWarning("Animator on '{}': Play(\"{}\"): the controller has no state of that name", Owner()->Name(), stateName);
        return;
    }
    _state = state;
    // Turns lengths into seconds: 0.5 in a clip of 2 s starts at 1 s.
    _time = normalizedTime * StateLength(state);
    // Ends a running blend, whose snapshot was taken for the tracks of another clip and may hold
    // fewer entries than this state needs.
    _blendDuration = 0;
    _blendElapsed = 0;
}

const std::string& Animator::CurrentStateName() const {
    const AnimatorController* controller = Controller.Get();
    if (!controller) return NoState;
    return controller->States()[static_cast<size_t>(Bound() ? _state : controller->DefaultState())].name;
}

float Animator::NormalizedTime() const { return Bound() ? _time / StateLength(_state) : 0.0f; }

// Only marks the bindings as stale; the next Advance searches once, however often this was called.
// State, time and parameters stay.
void Animator::Rebind() { _tracksBound = false; }

// Used as a divisor for normalized time, so a clip of length zero also counts as 1 s. It reads
// Controller, and callers first make sure that this is the bound one.
float Animator::StateLength(int state) const {
    int clip = Controller->States()[static_cast<size_t>(state)].clip;
    float length = clip >= 0 ? Controller->Clips()[static_cast<size_t>(clip)].length : 0.0f;
    return length > 0 ? length : 1.0f;
}

void Animator::Advance(float deltaTime) {
    if (!Bind()) return;
    if (!_tracksBound) BindTracks();
    if (_blendDuration > 0) {
        // The blend follows Speed but not the state's own speed: at Speed 2 a blend of 0.5 s takes
        // 0.25 s. Once it ends, a new transition may start in this same frame.
        _blendElapsed += deltaTime * Speed;
        if (_blendElapsed >= _blendDuration) _blendDuration = _blendElapsed = 0;
    }
    float length = StateLength(_state);
    // Both ends of the frame are kept in clip lengths, so that ExitTimeReached can see an exit
    // being crossed. The time of a looping state is not wrapped here: 2.25 means a quarter into
    // the third loop.
    float before = _time / length;
    _time += deltaTime * Speed * _bound->States()[static_cast<size_t>(_state)].speed;
    // A running cross-fade is not interrupted. The state that is left shows its pose at the
    // moment it ends (a clip played to its exit time ends on its last keys).
    if (_blendDuration == 0)
        if (const AnimatorTransition* transition = FindTransition(before, _time / length)) {
            // Must run before Begin, which resets the time and takes its snapshot from the objects
            // as they stand.
            ApplyPose();
            Begin(*transition);
        }
    // After a transition this poses the new state at time 0 in the same frame. With a duration the
    // weight is still 0, so the objects keep the snapshot, except that Active tracks switch at
    // once.
    ApplyPose();
}

bool Animator::ExitTimeReached(const AnimatorTransition& transition, float before, float now) const {
    if (!transition.hasExitTime) return true;
    // For loops, the floor of time minus exit steps up when the exit is crossed. With exit 0.75,
    // going from 1.7 to 1.8 takes it from 0 to 1 and passes; 1.8 to 1.9 stays at 1 and does not. A
    // condition that comes true after the crossing waits for the next loop.
    float exit = transition.exitTime;
    // A looping state offers an exit below 1 once in every loop.
    if (_bound->States()[static_cast<size_t>(_state)].loop && exit < 1) return std::floor(now - exit) > std::floor(before - exit);
    // Here the exit stays reached, so a condition that comes true later still lets the state go. A
    // looping state with exit 2 plays at least two full loops.
    return now >= exit;
}

// An empty list holds, which leaves the decision to the exit time.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    return std::all_of(transition.conditions.begin(), transition.conditions.end(), [this](const AnimatorCondition& condition) {
        return _values[static_cast<size_t>(condition.parameter)] == condition.value;
    });
}

// Transitions from any state are tried before the state's own, and in each list the first that
// holds wins, so their order in the file is their priority.
const AnimatorTransition* Animator::FindTransition(float before, float now) const {
    for (const AnimatorTransition& transition : _bound->AnyStateTransitions()) {
        // Without this a bool that stays true would keep restarting the state it leads to.
        if (transition.to == _state && !transition.canTransitionToSelf) continue;
        if (ConditionsHold(transition) && ExitTimeReached(transition, before, now)) return &transition;
    }
    for (const AnimatorTransition& transition : _bound->States()[static_cast<size_t>(_state)].transitions)
        if (ConditionsHold(transition) && ExitTimeReached(transition, before, now)) return &transition;
    return nullptr;
}

void Animator::Begin(const AnimatorTransition& transition) {
    // Consumes the triggers of the transition taken; other triggers stay set for a later one, and
    // bools keep their values.
    for (const AnimatorCondition& condition : transition.conditions)
        if (_bound->Parameters()[static_cast<size_t>(condition.parameter)].type == AnimatorParameterType::Trigger)
            _values[static_cast<size_t>(condition.parameter)] = false;
    _state = transition.to;
    _time = 0;
    _blendDuration = transition.duration;
    _blendElapsed = 0;
    int clip = _bound->States()[static_cast<size_t>(_state)].clip;
    // Without a duration the snapshot is not read, and without a clip there are no tracks to ease.
    // The duration still runs in a state without a clip and holds back other transitions.
    if (_blendDuration == 0 || clip < 0) return;
    const auto& tracks = _bound->Clips()[static_cast<size_t>(clip)].tracks;
    _blendFrom.resize(tracks.size());
    for (size_t i = 0; i < tracks.size(); ++i) _blendFrom[i] = Snapshot(tracks[i], _bindings[static_cast<size_t>(clip)][i]);
}

// Shapes _bindings as [clip][track] without looking for objects. BindTracks calls it again because
// the controller may have changed since Awake; where the shape already fits, nothing is allocated.
void Animator::MakeRoomForTracks() {
    // Components that take a float on one object: one, as a rule.
    constexpr size_t FloatTargetsRoom = 4;
    const auto& clips = _bound->Clips();
    _bindings.resize(clips.size());
    for (size_t c = 0; c < clips.size(); ++c) {
        _bindings[c].resize(clips[c].tracks.size());
        for (size_t i = 0; i < clips[c].tracks.size(); ++i)
            if (clips[c].tracks[i].property == AnimatedProperty::Float) _bindings[c][i].floatTargets.reserve(FloatTargetsRoom);
    }
}

void Animator::BindTracks() {
    MakeRoomForTracks();
    const auto& clips = _bound->Clips();
    for (size_t c = 0; c < clips.size(); ++c) {
        for (size_t i = 0; i < clips[c].tracks.size(); ++i) {
            const AnimationTrack& track = clips[c].tracks[i];
            Binding& binding = _bindings[c][i];
            // Old results are cleared first, so a track whose object is no longer found does not
            // go on driving the previous one.
            binding.transform = nullptr;
            binding.floatTargets.clear();
            Transform* target = track.path.empty() ? &GetTransform() : GetTransform().Find(track.path);
            if (!target) {
                LogWarning("Animator on '{}': clip '{}' animates '{}', which is not below it", Owner()->Name(), clips[c].name, track.path);
                // The track stays unbound and ApplyPose skips its object, while the other tracks
                // play on.
                continue;
            }
            binding.transform = target;
            if (track.property != AnimatedProperty::Float) continue;
            // The receiver pointer alone cannot tell that its component is gone, so a Ref is
            // stored beside it and tested before each call. Components added later are not found
            // until the next binding.
            for (const auto& component : target->GetSceneObject().Components())
                if (auto* receiver = dynamic_cast<AnimatedFloatTarget*>(component.get()))
                    binding.floatTargets.emplace_back(component.get(), receiver);
        }
    }
    // Set even if some objects were not found, so their warnings are not repeated every frame.
    _tracksBound = true;
}

Animator::BlendStart Animator::Snapshot(const AnimationTrack& track, const Binding& binding) const {
    BlendStart start{};
    // AnimatedFloatTarget has no getter, so a float eases from the value the clips last gave it.
    if (track.property == AnimatedProperty::Float) start.vector.x = _floats[static_cast<size_t>(track.floatIndex)];
    if (const Transform* transform = binding.transform.Get()) {
        if (track.property == AnimatedProperty::LocalPosition) start.vector = transform->LocalPosition();
        if (track.property == AnimatedProperty::LocalScale) start.vector = transform->LocalScale();
        if (track.property == AnimatedProperty::LocalRotation) start.rotation = transform->LocalRotation();
    }
    return start;
}

void Animator::ApplyPose() {
    const AnimatorState& state = _bound->States()[static_cast<size_t>(_state)];
    if (state.clip < 0) return;
    const AnimationClip& clip = _bound->Clips()[static_cast<size_t>(state.clip)];
    // A looping clip of 1 s at 2.5 s is sampled at 0.5 s; without the loop it holds its end. The
    // length test keeps a zero length out of Repeat.
    float time = state.loop && clip.length > 0 ? Mathf::Repeat(_time, clip.length) : Mathf::Clamp(_time, 0.0f, clip.length);
    // Tracks ease from the pose the transition started at.
    float weight = _blendDuration > 0 ? _blendElapsed / _blendDuration : 1.0f;
    const std::vector<Binding>& bindings = _bindings[static_cast<size_t>(state.clip)];
    for (size_t i = 0; i < clip.tracks.size(); ++i) {
        const AnimationTrack& track = clip.tracks[i];
        const Binding& binding = bindings[i];
        Vector3 value = track.Evaluate(time);
        // Rotations are blended as quaternions in their own case below, and a flag has no value
        // halfway. For the rest, easing from 2 to 6 at weight 0.25 gives 3.
        bool blendsLinearly = track.property != AnimatedProperty::LocalRotation && track.property != AnimatedProperty::Active;
        if (weight < 1 && blendsLinearly) value = Vector3::LerpUnclamped(_blendFrom[i].vector, value, weight);
        if (track.property == AnimatedProperty::Float) {
            // Kept even when nothing receives it: GetFloat and the next snapshot read it from
            // here.
            _floats[static_cast<size_t>(track.floatIndex)] = value.x;
            for (const auto& [component, receiver] : binding.floatTargets)
                if (component) receiver->SetAnimatedFloat(track.floatName, value.x);
            continue;
        }
        Transform* transform = binding.transform.Get();
        if (!transform) continue;
        switch (track.property) {
        case AnimatedProperty::LocalPosition:
            if (transform->LocalPosition() != value) transform->SetLocalPosition(value);
            break;
        case AnimatedProperty::LocalScale:
            if (transform->LocalScale() != value) transform->SetLocalScale(value);
            break;
        case AnimatedProperty::LocalRotation: {
            Quaternion rotation = Quaternion::Euler(value);
            if (weight < 1) rotation = Quaternion::Slerp(_blendFrom[i].rotation, rotation, weight);
            if (!SameRotation(transform->LocalRotation(), rotation)) transform->SetLocalRotation(rotation);
            break;
        }
        case AnimatedProperty::Active: {
            bool active = value.x > 0.5f;
            if (transform->GetSceneObject().ActiveSelf() != active) transform->GetSceneObject().SetActive(active);
            break;
        }
        case AnimatedProperty::Float: break;
        }
    }
}

}  // namespace engine
