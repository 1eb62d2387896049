/*
 * Advances the registered animators by one shared frame time; a removal during the walk only
 * blanks its slot, so indices hold until the nulls are erased afterwards.
 */
#include "engine/anim/AnimatorSystem.h"

#include "engine/anim/Animator.h"
#include "engine/runtime/Time.h"

#include <algorithm>

namespace engine {

void AnimatorSystem::Add(Animator& animator) { _animators.push_back(&animator); }

void AnimatorSystem::CountAnimator(int change) {
    // A change of -1 wraps to the largest size_t, and the unsigned addition wraps back: 5 becomes
    // 4.
    _made += static_cast<size_t>(change);
    // At least doubling keeps repeated growth cheap.
    if (_animators.capacity() < _made) _animators.reserve(std::max(_made, _animators.capacity() * 2));
}

void AnimatorSystem::Remove(Animator& animator) {
    auto found = std::find(_animators.begin(), _animators.end(), &animator);
    if (found == _animators.end()) return;
    if (_walking) *found = nullptr;
    else _animators.erase(found);
}

void AnimatorSystem::Animate() {
    float deltaTime = Time::DeltaTime();
    _walking = true;
    // Animators enabled during the walk (an active-flag track switching an object on) start next frame.
    for (size_t i = 0, count = _animators.size(); i < count; ++i)
        if (Animator* animator = _animators[i]) animator->Advance(deltaTime);
    _walking = false;
    std::erase(_animators, nullptr);
}

}  // namespace engine
