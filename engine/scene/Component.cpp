/*
 * Connects a component to its surroundings: transform and tag queries go to the owning object,
 * timed calls and routines to the current engine's scheduler, and enabled changes to its
 * lifecycle. The scheduler receives this component with nearly all requests, which ties the work
 * to its lifetime.
 */
#include "engine/scene/Component.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return _owner->GetTransform(); }

const std::string& Component::Tag() const { return _owner->Tag(); }

bool Component::CompareTag(std::string_view tag) const { return _owner->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // The flag changes in any case, but the lifecycle hears of it only for an awoken component on
    // an active object that is no template. The owner is tested before it is used, as a component
    // has none until it is attached.
    if (_awoken && _owner && !_owner->IsTemplate() && _owner->ActiveInHierarchy())
        Engine::Current().GetLifecycle().EnabledChanged(*this, enabled);
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _awoken && _owner && !_owner->IsTemplate() && _owner->ActiveInHierarchy();
}

void Component::Invoke(std::string_view method, float delay) {
    // A negative repeat rate marks the call as one that runs once.
    Engine::Current().GetScheduler().Invoke(*this, method, delay, -1.0f);
}

void Component::InvokeRepeating(std::string_view method, float delay, float repeatRate) {
    Engine::Current().GetScheduler().Invoke(*this, method, delay, repeatRate);
}

void Component::CancelInvoke() { Engine::Current().GetScheduler().CancelInvoke(*this, ""); }

void Component::CancelInvoke(std::string_view method) { Engine::Current().GetScheduler().CancelInvoke(*this, method); }

bool Component::IsInvoking(std::string_view method) const {
    return Engine::Current().GetScheduler().IsInvoking(*this, method);
}

void Component::CallAfter(float delay, std::function<void()> action) {
    Engine::Current().GetScheduler().CallAfter(*this, delay, std::move(action));
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return Engine::Current().GetScheduler().Start(*this, std::move(routine));
}

// Only the handle is passed on, so it picks the routine whichever component this is called on.
void Component::StopCoroutine(const RoutineHandle& handle) { Engine::Current().GetScheduler().Stop(handle); }

void Component::StopAllCoroutines() { Engine::Current().GetScheduler().StopAll(*this); }

const TypeInfo* Component::Type() const { return Engine::Current().Types().TypeOf(*this); }

}  // namespace engine
