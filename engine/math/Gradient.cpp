/*
 * Evaluates a gradient from two separate key lists and reads one from JSON. Both lists go through
 * the same blend, whose binary search needs them sorted by time; reading therefore checks the
 * order of the times, and the constructor asserts it again. Evaluation takes red, green and blue
 * from the colour keys and alpha from the alpha keys, so the two lists may differ in length and
 * times.
 */
#include "engine/math/Gradient.h"

#include "engine/math/Mathf.h"
#include "engine/reflect/Serializer.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {

// Blends the channel read by `get` between the keys around `time`.
template <typename Key, typename Get>
auto Blend(const std::vector<Key>& keys, float time, Get get) {
    // The list must not be empty, which Evaluate checks before calling. These two exits also cover
    // a single key, and leave the search below with times strictly between the ends, where a key
    // exists on both sides.
    if (time <= keys.front().time) return get(keys.front());
    if (time >= keys.back().time) return get(keys.back());
    // Finds the first key later than `time`, so among keys sharing a time the last one becomes k0.
    // With keys at 0, 0.5, 0.5 and 1, time 0.5 returns the second 0.5 key exactly, while times
    // just below blend towards the first: a hard step.
    auto right = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& key) { return t < key.time; });
    const Key& k0 = *(right - 1);
    const Key& k1 = *right;
    float span = k1.time - k0.time;
    float t = span > 0 ? (time - k0.time) / span : 1.0f;
    return get(k0) * (1.0f - t) + get(k1) * t;
}

template <typename Key> bool InOrder(const std::vector<Key>& keys) {
    return std::is_sorted(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// [time, x] pairs: the time is checked for range and order; `readRest` reads x.
template <typename ReadRest>
void ReadKeys(const Json& list, LoadContext& context, std::string_view expected, ReadRest readRest) {
    context.Expect(list, Json::value_t::array, expected);
    float previous = 0.0f;
    for (size_t i = 0; i < list.size(); ++i) {
        auto item = context.Index(i);
        if (!list[i].is_array() || list[i].size() != 2) context.FailType(list[i], "a key [time, value]");
        float time;
        {
            // The block destroys `first` before `second` is created, so the scopes for the two
            // entries do not overlap, while `item` stays alive around both.
            auto first = context.Index(0);
            time = detail::ReadFloat(list[i][0], context);
        }
        if (time < 0.0f || time > 1.0f) context.Fail("key time must lie between 0 and 1");
        // Equal times pass, since a repeated time is how a hard step is written.
        if (i > 0 && time < previous) context.Fail("key times must not decrease");
        previous = time;
        auto second = context.Index(1);
        readRest(time, list[i][1]);
    }
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys)
    : _colorKeys(std::move(colorKeys)), _alphaKeys(std::move(alphaKeys)) {
    assert(InOrder(_colorKeys) && InOrder(_alphaKeys));
}

Color Gradient::Evaluate(float time) const {
    time = Mathf::Clamp01(time);
    Color color = Color::White();
    if (!_colorKeys.empty()) {
        auto rgb = [](const GradientColorKey& key) { return Color(key.color.r, key.color.g, key.color.b, 0); };
        color = Blend(_colorKeys, time, rgb);
    }
    // Overwrites whatever alpha the colour branch left, so the zero set by `rgb` does not reach
    // the caller.
    color.a = _alphaKeys.empty() ? 1.0f : Blend(_alphaKeys, time, [](const GradientAlphaKey& key) { return key.alpha; });
    return color;
}

void Serializer<Gradient, void>::Read(const Json& value, Gradient& field, LoadContext& context) {
    std::vector<GradientColorKey> colors;
    std::vector<GradientAlphaKey> alphas;
    // Shared by both JSON forms. It keeps the colour's alpha because the shorthand copies it into
    // alpha keys afterwards; in the object form Evaluate ignores it.
    auto readColor = [&](float time, const Json& entry) {
        Color color;
        Serializer<Color>::Read(entry, color, context);
        colors.push_back({time, color});
    };
    if (value.is_array()) {
        // Shorthand: the colours' own alpha channels become alpha keys at the same times.
        ReadKeys(value, context, "a gradient: [[time, colour], ...]", readColor);
        for (const GradientColorKey& key : colors) alphas.push_back({key.time, key.color.a});
    } else {
        context.Expect(value, Json::value_t::object, "a gradient: [[time, colour], ...] or {\"colorKeys\": [...], \"alphaKeys\": [...]}");
        for (auto it = value.begin(); it != value.end(); ++it)
            if (it.key() != "colorKeys" && it.key() != "alphaKeys")
                context.Fail("unknown key '" + it.key() + "' in a gradient (expected \"colorKeys\" and \"alphaKeys\")");
        // Either key may be absent. Its list then stays empty, which Evaluate treats as white or
        // opaque, so {} reads as the default gradient.
        if (value.contains("colorKeys")) {
            auto scope = context.Key("colorKeys");
            ReadKeys(value["colorKeys"], context, "an array of [time, colour]", readColor);
        }
        if (value.contains("alphaKeys")) {
            auto scope = context.Key("alphaKeys");
            ReadKeys(value["alphaKeys"], context, "an array of [time, alpha]", [&](float time, const Json& entry) {
                alphas.push_back({time, detail::ReadFloat(entry, context)});
            });
        }
    }
    // Replaces the field whole instead of merging: keys it held before are gone even when the JSON
    // leaves a list out.
    field = Gradient(std::move(colors), std::move(alphas));
}

}  // namespace engine
