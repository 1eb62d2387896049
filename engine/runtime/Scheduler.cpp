/*
 * Runs the work that components put off: methods called by name, closures, coroutines and timed
 * destructions. Named calls and closures wait in two lists that RunDueCalls merges into one
 * ordered pass; a routine runs at once up to its first wait and is then polled by ResumeRoutines.
 * Code run from here may schedule, cancel or stop things in turn, so cancelling only flags a call,
 * and the call lists are purged after the pass. Owners are held as Refs and objects to destroy as
 * handles, and both are checked before use.
 */
#include "engine/runtime/Scheduler.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/RoutineFramePool.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>

namespace engine {
namespace {
// A repeating call that fell far behind (a long frame) catches up at most this often per frame.
constexpr int MaxCatchUpCalls = 100;
// Game time is a sum of frame times: 90 frames of 1/60 s read 1.4999999999999996 s. Times this
// close to a due time count as reaching it, so a 1.5 s delay ends on the 90th frame.
constexpr double TimeTolerance = 1e-6;
// Capacity of _calling, so that copying a method name of up to this many characters into it
// allocates nothing.
constexpr size_t MethodNameRoom = 64;
// Room made with the scheduler, so that a level's routines and timed destructions start and
// end without growing a list: more than a level has under way at once.
constexpr size_t RoutineRoom = 16;
constexpr size_t DestroyRoom = 64;
}  // namespace

Scheduler::Scheduler(Clock& clock, const TypeRegistry& types) : _clock(clock), _types(types) {
    _routines.reserve(RoutineRoom);
    _spareRoutines.reserve(RoutineRoom);
    for (size_t i = 0; i < RoutineRoom; ++i) _spareRoutines.push_back(std::make_unique<RoutineEntry>());
    _destroys.reserve(DestroyRoom);
    _dueDestroys.reserve(DestroyRoom);
    _calling.reserve(MethodNameRoom);
    // The scheduler comes with the engine: the routines' frame blocks are laid out now.
    RoutineFramePool::Shared();
}

void Scheduler::Invoke(Component& target, std::string_view method, float delay, float repeatRate) {
    const TypeInfo* type = _types.TypeOf(target);
    if (!type || !type->FindMethod(method)) {
        LogError("Trying to Invoke method: {}.{} couldn't be called.", type ? type->Name() : "Component", method);
        return;
    }
    // A negative delay counts as 0. The sign of repeatRate matters in RunDueCalls: a negative one
    // makes a single call.
    _named.push_back({Ref<Component>(&target), std::string(method), _clock.GameTime() + std::max(0.0f, delay), repeatRate,
                      _nextOrder++});
}

// An empty method name matches each named call of the target. Entries are flagged rather than
// erased because a method run by RunDueCalls may call this while that pass holds indices into the
// list.
void Scheduler::CancelInvoke(const Component& target, std::string_view method) {
    for (NamedCall& call : _named)
        if (call.target.Get() == &target && (method.empty() || call.method == method)) call.cancelled = true;
}

bool Scheduler::IsInvoking(const Component& target, std::string_view method) const {
    return std::any_of(_named.begin(), _named.end(), [&](const NamedCall& call) {
        return !call.cancelled && call.target.Get() == &target && (method.empty() || call.method == method);
    });
}

void Scheduler::CallAfter(Component& owner, float delay, std::function<void()> action) {
    _closures.push_back({Ref<Component>(&owner), _clock.GameTime() + std::max(0.0f, delay), std::move(action), _nextOrder++});
}

void Scheduler::CallNamed(Component& target, const std::string& method) {
    const TypeInfo* type = _types.TypeOf(target);
    if (const MethodInfo* info = type ? type->FindMethod(method) : nullptr) info->invoke(target, MethodArg{});
}

void Scheduler::RunDueCalls() {
    const double now = _clock.GameTime() + TimeTolerance;
    // Due calls run in the order of their due time, then of scheduling; calls scheduled while
    // these run wait for the next frame.
    std::vector<DueCall>& due = _due;
    due.clear();
    // Room for every call scheduled (made when the schedule itself grew), so that running the
    // calls allocates nothing.
    due.reserve(_named.capacity() + _closures.capacity());
    // The due time and order are copied into the item, so a repeating call that moves its own due
    // time on doesn't disturb the sorting. _nextOrder numbers both lists, which lets a tie between
    // a named call and a closure go to the one scheduled first.
    for (size_t i = 0; i < _named.size(); ++i)
        if (!_named[i].cancelled && _named[i].due <= now) due.push_back({_named[i].due, _named[i].order, true, i});
    for (size_t i = 0; i < _closures.size(); ++i)
        if (!_closures[i].cancelled && _closures[i].due <= now) due.push_back({_closures[i].due, _closures[i].order, false, i});
    std::sort(due.begin(), due.end(),
              [](const DueCall& a, const DueCall& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });

    for (const DueCall& item : due) {
        // A call due at 1.0 that repeats every 0.5 runs three times in a row when the time is 2.1
        // (for 1.0, 1.5 and 2.0) and is left due at 2.5. What exceeds the catch-up limit stays due
        // for the next pass.
        if (item.named) {
            // Looked up by index every time: the call may schedule more and move the list.
            for (int calls = 0; calls < MaxCatchUpCalls; ++calls) {
                NamedCall& call = _named[item.index];
                if (call.cancelled || call.due > now) break;
                Component* target = call.target.Get();
                if (!target) {
                    call.cancelled = true;
                    break;
                }
                // Settled before the method runs, so inside a single call IsInvoking no longer
                // counts it, and a CancelInvoke made by the method is seen at the top of the next
                // round.
                if (call.repeatRate < 0) call.cancelled = true;
                else call.due += std::max(call.repeatRate, 1e-4f);
                // Read now, because the reference may dangle once the method has scheduled
                // something.
                bool repeats = call.repeatRate > 0;
                _calling = call.method;  // the call may move the list
                CallNamed(*target, _calling);
                if (!repeats) break;
            }
        } else {
            ClosureCall& call = _closures[item.index];
            if (call.cancelled) continue;
            call.cancelled = true;
            if (!call.owner) continue;
            // Moved out first: the action may call CallAfter, which can reallocate _closures and
            // with it the stored function.
            std::function<void()> action = std::move(call.action);
            action();
        }
    }
    // Erased only now, since the items above refer to entries by index. Until here the lists may
    // grow at the end but never shift.
    std::erase_if(_named, [](const NamedCall& call) { return call.cancelled || !call.target; });
    std::erase_if(_closures, [](const ClosureCall& call) { return call.cancelled || !call.owner; });
}

// Takes out the routines for which `ended` holds and closes the gaps, keeping the others in order.
// Assigning an empty Routine destroys the coroutine frame, which goes back to the frame pool; the
// entry itself moves to the spares for Start to reuse.
template <typename Ended> void Scheduler::Retire(Ended ended) {
    size_t kept = 0;
    for (std::unique_ptr<RoutineEntry>& entry : _routines) {
        if (!ended(*entry)) {
            _routines[kept++] = std::move(entry);
            continue;
        }
        entry->routine = Routine();
        entry->owner = nullptr;
        _spareRoutines.push_back(std::move(entry));
    }
    _routines.resize(kept);
}

RoutineHandle Scheduler::Start(Component& owner, Routine routine) {
    if (!owner.Owner()->ActiveInHierarchy()) {
        LogError("Coroutine couldn't be started because the game object '{}' is inactive!", owner.Owner()->Name());
        return {};
    }
    if (!routine.Valid()) return {};
    std::unique_ptr<RoutineEntry> entry;
    if (_spareRoutines.empty()) {
        entry = std::make_unique<RoutineEntry>();
        // Both lists keep room for every entry, so retiring one never grows them.
        const size_t entries = _routines.size() + 1;
        // With room for 16 and 16 routines under way, the 17th makes room for 34 in both lists.
        if (_routines.capacity() < entries) _routines.reserve(entries * 2);
        if (_spareRoutines.capacity() < entries) _spareRoutines.reserve(entries * 2);
    } else {
        entry = std::move(_spareRoutines.back());
        _spareRoutines.pop_back();
        *entry = RoutineEntry{};
    }
    entry->id = _nextRoutineId++;
    entry->owner = &owner;
    entry->routine = std::move(routine);
    RoutineEntry& started = *entry;
    // Listed before its first step, so that a stop requested from inside the routine finds it. The
    // reference stays good if the list grows, as the entry lives behind its own pointer.
    _routines.push_back(std::move(entry));
    Step(started);
    if (started.routine.Done() || started.stopped) {
        uint64_t id = started.id;
        Retire([id](const RoutineEntry& e) { return e.id == id && !e.running; });
        return {};
    }
    return RoutineHandle(started.id);
}

void Scheduler::Step(RoutineEntry& entry) {
    entry.running = true;
    try {
        entry.routine.Resume();
    } catch (...) {
        // Retire's callers pass over running entries, so the flag must be cleared on this path
        // too. The entry stays listed as stopped until a later ResumeRoutines retires it.
        entry.running = false;
        entry.stopped = true;
        throw;
    }
    entry.running = false;
    entry.suspendedFrame = _clock.FrameCount();
    if (entry.routine.Done()) entry.stopped = true;
    // Covers a routine that was stopped during its own step: its frame could not be destroyed
    // while it ran, so that happens here.
    if (entry.stopped) entry.routine = Routine();
}

bool Scheduler::IsReady(const RoutineEntry& entry) const {
    // The stopped check must come before Wait(), which reads the promise of a frame that a stopped
    // entry may no longer have. A routine suspended in frame 10 is looked at again in frame 11 at
    // the earliest, even if its wait is already over.
    if (entry.stopped || !entry.owner || _clock.FrameCount() <= entry.suspendedFrame) return false;
    const RoutineWait& wait = entry.routine.Wait();
    switch (wait.kind) {
        case RoutineWait::Kind::NextFrame: return true;
        case RoutineWait::Kind::GameTime: return _clock.GameTime() + TimeTolerance >= wait.until;
        case RoutineWait::Kind::RealTime: return _clock.RealTime() + TimeTolerance >= wait.until;
        case RoutineWait::Kind::Predicate: return !wait.predicate || wait.predicate();
        case RoutineWait::Kind::Operation: return !wait.operation || wait.operation->IsDone();
    }
    return false;
}

void Scheduler::ResumeRoutines() {
    // Routines started by a step are appended beyond this count and have already had their first
    // step, so this pass leaves them alone.
    const size_t count = _routines.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry& entry = *_routines[i];
        if (!entry.owner) entry.stopped = true;
        if (IsReady(entry)) Step(entry);
    }
    Retire([](const RoutineEntry& entry) { return (entry.stopped || !entry.owner) && !entry.running; });
}

void Scheduler::Stop(const RoutineHandle& handle) {
    for (auto& entry : _routines)
        if (entry->id == handle.Id()) {
            entry->stopped = true;
            // Destroying a coroutine that is executing is undefined behaviour; a running one is
            // only flagged, and Step drops its frame once it returns.
            if (!entry->running) entry->routine = Routine();
        }
}

void Scheduler::StopAll(const Component& owner) {
    for (auto& entry : _routines)
        if (entry->owner.Get() == &owner) {
            entry->stopped = true;
            if (!entry->running) entry->routine = Routine();
        }
}

// Named calls are left in place and still run while the object is inactive; closures and routines
// end. Only components directly on this object are matched, not those of its children.
void Scheduler::ObjectDeactivated(const SceneObject& object) {
    for (ClosureCall& call : _closures)
        if (Component* owner = call.owner.Get(); owner && owner->Owner() == &object) call.cancelled = true;
    for (auto& entry : _routines)
        if (Component* owner = entry->owner.Get(); owner && owner->Owner() == &object) {
            entry->stopped = true;
            if (!entry->running) entry->routine = Routine();
        }
}

void Scheduler::ComponentRemoved(const Component& component) {
    CancelInvoke(component, "");
    for (ClosureCall& call : _closures)
        if (call.owner.Get() == &component) call.cancelled = true;
    StopAll(component);
}

void Scheduler::DestroyLater(Object& object, float delay) {
    // A handle is kept instead of a pointer, as the object may be destroyed by other means before
    // its time comes.
    _destroys.push_back({object.Handle(), _clock.GameTime() + delay});
    // RunDueDestroys' buffer can take every pending one.
    if (_dueDestroys.capacity() < _destroys.capacity()) _dueDestroys.reserve(_destroys.capacity());
}

void Scheduler::RunDueDestroys(const std::function<void(Object&)>& destroy) {
    const double now = _clock.GameTime() + TimeTolerance;
    std::vector<ObjectHandle>& due = _dueDestroys;
    due.clear();
    for (const TimedDestroy& pending : _destroys)
        if (pending.due <= now) due.push_back(pending.object);
    std::erase_if(_destroys, [now](const TimedDestroy& pending) { return pending.due <= now; });
    // Each handle is resolved only at its turn, so an object that is already gone by then is
    // skipped.
    for (ObjectHandle handle : due)
        if (Object* object = Object::Resolve(handle)) destroy(*object);
}

}  // namespace engine
