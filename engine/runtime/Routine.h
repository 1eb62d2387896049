#pragma once
// Routines: C++20 coroutines that resume on later frames, started on a component with
// StartCoroutine. Inside one, co_await NextFrame{}, WaitForSeconds{t} (game time),
// WaitForSecondsRealtime{t}, WaitUntil{predicate} or WaitForOperation{operation}.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class AsyncOperation;

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, GameTime, RealTime, Predicate, Operation } kind = Kind::NextFrame;
    double until = 0;  // for GameTime and RealTime
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOperation> operation;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        // Suspended at first: StartCoroutine runs it at once, up to its first wait.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        // Frames come from blocks laid out at start (RoutineFramePool), so starting a routine
        // during play allocates nothing.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    bool Done() const { return !_handle || _handle.done(); }
    /// Runs the routine up to its next wait; rethrows what the routine threw.
    void Resume();
    const RoutineWait& Wait() const { return _handle.promise().wait; }

private:
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

/// Identifies a started routine, for StopCoroutine. Empty when the routine finished at once.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : _id(id) {}
    uint64_t Id() const { return _id; }
    explicit operator bool() const { return _id != 0; }

private:
    uint64_t _id = 0;
};

namespace detail {
/// Clock readings for the awaitables below, from the running engine.
double CurrentGameTime();
double CurrentRealTime();

struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) { handle.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Resumes at the next frame.
struct NextFrame {
    detail::WaitAwaiter operator co_await() const { return {RoutineWait{RoutineWait::Kind::NextFrame, 0, {}, {}}}; }
};

/// Resumes at the first frame at which `seconds` of game time have passed.
struct WaitForSeconds {
    float seconds;
    detail::WaitAwaiter operator co_await() const {
        return {RoutineWait{RoutineWait::Kind::GameTime, detail::CurrentGameTime() + seconds, {}, {}}};
    }
};

/// Resumes once `seconds` of real time have passed, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds;
    detail::WaitAwaiter operator co_await() const {
        return {RoutineWait{RoutineWait::Kind::RealTime, detail::CurrentRealTime() + seconds, {}, {}}};
    }
};

/// Resumes at the first frame at which the predicate holds.
struct WaitUntil {
    std::function<bool()> predicate;
    detail::WaitAwaiter operator co_await() const { return {RoutineWait{RoutineWait::Kind::Predicate, 0, predicate, {}}}; }
};

/// Resumes at the first frame after the operation (a background scene load) is done.
struct WaitForOperation {
    std::shared_ptr<AsyncOperation> operation;
    detail::WaitAwaiter operator co_await() const { return {RoutineWait{RoutineWait::Kind::Operation, 0, {}, operation}}; }
};

}  // namespace engine
