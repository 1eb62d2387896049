#pragma once
// A delayed call on behalf of a component.
#include <functional>

namespace engine {
class Component;
}

namespace game {

class ComponentExtensions {
public:
    /// Calls `theDelegate` once after `time` seconds of game time. The call belongs to
    /// `component`: it is dropped if the component's object is deactivated or destroyed first,
    /// but not if only the component is disabled. There is no handle to cancel it.
    static void Invoke(engine::Component& component, std::function<void()> theDelegate, float time);
};

}  // namespace game
