#pragma once
// Advances every enabled animator once a frame, in the Animate step, by the scaled frame time.
#include "engine/runtime/EngineSystem.h"

#include <vector>

namespace engine {

class Animator;

class AnimatorSystem : public EngineSystem {
public:
    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Animate() override;

private:
    std::vector<Animator*> _animators;  // null: removed while the list was being walked
    bool _walking = false;
};

}  // namespace engine
