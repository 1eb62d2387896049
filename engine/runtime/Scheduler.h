#pragma once
// Timed work of the frame: named delayed and repeating calls (Invoke), closure calls that
// belong to a component (CallAfter), routines, and delayed destruction.
#include "engine/runtime/Routine.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Clock;
class Component;
class SceneObject;
class TypeRegistry;

class Scheduler {
public:
    Scheduler(Clock& clock, const TypeRegistry& types);

    void Invoke(Component& target, std::string_view method, float delay, float repeatRate);
    void CancelInvoke(const Component& target, std::string_view method);  // empty name: all
    bool IsInvoking(const Component& target, std::string_view method) const;

    void CallAfter(Component& owner, float delay, std::function<void()> action);

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Component& owner);

    /// The object was deactivated: its components' routines stop and their closure calls drop.
    void ObjectDeactivated(const SceneObject& object);
    /// The component is going away: everything it scheduled is dropped.
    void ComponentRemoved(const Component& component);

    void DestroyLater(Object& object, float delay);

    /// Frame step 4, after Update: due delayed calls, then routines.
    void RunDueCalls();
    void ResumeRoutines();
    /// Delayed destructions that are due are handed to `destroy`.
    void RunDueDestroys(const std::function<void(Object&)>& destroy);

    size_t PendingCallCount() const { return _named.size() + _closures.size(); }
    size_t RoutineCount() const { return _routines.size(); }

private:
    struct NamedCall {
        Ref<Component> target;
        std::string method;
        double due;
        float repeatRate;  // < 0: once
        uint64_t order;
        bool cancelled = false;
    };
    struct ClosureCall {
        Ref<Component> owner;
        double due;
        std::function<void()> action;
        uint64_t order;
        bool cancelled = false;
    };
    struct RoutineEntry {
        uint64_t id;
        Ref<Component> owner;
        Routine routine;
        bool running = false;
        bool stopped = false;
        int64_t suspendedFrame = 0;
    };
    struct TimedDestroy {
        ObjectHandle object;
        double due;
    };
    struct DueCall {
        double due;
        uint64_t order;
        bool named;
        size_t index;
    };

    bool IsReady(const RoutineEntry& entry) const;
    void Step(RoutineEntry& entry);
    /// Takes the routines `ended` picks out of the list, keeping their entries for later starts.
    template <typename Ended> void Retire(Ended ended);
    void CallNamed(Component& target, const std::string& method);

    Clock& _clock;
    const TypeRegistry& _types;
    std::vector<NamedCall> _named;
    std::vector<ClosureCall> _closures;
    std::vector<std::unique_ptr<RoutineEntry>> _routines;
    std::vector<std::unique_ptr<RoutineEntry>> _spareRoutines;  // ended, kept for the next start
    std::vector<TimedDestroy> _destroys;
    // RunDueCalls' buffers, kept so that a frame's calls allocate nothing.
    std::vector<DueCall> _due;
    std::vector<ObjectHandle> _dueDestroys;
    std::string _calling;
    uint64_t _nextOrder = 1;
    uint64_t _nextRoutineId = 1;
};

}  // namespace engine
