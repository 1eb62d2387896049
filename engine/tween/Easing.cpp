/*
 * Computes easing curves from one formula per family, each written in its Out form. Evaluate picks
 * the family and direction, and the In and InOut helpers derive the other two directions by
 * mirroring and halving the Out curve. Nothing is stored between calls. Register ties each Ease
 * value to the name used for it in files.
 */
#include "engine/tween/Easing.h"

#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"

#include <cmath>

namespace engine {

namespace {

// With this value the Back curve peaks at about 1.1, near x = 0.58, before settling at 1.
constexpr float BackOvershoot = 1.70158f;
constexpr float HalfPi = Mathf::PI / 2.0f;

// Four parabolas of equal steepness, meeting at height 1 where t is 1/d, 2/d and 2.5/d. Each later
// branch shifts t to the middle of its arc and lifts the result to that arc's lowest point. At t =
// 0.5 the second branch gives 7.5625 * 0.04545² + 0.75, about 0.766.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float OutElastic(float t) {
    // The decaying sine has not quite died out at t = 1, where the formula would give about
    // 1.0005, so both ends are returned exactly.
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    constexpr float period = 0.3f;
    // Shifting by a quarter period starts the sine at -1, which makes the curve leave from 0. The
    // first peak is near t = 0.15, at about 1.35.
    return std::pow(2.0f, -10.0f * t) * std::sin((t - period / 4.0f) * (2.0f * Mathf::PI) / period) + 1.0f;
}

// In and InOut forms from an Out form: In(t) = 1 - Out(1 - t).
template <typename Out> float In(Out out, float t) { return 1.0f - out(1.0f - t); }
// The first half plays In at double speed and half height, the second half plays Out above 0.5.
// For quad, t = 0.25 gives 0.125 and t = 0.75 gives 0.875, and both halves meet at 0.5.
template <typename Out> float InOut(Out out, float t) {
    return t < 0.5f ? In(out, 2.0f * t) * 0.5f : out(2.0f * t - 1.0f) * 0.5f + 0.5f;
}

// Computes 1 - (1 - t)^power by repeated multiplication: t = 0.5 with power 3 gives 0.875.
float OutPower(float t, int power) {
    float rest = 1.0f;
    for (int i = 0; i < power; ++i) rest *= 1.0f - t;
    return 1.0f - rest;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    // These lambdas are all Out forms, as In and InOut expect; passing an In form to them would
    // swap the directions.
    auto quad = [](float x) { return OutPower(x, 2); };
    auto cubic = [](float x) { return OutPower(x, 3); };
    auto quart = [](float x) { return OutPower(x, 4); };
    auto quint = [](float x) { return OutPower(x, 5); };
    auto sine = [](float x) { return std::sin(x * HalfPi); };
    // Without the test, x = 1 would give 1 - 2^-10, about 0.999, and the tween would stop just
    // short of its end value.
    auto expo = [](float x) { return x >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * x); };
    // Max keeps the root's argument from going negative when x is below 0 or rounding takes it
    // slightly under.
    auto circ = [](float x) { return std::sqrt(Mathf::Max(0.0f, 1.0f - (x - 1.0f) * (x - 1.0f))); };
    auto back = [](float x) {
        float y = x - 1.0f;
        return 1.0f + y * y * ((BackOvershoot + 1.0f) * y + BackOvershoot);
    };
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return In(sine, t);
        case Ease::OutSine: return sine(t);
        case Ease::InOutSine: return InOut(sine, t);
        case Ease::InQuad: return In(quad, t);
        case Ease::OutQuad: return quad(t);
        case Ease::InOutQuad: return InOut(quad, t);
        case Ease::InCubic: return In(cubic, t);
        case Ease::OutCubic: return cubic(t);
        case Ease::InOutCubic: return InOut(cubic, t);
        case Ease::InQuart: return In(quart, t);
        case Ease::OutQuart: return quart(t);
        case Ease::InOutQuart: return InOut(quart, t);
        case Ease::InQuint: return In(quint, t);
        case Ease::OutQuint: return quint(t);
        case Ease::InOutQuint: return InOut(quint, t);
        case Ease::InExpo: return t <= 0.0f ? 0.0f : In(expo, t);
        case Ease::OutExpo: return expo(t);
        case Ease::InOutExpo: return t <= 0.0f ? 0.0f : InOut(expo, t);
        case Ease::InCirc: return In(circ, t);
        case Ease::OutCirc: return circ(t);
        case Ease::InOutCirc: return InOut(circ, t);
        case Ease::InBack: return In(back, t);
        case Ease::OutBack: return back(t);
        case Ease::InOutBack: return InOut(back, t);
        case Ease::InElastic: return In(OutElastic, t);
        case Ease::OutElastic: return OutElastic(t);
        case Ease::InOutElastic: return InOut(OutElastic, t);
        case Ease::InBounce: return In(OutBounce, t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return InOut(OutBounce, t);
    }
    // Reached only by a value that is none of the enumerators, such as one cast from an integer;
    // it eases linearly.
    return t;
}

// Files refer to these strings, so changing one breaks the files that use it. A new Ease value
// needs an entry here as well as a case in Evaluate.
void Easing::Register(TypeRegistry& types) {
    types.Enum<Ease>("Ease", {{"Linear", Ease::Linear},         {"InSine", Ease::InSine},
                              {"OutSine", Ease::OutSine},       {"InOutSine", Ease::InOutSine},
                              {"InQuad", Ease::InQuad},         {"OutQuad", Ease::OutQuad},
                              {"InOutQuad", Ease::InOutQuad},   {"InCubic", Ease::InCubic},
                              {"OutCubic", Ease::OutCubic},     {"InOutCubic", Ease::InOutCubic},
                              {"InQuart", Ease::InQuart},       {"OutQuart", Ease::OutQuart},
                              {"InOutQuart", Ease::InOutQuart}, {"InQuint", Ease::InQuint},
                              {"OutQuint", Ease::OutQuint},     {"InOutQuint", Ease::InOutQuint},
                              {"InExpo", Ease::InExpo},         {"OutExpo", Ease::OutExpo},
                              {"InOutExpo", Ease::InOutExpo},   {"InCirc", Ease::InCirc},
                              {"OutCirc", Ease::OutCirc},       {"InOutCirc", Ease::InOutCirc},
                              {"InBack", Ease::InBack},         {"OutBack", Ease::OutBack},
                              {"InOutBack", Ease::InOutBack},   {"InElastic", Ease::InElastic},
                              {"OutElastic", Ease::OutElastic}, {"InOutElastic", Ease::InOutElastic},
                              {"InBounce", Ease::InBounce},     {"OutBounce", Ease::OutBounce},
                              {"InOutBounce", Ease::InOutBounce}});
}

}  // namespace engine
