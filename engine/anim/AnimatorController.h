#pragma once
// An animator controller asset (animations/<Name>.controller.json): trigger and bool
// parameters, states that each play a clip, transitions between them, and the clips. The file
// format is described in docs/authoring.md; every fault names the file and the JSON path.
#include "engine/anim/AnimationClip.h"
#include "engine/assets/Asset.h"
#include "engine/reflect/LoadContext.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Trigger, Bool };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    bool defaultValue = false;
};

/// Holds when the parameter has `value` (a trigger: when it is set).
struct AnimatorCondition {
    int parameter = -1;
    bool value = true;
};

struct AnimatorTransition {
    int to = -1;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of the source state
    float duration = 0;  // seconds of cross-fade from the pose at the transition's start
    bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorState {
    std::string name;
    int clip = -1;  // none: the state holds the pose
    float speed = 1;
    bool loop = false;
    std::vector<AnimatorTransition> transitions;  // checked in file order
};

class AnimatorController : public Asset {
public:
    /// Reads a controller file's JSON; throws AssetError with the JSON path of a fault.
    static std::unique_ptr<AnimatorController> Read(const Json& json, LoadContext& context);

    const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
    const std::vector<AnimatorState>& States() const { return _states; }
    /// Transitions from any state, checked before those of the current state.
    const std::vector<AnimatorTransition>& AnyStateTransitions() const { return _anyState; }
    const std::vector<AnimationClip>& Clips() const { return _clips; }
    /// Names of the float properties the clips animate, by slot.
    const std::vector<std::string>& FloatNames() const { return _floatNames; }
    int DefaultState() const { return _defaultState; }

    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    int FindFloat(std::string_view name) const;

private:
    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorState> _states;
    std::vector<AnimatorTransition> _anyState;
    std::vector<AnimationClip> _clips;
    std::vector<std::string> _floatNames;
    int _defaultState = -1;
};

}  // namespace engine
