#pragma once
// A colour gradient over [0, 1]: colour keys and alpha keys, each blended linearly between
// neighbouring keys and held before the first and after the last.
#include "engine/math/Color.h"

#include <nlohmann/json_fwd.hpp>

#include <vector>

namespace engine {

struct GradientColorKey {
    float time = 0.0f;
    Color color;  // its alpha is not used: alpha comes from the alpha keys
};

struct GradientAlphaKey {
    float time = 0.0f;
    float alpha = 1.0f;
};

class Gradient {
public:
    /// Opaque white everywhere.
    Gradient() = default;
    /// Keys in time order (times in [0, 1], not decreasing). No colour keys: white; no alpha
    /// keys: opaque.
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    /// The colour at `time`, clamped to [0, 1].
    Color Evaluate(float time) const;

    const std::vector<GradientColorKey>& ColorKeys() const { return _colorKeys; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return _alphaKeys; }

private:
    std::vector<GradientColorKey> _colorKeys;
    std::vector<GradientAlphaKey> _alphaKeys;
};

// Read from JSON: see docs/authoring.md, "Curves, gradients and paths".
template <typename T, typename Enable> struct Serializer;
class LoadContext;
class RemapTable;

template <>
struct Serializer<Gradient, void> {
    static void Read(const nlohmann::json& value, Gradient& field, LoadContext& context);
    static void Remap(Gradient&, const RemapTable&) {}
};

}  // namespace engine
