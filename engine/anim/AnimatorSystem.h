#pragma once
// Advances every enabled animator once a frame, in the Animate step, by the scaled frame time.
#include "engine/runtime/EngineSystem.h"

#include <cstddef>
#include <vector>

namespace engine {

class Animator;

class AnimatorSystem : public EngineSystem {
public:
    void Add(Animator& animator);
    void Remove(Animator& animator);
    /// An animator was made (1) or destroyed (-1): the list keeps room for all of them, so that
    /// switching one on during play never grows it.
    void CountAnimator(int change);
    void Animate() override;

private:
    std::vector<Animator*> _animators;  // null: removed while the list was being walked
    bool _walking = false;
    size_t _made = 0;
};

}  // namespace engine
