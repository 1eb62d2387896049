/*
 * Builds an animator controller from parsed JSON and turns the names in it into indexes, which the
 * animator then uses during play. The sections are read in the order parameters, clips, states,
 * transitions, because states look up clips and transitions look up states and parameters. Each
 * helper refuses unknown keys, reads its fields, and opens Key and Index scopes on the context, so
 * that a failure is reported at its place in the file. The code after a check counts on Fail not
 * returning. The Find functions serve both the loading and the animator's calls by name.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/reflect/Serializer.h"

#include <algorithm>
#include <initializer_list>

namespace engine {
namespace {

// As the "from" of a transition it selects the list for any state, so Read refuses it as a state's
// name.
constexpr std::string_view AnyState = "*";

// A misspelt optional key, such as "sped" for "speed", fails the load here instead of quietly
// leaving the default. This also checks that the value is an object, which the reads that follow
// rely on.
void AllowKeys(const Json& object, LoadContext& context, std::initializer_list<std::string_view> keys, std::string_view owner) {
    context.Expect(object, Json::value_t::object, "an object");
    for (const auto& [key, value] : object.items()) {
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
        auto scope = context.Key(key);
        context.Fail("unknown key '" + key + "' of " + std::string(owner));
    }
}

// The fallback stands in only for an absent key. A key that is present goes to the serializer
// whatever it holds, so a null is not treated as absent.
template <typename T> T Optional(const Json& object, std::string_view key, LoadContext& context, T fallback) {
    auto found = object.find(key);
    if (found == object.end()) return fallback;
    auto scope = context.Key(key);
    T value = fallback;
    Serializer<T>::Read(*found, value, context);
    return value;
}

template <typename T> T Required(const Json& object, std::string_view key, LoadContext& context) {
    if (!object.contains(key)) context.Fail("missing key '" + std::string(key) + "'");
    // The key is known to exist by now, so T{} is just the value the serializer starts from.
    return Optional<T>(object, key, context, T{});
}

std::string RequiredName(const Json& object, LoadContext& context) {
    std::string name = Required<std::string>(object, "name", context);
    // An empty state name would look the same as the answer CurrentStateName gives without a
    // controller.
    if (name.empty()) {
        auto scope = context.Key("name");
        context.Fail("the name is empty");
    }
    return name;
}

// The result refers into the object passed in and must not outlive it. The scope opened here ends
// on return, so callers open their own before they read the items.
const Json& RequiredArray(const Json& object, std::string_view key, LoadContext& context) {
    if (!object.contains(key)) context.Fail("missing key '" + std::string(key) + "'");
    const Json& array = object.at(key);
    auto scope = context.Key(key);
    context.Expect(array, Json::value_t::array, "an array");
    return array;
}

AnimatedProperty ReadProperty(const Json& track, LoadContext& context) {
    // Names must match exactly, case included. The failure message repeats this list, so a new
    // property has to be added to both.
    static const std::pair<std::string_view, AnimatedProperty> names[] = {
        {"LocalPosition", AnimatedProperty::LocalPosition}, {"LocalRotation", AnimatedProperty::LocalRotation},
        {"LocalScale", AnimatedProperty::LocalScale},       {"Active", AnimatedProperty::Active},
        {"Float", AnimatedProperty::Float}};
    std::string name = Required<std::string>(track, "property", context);
    for (const auto& [known, property] : names)
        if (known == name) return property;
    auto scope = context.Key("property");
    context.Fail("unknown property '" + name + "' (LocalPosition, LocalRotation, LocalScale, Active or Float)");
}

// All kinds of value are packed into a Vector3 so that Evaluate can treat every track alike: true
// becomes (1, 0, 0) and a float of 0.25 becomes (0.25, 0, 0). Positions, Euler angles and scales
// use all three parts.
Vector3 ReadKeyValue(const Json& value, AnimatedProperty property, LoadContext& context) {
    switch (property) {
    case AnimatedProperty::Active: {
        bool active = false;
        Serializer<bool>::Read(value, active, context);
        return {active ? 1.0f : 0.0f, 0, 0};
    }
    case AnimatedProperty::Float: {
        float number = 0;
        Serializer<float>::Read(value, number, context);
        return {number, 0, 0};
    }
    default: {
        Vector3 vector;
        Serializer<Vector3>::Read(value, vector, context);
        return vector;
    }
    }
}

AnimationTrack ReadTrack(const Json& json, LoadContext& context, std::vector<std::string>& floatNames) {
    AllowKeys(json, context, {"path", "property", "name", "keys"}, "a track");
    AnimationTrack track;
    track.path = Optional<std::string>(json, "path", context, "");
    track.property = ReadProperty(json, context);
    if (track.property == AnimatedProperty::Float) {
        track.floatName = RequiredName(json, context);
        // The list of names is shared by all clips, so tracks with the same name share one slot,
        // and a blend between two clips can start from the value the first one left.
        auto known = std::find(floatNames.begin(), floatNames.end(), track.floatName);
        // For a new name the search ends at end(), and the distance is the index that the
        // push_back gives it: with one name known, the second gets 1. It is taken first because
        // push_back may invalidate the iterator.
        track.floatIndex = static_cast<int>(known - floatNames.begin());
        if (known == floatNames.end()) floatNames.push_back(track.floatName);
    } else if (json.contains("name")) {
        auto scope = context.Key("name");
        context.Fail("only Float tracks have a name");
    }
    const Json& keys = RequiredArray(json, "keys", context);
    auto keysScope = context.Key("keys");
    // Evaluate reads the first key and ReadClip the last one without testing for an empty list.
    if (keys.empty()) context.Fail("a track needs at least one key");
    for (size_t i = 0; i < keys.size(); ++i) {
        auto scope = context.Index(i);
        if (!keys[i].is_array() || keys[i].size() != 2) context.FailType(keys[i], "a key [time, value]");
        AnimationKey key;
        {
            auto timeScope = context.Index(0);
            Serializer<float>::Read(keys[i][0], key.time, context);
            if (key.time < 0) context.Fail("a key's time is negative");
            // The binary search in Evaluate needs sorted times. Equal times are allowed and make a
            // jump: with keys of 0 and then 5 at 1 s, the value runs towards 0 before that moment
            // and is 5 from it on.
            if (!track.keys.empty() && key.time < track.keys.back().time) context.Fail("keys are not in time order");
        }
        auto valueScope = context.Index(1);
        key.value = ReadKeyValue(keys[i][1], track.property, context);
        track.keys.push_back(key);
    }
    return track;
}

AnimationClip ReadClip(const std::string& name, const Json& json, LoadContext& context, std::vector<std::string>& floatNames) {
    AllowKeys(json, context, {"length", "tracks"}, "a clip");
    AnimationClip clip;
    clip.name = name;
    const Json& tracks = RequiredArray(json, "tracks", context);
    {
        // The block ends the "tracks" scope, so that a bad length is not reported as lying inside
        // the tracks.
        auto scope = context.Key("tracks");
        for (size_t i = 0; i < tracks.size(); ++i) {
            auto item = context.Index(i);
            clip.tracks.push_back(ReadTrack(tracks[i], context, floatNames));
            clip.length = std::max(clip.length, clip.tracks.back().keys.back().time);
        }
    }
    // Tracks that end at 0.5 and 1.2 give a length of 1.2. A length in the file replaces it even
    // when shorter: with 1.0, the clip stops or loops before the key at 1.2 is reached.
    clip.length = Optional<float>(json, "length", context, clip.length);
    if (clip.length < 0) {
        auto scope = context.Key("length");
        context.Fail("the length is negative");
    }
    return clip;
}

AnimatorParameter ReadParameter(const Json& json, LoadContext& context) {
    AllowKeys(json, context, {"name", "type", "default"}, "a parameter");
    AnimatorParameter parameter;
    parameter.name = RequiredName(json, context);
    std::string type = Required<std::string>(json, "type", context);
    // Only Bool is assigned; "Trigger" keeps the type a new parameter starts with, and other words
    // fail.
    if (type == "Bool") parameter.type = AnimatorParameterType::Bool;
    else if (type != "Trigger") {
        auto scope = context.Key("type");
        context.Fail("unknown parameter type '" + type + "' (Trigger or Bool)");
    }
    if (json.contains("default") && parameter.type == AnimatorParameterType::Trigger) {
        auto scope = context.Key("default");
        context.Fail("a trigger has no default");
    }
    // A trigger with a default has failed above, so a trigger always starts unset.
    parameter.defaultValue = Optional<bool>(json, "default", context, false);
    return parameter;
}

}  // namespace

std::unique_ptr<AnimatorController> AnimatorController::Read(const Json& json, LoadContext& context) {
    AllowKeys(json, context, {"parameters", "clips", "states", "defaultState", "transitions"}, "an animator controller");
    auto controller = std::make_unique<AnimatorController>();
    AnimatorController& c = *controller;

    if (json.contains("parameters")) {
        const Json& parameters = RequiredArray(json, "parameters", context);
        auto scope = context.Key("parameters");
        for (size_t i = 0; i < parameters.size(); ++i) {
            auto item = context.Index(i);
            AnimatorParameter parameter = ReadParameter(parameters[i], context);
            // FindParameter returns the first match, so a second parameter of the same name could
            // not be reached.
            if (c.FindParameter(parameter.name) >= 0) context.Fail("a second parameter named '" + parameter.name + "'");
            c._parameters.push_back(std::move(parameter));
        }
    }

    if (json.contains("clips")) {
        auto scope = context.Key("clips");
        const Json& clips = json.at("clips");
        context.Expect(clips, Json::value_t::object, "an object of clips by name");
        // Clips are keyed by name in a JSON object, which holds each key once, so they need no
        // check for duplicates.
        for (const auto& [name, clip] : clips.items()) {
            auto item = context.Key(name);
            c._clips.push_back(ReadClip(name, clip, context, c._floatNames));
        }
    }

    const Json& states = RequiredArray(json, "states", context);
    {
        auto scope = context.Key("states");
        // The animator indexes the states with its current state without testing for an empty
        // list, and the default below is index 0.
        if (states.empty()) context.Fail("a controller needs at least one state");
        for (size_t i = 0; i < states.size(); ++i) {
            auto item = context.Index(i);
            AllowKeys(states[i], context, {"name", "clip", "speed", "loop"}, "a state");
            AnimatorState state;
            state.name = RequiredName(states[i], context);
            if (state.name == AnyState) {
                auto nameScope = context.Key("name");
                context.Fail("'*' stands for any state and cannot name one");
            }
            if (c.FindState(state.name) >= 0) context.Fail("a second state named '" + state.name + "'");
            if (states[i].contains("clip")) {
                std::string clip = Required<std::string>(states[i], "clip", context);
                auto found = std::find_if(c._clips.begin(), c._clips.end(), [&](const AnimationClip& known) { return known.name == clip; });
                // Opened only after Required has returned, because that opens a scope for the same
                // key itself. An earlier one would put the key into the reported place twice.
                auto clipScope = context.Key("clip");
                if (found == c._clips.end()) context.Fail("no clip named '" + clip + "'");
                // An index is enough, since the list of clips is complete by now and does not
                // change afterwards.
                state.clip = static_cast<int>(found - c._clips.begin());
            }
            state.speed = Optional<float>(states[i], "speed", context, 1.0f);
            state.loop = Optional<bool>(states[i], "loop", context, false);
            c._states.push_back(std::move(state));
        }
    }

    // Without a "defaultState" the first state in the file is the one to start in.
    c._defaultState = 0;
    if (json.contains("defaultState")) {
        std::string name = Required<std::string>(json, "defaultState", context);
        auto scope = context.Key("defaultState");
        c._defaultState = c.FindState(name);
        if (c._defaultState < 0) context.Fail("no state named '" + name + "'");
    }

    if (json.contains("transitions")) {
        const Json& transitions = RequiredArray(json, "transitions", context);
        auto scope = context.Key("transitions");
        for (size_t i = 0; i < transitions.size(); ++i) {
            auto item = context.Index(i);
            const Json& t = transitions[i];
            AllowKeys(t, context, {"from", "to", "conditions", "exitTime", "duration", "canTransitionToSelf"}, "a transition");
            // A result of -1 can only mean any state, and only for "from": unknown names fail, and
            // "*" as "to" is looked up like other names and fails too, as no state can be called
            // that.
            auto stateIndex = [&](std::string_view key) {
                std::string name = Required<std::string>(t, key, context);
                if (key == "from" && name == AnyState) return -1;
                int index = c.FindState(name);
                auto keyScope = context.Key(key);
                if (index < 0) context.Fail("no state named '" + name + "'");
                return index;
            };
            int from = stateIndex("from");
            AnimatorTransition transition;
            transition.to = stateIndex("to");
            if (t.contains("conditions")) {
                const Json& conditions = RequiredArray(t, "conditions", context);
                auto conditionsScope = context.Key("conditions");
                for (size_t k = 0; k < conditions.size(); ++k) {
                    auto conditionScope = context.Index(k);
                    AllowKeys(conditions[k], context, {"parameter", "value"}, "a condition");
                    std::string name = Required<std::string>(conditions[k], "parameter", context);
                    AnimatorCondition condition;
                    condition.parameter = c.FindParameter(name);
                    if (condition.parameter < 0) {
                        auto keyScope = context.Key("parameter");
                        context.Fail("no parameter named '" + name + "'");
                    }
                    // A condition that gives only the parameter's name asks for it to be true,
                    // which is also the only form a trigger may have.
                    condition.value = Optional<bool>(conditions[k], "value", context, true);
                    if (!condition.value && c._parameters[static_cast<size_t>(condition.parameter)].type == AnimatorParameterType::Trigger) {
                        auto keyScope = context.Key("value");
                        context.Fail("a trigger condition holds only when the trigger is set");
                    }
                    transition.conditions.push_back(condition);
                }
            }
            // The key's presence turns the exit time on, so an exit time of 0 counts as well.
            // Without the key, the fallback of 1 on the next line is stored but not consulted.
            transition.hasExitTime = t.contains("exitTime");
            transition.exitTime = Optional<float>(t, "exitTime", context, 1.0f);
            transition.duration = Optional<float>(t, "duration", context, 0.0f);
            if (transition.duration < 0) {
                auto keyScope = context.Key("duration");
                context.Fail("the duration is negative");
            }
            // The animator tests this flag only for transitions from any state. A state can still
            // lead to itself by being named as both "from" and "to".
            if (t.contains("canTransitionToSelf") && from >= 0) {
                auto keyScope = context.Key("canTransitionToSelf");
                context.Fail("only transitions from any state (\"*\") can transition to self");
            }
            transition.canTransitionToSelf = Optional<bool>(t, "canTransitionToSelf", context, false);
            // Such a transition would be taken at the first chance, since an empty list of
            // conditions holds and a missing exit time counts as reached.
            if (transition.conditions.empty() && !transition.hasExitTime)
                context.Fail("a transition needs conditions or an exit time");
            // Both lists keep the order of the file, which decides between transitions that hold
            // in the same frame.
            if (from < 0) c._anyState.push_back(std::move(transition));
            else c._states[static_cast<size_t>(from)].transitions.push_back(std::move(transition));
        }
    }
    return controller;
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < _parameters.size(); ++i)
        if (_parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// The index found is the slot ReadTrack handed out, and the animator uses it for its own array of
// float values.
int AnimatorController::FindFloat(std::string_view name) const {
    for (size_t i = 0; i < _floatNames.size(); ++i)
        if (_floatNames[i] == name) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
