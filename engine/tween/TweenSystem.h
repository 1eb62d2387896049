#pragma once
// Runs every tween: frame tweens in the Animate step of the frame (game or real time),
// rigid-body tweens in each fixed step before physics. Tweens live in slots that are reused,
// so a steady stream of tweens allocates nothing once the pool has grown to its busiest size.
#include "engine/math/AnimationCurve.h"
#include "engine/runtime/EngineSystem.h"
#include "engine/scene/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace engine {

class Engine;

class TweenSystem : public EngineSystem {
public:
    explicit TweenSystem(Engine& engine);

    /// The running engine's tween system, or nullptr when there is none.
    static TweenSystem* Find();

    void FixedStep(float step) override;
    void Animate() override;
    /// While the game is paused only the tweens on real time (the interface's) move.
    void AnimatePaused() override;

    /// Tweens that are running on their own (not inside a sequence).
    int ActiveCount() const;

private:
    friend class Tween;
    friend class Sequence;

    static constexpr uint32_t NoSlot = UINT32_MAX;
    static constexpr uint64_t NoStep = UINT64_MAX;

    enum class State : uint8_t { Free, Alive, Dead };
    enum class Driven : uint8_t { None, Transform, Body };

    struct Child {
        uint32_t slot;
        uint32_t generation;
        double start;
    };

    struct Slot {
        uint32_t generation = 1;
        State state = State::Free;
        TweenProperty property = TweenProperty::Call;
        Driven driven = Driven::None;
        ObjectHandle drivenObject;  // the transform or body it moves
        ObjectHandle target;        // identity and liveness (SetTarget); empty: none
        uint32_t parent = NoSlot;
        int64_t createdFrame = 0;       // it starts on a later frame...
        uint64_t createdInStep = NoStep;  // ...or, made during a fixed step, a later step
        bool fixedStep = false;
        bool ignoreTimeScale = false;
        bool started = false;
        bool completed = false;  // inside a sequence: its end was reached in this loop
        bool useCurve = false;
        Ease ease = Ease::OutQuad;
        LoopType loopType = LoopType::Restart;
        int loops = 1;
        float delay = 0;
        double duration = 0;  // one loop; a sequence: its timeline's length
        double elapsed = 0;   // on its own: time since it started, delay included
        AnimationCurve curve;
        Vector3 fromVector, toVector;
        Quaternion fromRotation, toRotation;
        float fromValue = 0, toValue = 0;
        int vibrato = 0;
        float elasticity = 0;
        // Value tweens: (true, _) reads the start value, (false, progress) sets the value.
        std::function<void(bool capture, float progress)> value;
        std::function<void()> onComplete;
        std::function<void()> onUpdate;
        // Sequences: children by start, where the timeline was last moved to, and in which loop.
        std::vector<Child> children;
        double lastAppendStart = 0;
        double previousPosition = 0;
        int previousLoop = 0;
    };


    /// A new tween on the running engine's system (an empty handle when there is none) that
    /// drives `driven` (or nothing), set up by `setup(slot)`.
    template <typename Setup>
    static Tween New(TweenProperty property, float duration, const Object* driven, Driven kind, Setup&& setup) {
        TweenSystem* system = Find();
        if (!system) return {};
        Tween tween = system->Create(property, duration);
        Slot& slot = system->_slots[tween._slot];
        if (driven) {
            slot.driven = kind;
            slot.drivenObject = slot.target = driven->Handle();
        }
        slot.fixedStep = kind == Driven::Body;
        setup(slot);
        return tween;
    }
    Tween Create(TweenProperty property, float duration);
    /// The tween's slot while it is alive, else nullptr.
    Slot* Live(const Tween& tween);
    const Slot* Live(const Tween& tween) const;

    /// `realTimeOnly`: only the tweens that ignore the time scale move (the game is paused).
    void Advance(bool fixed, float scaledDelta, float unscaledDelta, bool realTimeOnly = false);
    /// Moves a tween to `position` seconds from its start (delay included); true once it has
    /// run all its loops.
    bool Goto(uint32_t index, double position);
    void MoveSequence(uint32_t index, int loop, double position);
    void MoveChildren(uint32_t index, double from, double to);
    void Rewind(uint32_t index);
    void CaptureStart(Slot& slot);
    void Apply(Slot& slot, float progress);
    float Progress(const Slot& slot, float time) const;
    double FullDuration(const Slot& slot) const;
    bool TargetsAlive(const Slot& slot) const;

    void Kill(uint32_t index, bool complete);
    void MarkDead(uint32_t index);
    void Finish(uint32_t index);
    void Replace(uint32_t index);
    int KillTweensOf(const Object& target, TweenProperty property, bool complete);
    void AddChild(uint32_t sequence, Tween child, double start);
    void ReleaseDead();

    Engine& _engine;
    std::deque<Slot> _slots;          // stable addresses: callbacks may add tweens while one runs
    std::vector<uint32_t> _running;   // tweens on their own, in creation order
    std::vector<uint32_t> _free;
    std::vector<uint32_t> _dead;      // killed, released after the current pass
    uint64_t _fixedSteps = 0;  // fixed steps run so far
};

}  // namespace engine
