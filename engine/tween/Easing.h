#pragma once
// The easing functions of tweens: how a tween's progress (0 to 1) follows its time (0 to 1).
// Ease values are written by name in files ("OutQuad"); tweens ease with OutQuad unless told
// otherwise.
namespace engine {

class TypeRegistry;

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

class Easing {
public:
    /// Progress at time t in [0, 1]: 0 at 0 and 1 at 1 for every ease; Back and Elastic pass
    /// beyond [0, 1] on the way.
    static float Evaluate(Ease ease, float t);
    /// Registers the value names of Ease for files.
    static void Register(TypeRegistry& types);
};

}  // namespace engine
