/*
 * Keeps tweens in reusable slots and advances them in passes: one for fixed steps, one for frames,
 * and one for pauses that moves real-time tweens only. Advance adds the time step to a slot's
 * elapsed time; Goto turns that into a loop and an eased progress, which Apply writes to the
 * target or MoveSequence passes on to the children. A slot that ends is marked dead at once, but
 * returns to the free list only at the end of a pass. Children of a sequence leave the running
 * list and are moved through their parent.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Lets float noise in summed frame times end a tween on the frame that reaches its duration.
constexpr double Tolerance = 1e-6;
constexpr size_t SlotCurveRoom = 16;  // keys of an easing curve a new slot has room for
// Slots made with the system: more tweens than a level runs at once (flippers, buttons, banners,
// the units' hit flashes), so that none is made during play.
constexpr uint32_t SlotsAtStart = 256;

// Gives 0, 1 or 2 for X, Y or Z, so each X, Y, Z group in TweenProperty must stay consecutive and
// in that order: PositionZ - PositionX = 4 - 2 = 2.
int Axis(TweenProperty property, TweenProperty xAxis) { return static_cast<int>(property) - static_cast<int>(xAxis); }

// A punch's offset as a share of the punch: `vibrato` swings out, dying away linearly.
float PunchWave(float progress, int vibrato, float elasticity) {
    // With vibrato 10 and elasticity 0.5, progress 0.025 is the first peak, 1 * 0.975 of the
    // punch; progress 0.075 is the first swing back, -1 * 0.5 * 0.925 = -0.4625. At progress 1 the
    // last factor is 0, so nothing of the punch is left.
    float wave = std::sin(2.0f * Mathf::PI * static_cast<float>(vibrato) * progress);
    if (wave < 0.0f) wave *= elasticity;
    return wave * (1.0f - progress);
}

}  // namespace

TweenSystem* TweenSystem::Find() { return Engine::Exists() ? Engine::Current().GetSystem<TweenSystem>() : nullptr; }

// A physics step has no separate real time, so the same step is passed as both deltas.
void TweenSystem::FixedStep(float step) { Advance(true, step, step); }

void TweenSystem::Animate() {
    Clock& clock = _engine.GetClock();
    Advance(false, clock.DeltaTime(), clock.UnscaledDeltaTime());
}

// Game time stands still here, so only tweens that ignore the time scale are advanced.
void TweenSystem::AnimatePaused() { Advance(false, 0, _engine.GetClock().UnscaledDeltaTime(), true); }

int TweenSystem::ActiveCount() const {
    int count = 0;
    // Dead slots stay listed until the end of a pass, and new children until the next one, so both
    // are filtered out; a sequence counts as one tween.
    for (uint32_t index : _running)
        if (_slots[index].state == State::Alive && _slots[index].parent == NoSlot) ++count;
    return count;
}

TweenSystem::TweenSystem(Engine& engine) : _engine(engine) {
    // Free in reverse, so that slots are taken in the order a growing list would make them.
    _free.reserve(2 * SlotsAtStart);
    while (_slots.size() < SlotsAtStart) _slots.emplace_back().curve.ReserveKeys(SlotCurveRoom);
    for (uint32_t index = SlotsAtStart; index-- > 0;) _free.push_back(index);
    _running.reserve(2 * SlotsAtStart);
    _dead.reserve(2 * SlotsAtStart);
}

// Takes a free slot, or grows the pool if there is none, and resets everything a previous tween
// may have left in it except its generation, which must carry on so that old handles do not match
// the new tween.
Tween TweenSystem::Create(TweenProperty property, float duration) {
    uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<uint32_t>(_slots.size());
        _slots.emplace_back().curve.ReserveKeys(SlotCurveRoom);
        // Each list holds a slot at most once: room for every slot is made with the slot, so that
        // starting, ending and killing tweens later allocates nothing.
        for (std::vector<uint32_t>* list : {&_running, &_free, &_dead})
            if (list->capacity() < _slots.size()) list->reserve(2 * _slots.size());
    }
    // Reset field by field: the curve's keys and the children keep their capacity.
    Slot& slot = _slots[index];
    Clock& clock = _engine.GetClock();
    slot.state = State::Alive;
    slot.property = property;
    slot.driven = Driven::None;
    slot.drivenObject = {};
    slot.target = {};
    slot.parent = NoSlot;
    slot.createdFrame = clock.FrameCount();
    // Advance compares these two marks with the current frame or step, to hold a new tween back
    // from the pass of the frame or step it was made in.
    slot.createdInStep = clock.InFixedStep() ? _fixedSteps : NoStep;
    slot.fixedStep = false;
    slot.ignoreTimeScale = false;
    slot.started = false;
    slot.completed = false;
    slot.useCurve = false;
    slot.ease = Ease::OutQuad;
    slot.loopType = LoopType::Restart;
    slot.loops = 1;
    slot.delay = 0;
    // A negative duration becomes 0, which Goto treats as finished as soon as the delay is over.
    slot.duration = std::max(0.0f, duration);
    slot.elapsed = 0;
    slot.vibrato = 0;
    slot.elasticity = 0;
    slot.lastAppendStart = 0;
    slot.previousPosition = 0;
    slot.previousLoop = 0;
    _running.push_back(index);
    return Tween(index, slot.generation);
}

// Finds the slot behind a handle. MarkDead raises the generation, so a handle stops matching the
// moment its tween ends, even though the slot is not yet released.
TweenSystem::Slot* TweenSystem::Live(const Tween& tween) {
    if (tween._slot >= _slots.size()) return nullptr;
    Slot& slot = _slots[tween._slot];
    return slot.generation == tween._generation && slot.state == State::Alive ? &slot : nullptr;
}

const TweenSystem::Slot* TweenSystem::Live(const Tween& tween) const {
    return const_cast<TweenSystem*>(this)->Live(tween);
}

// Runs one pass over the top-level tweens of one kind, fixed or per frame. Entries are removed
// from the running list only after the loop, so indices stay valid while callbacks create or kill
// tweens.
void TweenSystem::Advance(bool fixed, float scaledDelta, float unscaledDelta, bool realTimeOnly) {
    int64_t frame = _engine.GetClock().FrameCount();
    // Tweens made while this pass runs wait for the next one.
    size_t count = _running.size();
    for (size_t r = 0; r < count; ++r) {
        uint32_t index = _running[r];
        Slot& slot = _slots[index];
        if (slot.state != State::Alive || slot.parent != NoSlot || slot.fixedStep != fixed) continue;
        if (realTimeOnly && !slot.ignoreTimeScale) continue;
        if (fixed ? slot.createdInStep == _fixedSteps : slot.createdFrame == frame) continue;
        // MarkDead rather than Finish: a tween whose object is gone must not call its completion
        // callback.
        if (!TargetsAlive(slot)) {
            MarkDead(index);
            continue;
        }
        slot.elapsed += slot.ignoreTimeScale && !fixed ? unscaledDelta : scaledDelta;
        // A tween its own update callback killed does not complete.
        if (Goto(index, slot.elapsed) && slot.state == State::Alive) Finish(index);
    }
    if (fixed) ++_fixedSteps;
    // Dead slots must leave this list in the same pass that frees them; a reused slot that was
    // still listed would be advanced twice a pass. Children leave as well, since their sequence
    // moves them from now on.
    std::erase_if(_running, [this](uint32_t index) {
        return _slots[index].state != State::Alive || _slots[index].parent != NoSlot;
    });
    ReleaseDead();
}

// Puts a tween at a position counted from the start of its delay, and returns whether that is its
// end. It neither stores the position nor ends the tween: callers act on the result. With duration
// 0.5 and no delay, position 0.7 is loop 1 at time 0.2, so t is 0.4, or 0.6 when that loop runs
// backwards.
bool TweenSystem::Goto(uint32_t index, double position) {
    Slot& slot = _slots[index];
    double local = position - slot.delay;
    if (local < 0) {
        // A tween that has already started is being moved back into its delay by its sequence, so
        // it is held at its start value.
        if (!slot.started) return false;
        local = 0;
    }
    // The start value is read once, when the delay is first passed. Later loops and rewinds reuse
    // it.
    if (!slot.started) {
        slot.started = true;
        CaptureStart(slot);
    }
    bool finished = false;
    int loop = 0;
    double time = 0;
    // Without a duration there is nothing to divide by or loop over, so the tween ends at once,
    // even if its loops are endless.
    if (slot.duration <= 0) {
        finished = true;
    } else if (slot.loops >= 0 && local >= slot.duration * slot.loops - Tolerance) {
        finished = true;
        // The end belongs to the last loop, not to one after it. Two yoyo loops therefore end in
        // loop 1 with t turned from 1 to 0, back on the start value.
        loop = slot.loops - 1;
        time = slot.duration;
    } else {
        loop = static_cast<int>(local / slot.duration);
        time = local - loop * slot.duration;
    }
    float t = slot.duration > 0 ? static_cast<float>(time / slot.duration) : 1.0f;
    if (slot.loopType == LoopType::Yoyo && loop % 2 == 1) t = 1.0f - t;
    float progress = Progress(slot, t);
    if (slot.property == TweenProperty::Sequence) {
        // A finished timeline lands exactly on its end, whatever float noise the ease leaves.
        MoveSequence(index, loop, (finished ? t : progress) * slot.duration);
    } else {
        Apply(slot, progress);
    }
    if (slot.onUpdate) slot.onUpdate();
    return finished;
}

// Moves a timeline to a position within the given loop. Goto has already mirrored the position for
// backward yoyo loops, so there it falls from the duration to 0 and the children are moved
// backwards.
void TweenSystem::MoveSequence(uint32_t index, int loop, double position) {
    Slot& slot = _slots[index];
    if (loop != slot.previousLoop) {
        // Finish the loop the timeline was in, then start the new one from its beginning.
        bool wasForwards = slot.loopType == LoopType::Restart || slot.previousLoop % 2 == 0;
        double loopEnd = wasForwards ? slot.duration : 0.0;
        // Without this step, children near the turn would miss their end. In a 2 second restarting
        // timeline going from 1.9 to 0.1 of the next loop, the children first move from 1.9 to 2,
        // are rewound, and then move from 0 to 0.1.
        MoveChildren(index, slot.previousPosition, loopEnd);
        if (slot.loopType == LoopType::Restart) {
            Rewind(index);
            slot.previousPosition = 0;
        } else {
            slot.previousPosition = loopEnd;
            // Clearing the marks lets the children complete, and call back, again on the next
            // forward run.
            for (const Child& child : slot.children)
                if (_slots[child.slot].generation == child.generation) _slots[child.slot].completed = false;
        }
        slot.previousLoop = loop;
    }
    MoveChildren(index, slot.previousPosition, position);
    slot.previousPosition = position;
}

// Moves the children that lie between two positions of the timeline. Forwards they may complete;
// backwards only their values are set and no completion callback is called.
void TweenSystem::MoveChildren(uint32_t index, double from, double to) {
    size_t count = _slots[index].children.size();
    if (to >= from) {
        for (size_t c = 0; c < count; ++c) {
            Child child = _slots[index].children[c];
            // AddChild keeps the children sorted by start, so no later child can have begun
            // either.
            if (child.start > to) break;
            Slot& slot = _slots[child.slot];
            if (slot.generation != child.generation) continue;
            double full = FullDuration(slot);
            if (slot.completed && child.start + full <= from) continue;
            // The clamp lands a child that was jumped over on its end. A child from 0.5 to 0.75 in
            // a move from 0.4 to 1.0 goes to 0.25, finishes and completes.
            bool finished = Goto(child.slot, std::min(to - child.start, full));
            if (finished && !slot.completed && slot.state == State::Alive) {
                slot.completed = true;
                if (slot.onComplete) slot.onComplete();
            }
        }
        return;
    }
    // Backwards (a yoyo loop): later tweens first, so earlier ones set the value last.
    for (size_t c = count; c-- > 0;) {
        Child child = _slots[index].children[c];
        Slot& slot = _slots[child.slot];
        // A child that has not started has no start value to go back to.
        if (slot.generation != child.generation || !slot.started) continue;
        // Children wholly outside the stretch are left alone. From 2.0 back to 1.0, one that ends
        // at 0.8 is not touched.
        if (child.start > from || child.start + FullDuration(slot) < to) continue;
        Goto(child.slot, std::max(to - child.start, 0.0));
    }
}

// Puts started children back on their start values and clears their completion, ready for another
// forward run. Nested sequences also forget the position and loop they were in.
void TweenSystem::Rewind(uint32_t index) {
    // Later tweens first, so that the earliest start values are the ones left standing.
    for (size_t c = _slots[index].children.size(); c-- > 0;) {
        Child child = _slots[index].children[c];
        Slot& slot = _slots[child.slot];
        if (slot.generation != child.generation) continue;
        slot.completed = false;
        if (!slot.started) continue;
        if (slot.property == TweenProperty::Sequence) {
            Rewind(child.slot);
            slot.previousPosition = 0;
            slot.previousLoop = 0;
        } else {
            Goto(child.slot, 0);
        }
    }
}

float TweenSystem::Progress(const Slot& slot, float time) const {
    // The curve's own time range is stretched over the tween: with keys from 0 to 2, a time of
    // 0.25 reads the curve at 0.5. A curve without keys falls back to the ease.
    if (slot.useCurve && slot.curve.Length() > 0) {
        float first = slot.curve.Keys().front().time;
        float last = slot.curve.Keys().back().time;
        return slot.curve.Evaluate(first + (last - first) * time);
    }
    return Easing::Evaluate(slot.ease, time);
}

// The delay counts once, not for each loop: delay 0.5, duration 1 and 3 loops give 3.5. Endless
// loops count as one run.
double TweenSystem::FullDuration(const Slot& slot) const { return slot.delay + slot.duration * std::max(slot.loops, 1); }

// A handle slot of 0 means that no object was set, which does not end the tween.
bool TweenSystem::TargetsAlive(const Slot& slot) const {
    return (slot.drivenObject.slot == 0 || Object::Resolve(slot.drivenObject)) &&
           (slot.target.slot == 0 || Object::Resolve(slot.target));
}

// Reads the value the tween leaves from, into the field that Apply later interpolates from.
void TweenSystem::CaptureStart(Slot& slot) {
    if (!TargetsAlive(slot)) return;
    if (slot.property == TweenProperty::Value) {
        // The same function serves both ways: called with true here at the start, and with false
        // and the progress in Apply.
        slot.value(true, 0.0f);
        return;
    }
    if (slot.driven == Driven::Body) {
        auto& body = static_cast<Rigidbody&>(*Object::Resolve(slot.drivenObject));
        if (slot.property == TweenProperty::Position) slot.fromVector = body.Position();
        else slot.fromRotation = body.Rotation();
        return;
    }
    if (slot.driven != Driven::Transform) return;
    auto& transform = static_cast<Transform&>(*Object::Resolve(slot.drivenObject));
    switch (slot.property) {
        case TweenProperty::Position: slot.fromVector = transform.Position(); break;
        case TweenProperty::PositionX:
        case TweenProperty::PositionY:
        case TweenProperty::PositionZ:
            slot.fromValue = transform.Position()[Axis(slot.property, TweenProperty::PositionX)];
            break;
        case TweenProperty::LocalPosition: slot.fromVector = transform.LocalPosition(); break;
        case TweenProperty::LocalPositionX:
        case TweenProperty::LocalPositionY:
        case TweenProperty::LocalPositionZ:
            slot.fromValue = transform.LocalPosition()[Axis(slot.property, TweenProperty::LocalPositionX)];
            break;
        case TweenProperty::Rotation: slot.fromRotation = transform.Rotation(); break;
        case TweenProperty::LocalRotation: slot.fromRotation = transform.LocalRotation(); break;
        case TweenProperty::Scale:
        case TweenProperty::PunchScale: slot.fromVector = transform.LocalScale(); break;
        default: break;
    }
}

// Writes the value for a progress. The interpolation is unclamped so that a progress beyond 0 to 1
// overshoots: from 0 to 10, a progress of 1.1 gives 11.
void TweenSystem::Apply(Slot& slot, float progress) {
    if (!TargetsAlive(slot)) return;
    if (slot.property == TweenProperty::Value) {
        slot.value(false, progress);
        return;
    }
    if (slot.driven == Driven::Body) {
        auto& body = static_cast<Rigidbody&>(*Object::Resolve(slot.drivenObject));
        if (slot.property == TweenProperty::Position)
            body.MovePosition(Vector3::LerpUnclamped(slot.fromVector, slot.toVector, progress));
        else
            body.MoveRotation(Quaternion::SlerpUnclamped(slot.fromRotation, slot.toRotation, progress));
        return;
    }
    if (slot.driven != Driven::Transform) return;
    auto& transform = static_cast<Transform&>(*Object::Resolve(slot.drivenObject));
    float value = Mathf::LerpUnclamped(slot.fromValue, slot.toValue, progress);
    switch (slot.property) {
        case TweenProperty::Position:
            transform.SetPosition(Vector3::LerpUnclamped(slot.fromVector, slot.toVector, progress));
            break;
        case TweenProperty::PositionX:
        case TweenProperty::PositionY:
        case TweenProperty::PositionZ: {
            // The position is read afresh each time, so the other two axes keep whatever has been
            // written to them since.
            Vector3 position = transform.Position();
            position[Axis(slot.property, TweenProperty::PositionX)] = value;
            transform.SetPosition(position);
            break;
        }
        case TweenProperty::LocalPosition:
            transform.SetLocalPosition(Vector3::LerpUnclamped(slot.fromVector, slot.toVector, progress));
            break;
        case TweenProperty::LocalPositionX:
        case TweenProperty::LocalPositionY:
        case TweenProperty::LocalPositionZ: {
            Vector3 position = transform.LocalPosition();
            position[Axis(slot.property, TweenProperty::LocalPositionX)] = value;
            transform.SetLocalPosition(position);
            break;
        }
        case TweenProperty::Rotation:
            transform.SetRotation(Quaternion::SlerpUnclamped(slot.fromRotation, slot.toRotation, progress));
            break;
        case TweenProperty::LocalRotation:
            transform.SetLocalRotation(Quaternion::SlerpUnclamped(slot.fromRotation, slot.toRotation, progress));
            break;
        case TweenProperty::Scale:
            transform.SetLocalScale(Vector3::LerpUnclamped(slot.fromVector, slot.toVector, progress));
            break;
        case TweenProperty::PunchScale:
            // For a punch, toVector is the offset added to the start scale, not an end value.
            transform.SetLocalScale(slot.fromVector + slot.toVector * PunchWave(progress, slot.vibrato, slot.elasticity));
            break;
        default: break;
    }
}

void TweenSystem::Kill(uint32_t index, bool complete) {
    Slot& slot = _slots[index];
    if (slot.state != State::Alive) return;
    if (!complete) {
        MarkDead(index);
        return;
    }
    if (slot.loops < 0) {
        // Endless loops end with the loop they are in.
        double local = std::max(0.0, slot.elapsed - slot.delay);
        // With delay 0.2, duration 0.5 and 1.3 elapsed, local is 1.1, so the loop count becomes 3
        // and the jump below goes to 0.2 + 3 * 0.5 = 1.7.
        slot.loops = slot.duration > 0 ? static_cast<int>(local / slot.duration) + 1 : 1;
    }
    Goto(index, FullDuration(slot));
    Finish(index);
}

// Ends a tween and, through its children, everything in its sequence. The state check keeps a slot
// from entering the dead list twice.
void TweenSystem::MarkDead(uint32_t index) {
    Slot& slot = _slots[index];
    if (slot.state != State::Alive) return;
    slot.state = State::Dead;
    // On overflow 0 is skipped, because an empty handle carries generation 0 and must never match.
    if (++slot.generation == 0) slot.generation = 1;
    _dead.push_back(index);
    for (const Child& child : slot.children)
        if (_slots[child.slot].generation == child.generation) MarkDead(child.slot);
}

void TweenSystem::Finish(uint32_t index) {
    // Dead before the callback runs, so a callback that kills this same tween finds nothing to end
    // and is not called a second time.
    MarkDead(index);
    // The slot is released only after this pass, so the callback may run from it.
    Slot& slot = _slots[index];
    if (slot.onComplete) slot.onComplete();
}

void TweenSystem::Replace(uint32_t index) {
    const Slot& slot = _slots[index];
    // Without a target there is nothing to match by: every other targetless tween of the same
    // property would compare equal.
    if (slot.target.slot == 0) return;
    ObjectHandle target = slot.target;
    TweenProperty property = slot.property;
    for (size_t r = 0; r < _running.size(); ++r) {
        uint32_t other = _running[r];
        const Slot& candidate = _slots[other];
        if (other == index || candidate.state != State::Alive || candidate.parent != NoSlot) continue;
        if (candidate.target == target && candidate.property == property)
            Kill(other, property == TweenProperty::PunchScale);
    }
}

int TweenSystem::KillTweensOf(const Object& target, TweenProperty property, bool complete) {
    int killed = 0;
    for (size_t r = 0; r < _running.size(); ++r) {
        uint32_t index = _running[r];
        const Slot& slot = _slots[index];
        // Only top-level tweens are matched; those inside a sequence end with it.
        if (slot.state != State::Alive || slot.parent != NoSlot || !(slot.target == target.Handle())) continue;
        if (property != TweenProperty::Any && slot.property != property) continue;
        Kill(index, complete);
        ++killed;
    }
    return killed;
}

// Puts a live tween into a sequence at a start time. A dead tween, the sequence itself or a tween
// that already has a parent is ignored.
void TweenSystem::AddChild(uint32_t sequence, Tween tween, double start) {
    Slot* child = Live(tween);
    if (!child || tween._slot == sequence || child->parent != NoSlot) return;
    child->parent = sequence;
    child->elapsed = 0;
    // An endless child would never finish, while FullDuration counts it as one run, so it is given
    // one.
    if (child->loops < 0) child->loops = 1;
    Slot& slot = _slots[sequence];
    // The upper bound places a child after those with the same start, so that moving forwards the
    // one added last sets its value last.
    auto at = std::upper_bound(slot.children.begin(), slot.children.end(), start,
                               [](double time, const Child& other) { return time < other.start; });
    slot.children.insert(at, Child{tween._slot, tween._generation, start});
    // The sequence stretches to its latest end: a child of 1.5 seconds at 1.0 makes a 2 second
    // sequence last 2.5.
    slot.duration = std::max(slot.duration, start + FullDuration(*child));
}

// Runs at the end of a pass, because a slot's callback may still be running when the slot is
// marked dead. Dropping the functions here also lets go of whatever they captured.
void TweenSystem::ReleaseDead() {
    for (uint32_t index : _dead) {
        Slot& slot = _slots[index];
        slot.state = State::Free;
        slot.value = nullptr;
        slot.onComplete = nullptr;
        slot.onUpdate = nullptr;
        slot.children.clear();
        _free.push_back(index);
    }
    _dead.clear();
}

}  // namespace engine
