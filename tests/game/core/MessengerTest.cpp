/*
 * Exercises the messenger, which keeps one process-wide table from event names to listeners and
 * allows one signature per event at a time. The tests subscribe recorders, free functions and
 * keyed lambdas, broadcast, and compare a shared log with the expected one, which checks who was
 * called, with what and in which order. Tests that use the table get their event names from the
 * fixture, because entries outlive a test. Failures are compared by full exception text through
 * Raised. The later tests change the table or broadcast again from inside a listener, where a
 * broadcast must keep to the listeners present at its start.
 */
#include "game/core/Messenger.h"

#include "game/core/Message.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace game {
namespace {

using Log = std::vector<std::string>;
using ListenerException = MessengerInternal::ListenerException;
using BroadcastException = MessengerInternal::BroadcastException;

// Stands in for an object that owns listeners. Its methods cover the shapes a listener can have:
// no argument, one, three, const, and with a result. Entries begin with the name, so a log tells
// which instance ran. The log is borrowed and must outlive the recorder.
struct Recorder {
    Log* log;
    std::string name;

    void OnNone() { log->push_back(name); }
    void OnBool(bool value) { log->push_back(name + ":" + (value ? "true" : "false")); }
    // Has the same signature as OnBool, so the member pointer is all that tells the two listeners
    // apart.
    void OnOtherBool(bool) { log->push_back(name + ":other"); }
    void OnInt(int value) { log->push_back(name + ":" + std::to_string(value)); }
    void OnThree(int a, float b, const std::string& c) {
        log->push_back(fmt::format("{}:{}/{}/{}", name, a, b, c));
    }
    void Named() const { log->push_back(name + ":const"); }
    // The result depends on the length of the name, so two recorders give different answers to one
    // value: for 5, "A" returns 5 and "BB" returns 10.
    int Scaled(int value) {
        log->push_back(name);
        return value * static_cast<int>(name.size());
    }
};

// Hit does nothing here, so a log entry from a listener bound to &Base::Hit proves that the call
// went through virtual dispatch.
struct Base {
    virtual ~Base() = default;
    virtual void Hit() {}
};

struct Derived : Base {
    // Must be set before Hit is called. The equality test leaves it null because it compares
    // listeners without invoking them.
    Log* log = nullptr;
    void Hit() override { log->push_back("Derived::Hit"); }
};

// A free function carries no object, so it finds its log through this global. A test that
// broadcasts to FreeListener has to point it at its own log first, since that log lives only as
// long as the fixture.
Log* freeLog = nullptr;
void FreeListener() { freeLog->push_back("free"); }
// Exists for its address alone, as a second function to compare FreeListener with.
void OtherFreeListener() {}

// The text of the E that `action` raises, or a marker when it raises nothing.
template <typename E, typename Action>
std::string Raised(Action&& action) {
    // Only E and types derived from it are caught. Another exception type leaves this function and
    // fails the test instead of being mistaken for the expected one.
    try {
        action();
    } catch (const E& error) {
        return error.what();
    }
    return "<nothing raised>";
}

// GoogleTest builds a new fixture for each test, so the log starts empty and the recorders are
// fresh. Listeners that a test leaves subscribed still point to its recorders after they are gone,
// so a later test must not broadcast to the same name.
class MessengerTest : public ::testing::Test {
protected:
    // The table is process-wide and never reset, so every run of a test uses events of its own.
    std::string Event(const std::string& name) const {
        // In the first fixture of a process, "Silent" might become
        // "BroadcastWithoutListenersDependsOnTheMode.1.Silent". The test name lets two tests both
        // use "Throw", and the run number separates repetitions of one test.
        return fmt::format("{}.{}.{}", ::testing::UnitTest::GetInstance()->current_test_info()->name(), _run, name);
    }

    // Declared before the recorders because they store its address, and members are destroyed in
    // reverse order.
    Log log;
    Recorder a{&log, "A"};
    Recorder b{&log, "B"};
    Recorder c{&log, "C"};

private:
    static inline int runs = 0;
    // The shared counter rises with each fixture built, so the first one gets 1 and no two in a
    // process share a number.
    int _run = ++runs;
};

TEST_F(MessengerTest, ListenersAreEqualWhenBoundToTheSameObjectAndOperation) {
    Derived derived;
    // Listener holds callbacks of differing signatures in one type, which lets a Callback<bool> be
    // compared with a Callback<int>.
    struct Case {
        const char* label;
        Listener first;
        Listener second;
        bool equal;
    };
    // There are three kinds of identity: object plus member function, free function, and owner
    // plus integer key. Lambdas cannot be compared, so the key stands in for them. The two lambdas
    // in the "same owner and key" row are different types and still count as equal, which means an
    // owner must give each of its lambdas a key of its own.
    const Case cases[] = {
        {"same object and member", Callback<bool>(&a, &Recorder::OnBool), Callback<bool>(&a, &Recorder::OnBool), true},
        {"other object", Callback<bool>(&a, &Recorder::OnBool), Callback<bool>(&b, &Recorder::OnBool), false},
        {"other member of the same type", Callback<bool>(&a, &Recorder::OnBool),
         Callback<bool>(&a, &Recorder::OnOtherBool), false},
        {"other member of another type", Callback<bool>(&a, &Recorder::OnBool), Callback<int>(&a, &Recorder::OnInt),
         false},
        {"virtual member", Callback<>(&derived, &Base::Hit), Callback<>(static_cast<Base*>(&derived), &Base::Hit),
         true},
        {"same free function", Callback<>(&FreeListener), Callback<>(&FreeListener), true},
        {"other free function", Callback<>(&FreeListener), Callback<>(&OtherFreeListener), false},
        {"same owner and key", Callback<>(&a, 1, [] {}), Callback<>(&a, 1, [] {}), true},
        {"same owner, other key", Callback<>(&a, 1, [] {}), Callback<>(&a, 2, [] {}), false},
        {"other owner, same key", Callback<>(&a, 1, [] {}), Callback<>(&b, 1, [] {}), false},
    };
    for (const Case& test : cases) EXPECT_EQ(test.first == test.second, test.equal) << test.label;
}

TEST_F(MessengerTest, SignaturesAreTheExactFunctionTypeWithReadableNames) {
    struct Case {
        const ListenerSignature& signature;
        const char* name;
    };
    const Case cases[] = {
        {ListenerSignature::Of<void()>(), "void()"},
        {ListenerSignature::Of<void(bool)>(), "void(bool)"},
        {ListenerSignature::Of<int(bool)>(), "int(bool)"},
        {ListenerSignature::Of<void(int, float, std::string)>(), "void(int, float, std::string)"},
        {ListenerSignature::Of<bool(const std::string&, const char*)>(), "bool(const std::string&, const char*)"},
        {ListenerSignature::Of<void(Recorder*)>(), "void(game::(anonymous namespace)::Recorder*)"},
    };
    // These names go into the exception texts checked further down, so a change in spelling shows
    // up there too.
    for (const Case& test : cases) EXPECT_EQ(test.signature.name, test.name);

    // The bound object and member leave no trace in the signature, only the function type does.
    // The third check shows that the result type is part of it: void() and int() differ although
    // neither takes an argument.
    EXPECT_EQ(Callback<bool>(&a, &Recorder::OnBool).Signature(), ListenerSignature::Of<void(bool)>());
    EXPECT_NE(Callback<bool>(&a, &Recorder::OnBool).Signature(), ListenerSignature::Of<void(int)>());
    EXPECT_NE(Callback<>(&FreeListener).Signature(), (Func<int>(&a, 0, [] { return 1; }).Signature()));
}

TEST_F(MessengerTest, BroadcastWithoutListenersDependsOnTheMode) {
    const std::string event = Event("Silent");
    const std::string expected = "Broadcasting message " + event + " but no listener found.";

    // Without a mode argument, a broadcast that reaches nobody is accepted. That holds for the
    // result form too, whose handler is then never called.
    EXPECT_NO_THROW(Messenger<>::Broadcast(event));
    EXPECT_NO_THROW(Messenger<int>::Broadcast(event, 3, MessengerMode::DONT_REQUIRE_LISTENER));
    EXPECT_NO_THROW(Messenger<int>::Broadcast<int>(event, 3, [](int) {}));

    // An unknown event has no signature to compare with, so three broadcasters of different
    // signatures get the same "no listener" text rather than a mismatch.
    EXPECT_EQ(Raised<BroadcastException>([&] { Messenger<>::Broadcast(event, MessengerMode::REQUIRE_LISTENER); }),
              expected);
    EXPECT_EQ(Raised<BroadcastException>(
                  [&] { Messenger<int, bool>::Broadcast(event, 3, true, MessengerMode::REQUIRE_LISTENER); }),
              expected);
    EXPECT_EQ(Raised<BroadcastException>(
                  [&] { Messenger<int>::Broadcast<int>(event, 3, [](int) {}, MessengerMode::REQUIRE_LISTENER); }),
              expected);
}

TEST_F(MessengerTest, BroadcastCallsEveryKindOfListenerInSubscriptionOrder) {
    const std::string event = Event("Ordered");
    Derived derived;
    derived.log = &log;
    freeLog = &log;
    // The second entry is bound through &Base::Hit but must log "Derived::Hit". The last one is a
    // lambda with state, identified by owner b and key 7.
    const Callback<> listeners[] = {
        Callback<>(&a, &Recorder::OnNone),
        Callback<>(&derived, &Base::Hit),
        Callback<>(&FreeListener),
        Callback<>(&c, &Recorder::Named),
        Callback<>(&b, 7, [this] { log.push_back("stateful"); }),
    };
    for (const Callback<>& listener : listeners) Messenger<>::AddListener(event, listener);

    Messenger<>::Broadcast(event, MessengerMode::REQUIRE_LISTENER);
    // The extra parentheses keep the commas inside the braces from being read as separators
    // between macro arguments.
    EXPECT_EQ(log, (Log{"A", "Derived::Hit", "free", "C:const", "stateful"}));

    // Removal works by equality, not by position. Taking out the last listener drops the event, so
    // the list that follows is empty.
    for (const Callback<>& listener : listeners) Messenger<>::RemoveListener(event, listener);
    EXPECT_TRUE(MessengerInternal::GetInvocationList<Callback<>>(event).empty());
}

TEST_F(MessengerTest, BroadcastPassesItsArgumentsToEachListener) {
    const std::string one = Event("One");
    const std::string three = Event("Three");
    Messenger<bool>::AddListener(one, Callback<bool>(&a, &Recorder::OnBool));
    Messenger<bool>::AddListener(one, Callback<bool>(&b, &Recorder::OnBool));
    // Signatures must match exactly, so the const std::string& has to be spelled the same in the
    // Messenger and in the Callback. A plain std::string would be another signature.
    Messenger<int, float, const std::string&>::AddListener(
        three, Callback<int, float, const std::string&>(&c, &Recorder::OnThree));

    Messenger<bool>::Broadcast(one, false);
    Messenger<int, float, const std::string&>::Broadcast(three, 4, 0.5f, "ball");
    EXPECT_EQ(log, (Log{"A:false", "B:false", "C:4/0.5/ball"}));
}

TEST_F(MessengerTest, ResultBroadcastHandsOnEachResultBeforeTheNextListener) {
    const std::string event = Event("Results");
    Recorder longer{&log, "BB"};
    Messenger<int>::AddListener(event, Func<int, int>(&a, &Recorder::Scaled));
    Messenger<int>::AddListener(event, Func<int, int>(&longer, &Recorder::Scaled));

    // The handler logs into the same list as the listeners, so the log shows the interleaving. If
    // results were gathered first and handed on afterwards, it would read A, BB, 5, 10.
    Messenger<int>::Broadcast<int>(event, 5, [this](int result) { log.push_back(std::to_string(result)); });
    EXPECT_EQ(log, (Log{"A", "5", "BB", "10"}));

    log.clear();
    // Messenger names only the argument types and the listener brings its result type along, so a
    // Func<int, int> is added and removed through Messenger<int>.
    Messenger<int>::RemoveListener(event, Func<int, int>(&a, &Recorder::Scaled));
    Messenger<int>::Broadcast<int>(event, 1, [this](int result) { log.push_back(std::to_string(result)); },
                                   MessengerMode::REQUIRE_LISTENER);
    EXPECT_EQ(log, (Log{"BB", "2"}));
}

TEST_F(MessengerTest, AddingAListenerOfAnotherSignatureIsRejected) {
    const std::string event = Event("Throw");
    Messenger<bool>::AddListener(event, Callback<bool>(&a, &Recorder::OnBool));
    Messenger<bool>::AddListener(event, Callback<bool>(&b, &Recorder::OnBool));

    const std::string prefix = "Attempting to add listener with inconsistent signature for event type " + event +
                               ". Current listeners have type void(bool) and listener being added has type ";
    EXPECT_EQ(Raised<ListenerException>(
                  [&] { Messenger<int>::AddListener(event, Callback<int>(&c, &Recorder::OnInt)); }),
              prefix + "void(int)");
    // The argument matches and only the result differs, int instead of void, yet that is enough
    // for a rejection.
    EXPECT_EQ(Raised<ListenerException>(
                  [&] { Messenger<bool>::AddListener(event, Func<int, bool>(&c, 0, [](bool) { return 0; })); }),
              prefix + "int(bool)");

    // A rejected addition must leave the table as it was: two listeners, both still reached by the
    // next broadcast.
    EXPECT_EQ(MessengerInternal::GetInvocationList<Callback<bool>>(event).size(), 2u);
    Messenger<bool>::Broadcast(event, true);
    EXPECT_EQ(log, (Log{"A:true", "B:true"}));
}

TEST_F(MessengerTest, BroadcastWithAnotherSignatureCallsNoListener) {
    const std::string event = Event("Throw");
    Messenger<bool>::AddListener(event, Callback<bool>(&a, &Recorder::OnBool));
    const std::string expected =
        "Broadcasting message " + event + " but listeners have a different signature than the broadcaster.";

    // A mismatch raises even in the default mode, which tolerates silence. Having no listeners is
    // acceptable there, having listeners that cannot be called is not.
    EXPECT_EQ(Raised<BroadcastException>([&] { Messenger<>::Broadcast(event); }), expected);
    EXPECT_EQ(Raised<BroadcastException>([&] { Messenger<>::Broadcast(event, MessengerMode::REQUIRE_LISTENER); }),
              expected);
    EXPECT_EQ(Raised<BroadcastException>([&] { Messenger<int>::Broadcast(event, 1); }), expected);
    // The argument type agrees, but a broadcast that wants int results looks for int(bool), and
    // the listener is void(bool).
    EXPECT_EQ(Raised<BroadcastException>([&] { Messenger<bool>::Broadcast<int>(event, true, [](int) {}); }),
              expected);
    // Reading the list is held to the same check as broadcasting, and its error has the same text.
    EXPECT_EQ(Raised<BroadcastException>([&] { MessengerInternal::GetInvocationList<Callback<int>>(event); }),
              expected);
    // This function returns the exception object instead of throwing it, so its text can be read
    // directly.
    EXPECT_EQ(MessengerInternal::CreateBroadcastSignatureException(event).what(), expected);
    EXPECT_TRUE(log.empty());
}

TEST_F(MessengerTest, RemovingTheOnlyListenerDeletesTheEvent) {
    const std::string event = Event("Lost");
    const Callback<bool> listener(&a, &Recorder::OnBool);
    Messenger<bool>::AddListener(event, listener);
    // An equal callback built on the spot is enough; the object that was added is not needed.
    Messenger<bool>::RemoveListener(event, Callback<bool>(&a, &Recorder::OnBool));

    // The event itself is gone now, so removing again raises. An event that still has listeners
    // treats an absent one differently and ignores the request, as a later test shows.
    EXPECT_EQ(Raised<ListenerException>([&] { Messenger<bool>::RemoveListener(event, listener); }),
              "Attempting to remove listener for type " + event +
                  " but Messenger doesn't know about this event type.");
    EXPECT_EQ(Raised<BroadcastException>(
                  [&] { Messenger<bool>::Broadcast(event, true, MessengerMode::REQUIRE_LISTENER); }),
              "Broadcasting message " + event + " but no listener found.");
    // Asking with Callback<int> for what used to be a void(bool) event gives an empty list and no
    // mismatch, because the signature vanished with the last listener.
    EXPECT_TRUE(MessengerInternal::GetInvocationList<Callback<int>>(event).empty());

    // A new listener of another signature is welcome once the event is gone.
    Messenger<int>::AddListener(event, Callback<int>(&a, &Recorder::OnInt));
    Messenger<int>::Broadcast(event, 2);
    EXPECT_EQ(log, (Log{"A:2"}));
}

TEST_F(MessengerTest, RemovingWithAnotherSignatureIsRejected) {
    const std::string event = Event("Mismatch");
    Messenger<bool>::AddListener(event, Callback<bool>(&a, &Recorder::OnBool));

    // The signature is compared before any search for the listener, so this is an error and not a
    // silent miss. The subscribed listener stays and still answers the broadcast below.
    EXPECT_EQ(Raised<ListenerException>(
                  [&] { Messenger<>::RemoveListener(event, Func<int>(&a, 0, [] { return 0; })); }),
              "Attempting to remove listener with inconsistent signature for event type " + event +
                  ". Current listeners have type void(bool) and listener being removed has type int()");
    Messenger<bool>::Broadcast(event, true);
    EXPECT_EQ(log, (Log{"A:true"}));
}

TEST_F(MessengerTest, RemovingAListenerThatIsNotSubscribedChangesNothing) {
    const std::string event = Event("Unknown");
    Messenger<bool>::AddListener(event, Callback<bool>(&a, &Recorder::OnBool));
    Messenger<bool>::AddListener(event, Callback<bool>(&b, &Recorder::OnBool));

    // Both attempts have the right signature but match nothing: c was never subscribed, and a is
    // subscribed with OnBool, not OnOtherBool. Such a removal is quietly ignored.
    EXPECT_NO_THROW(Messenger<bool>::RemoveListener(event, Callback<bool>(&c, &Recorder::OnBool)));
    EXPECT_NO_THROW(Messenger<bool>::RemoveListener(event, Callback<bool>(&a, &Recorder::OnOtherBool)));
    Messenger<bool>::Broadcast(event, true);
    EXPECT_EQ(log, (Log{"A:true", "B:true"}));
}

TEST_F(MessengerTest, EachRegistrationCountsAndRemovalTakesTheMostRecent) {
    const std::string event = Event("Twice");
    const Callback<> listenerA(&a, &Recorder::OnNone);
    Messenger<>::AddListener(event, listenerA);
    Messenger<>::AddListener(event, Callback<>(&b, &Recorder::OnNone));
    Messenger<>::AddListener(event, listenerA);

    Messenger<>::Broadcast(event);
    EXPECT_EQ(log, (Log{"A", "B", "A"}));

    log.clear();
    // One call removes one registration, searching from the end. A, B, A becomes A, B; removing
    // the earliest instead would leave B, A.
    Messenger<>::RemoveListener(event, listenerA);
    Messenger<>::Broadcast(event);
    EXPECT_EQ(log, (Log{"A", "B"}));
}

TEST_F(MessengerTest, ChangesDuringABroadcastTakeEffectFromTheNextOne) {
    const std::string event = Event("Snapshot");
    const Callback<> second(&b, &Recorder::OnNone);
    const Callback<> third(&c, &Recorder::OnNone);
    const Callback<> late(&a, &Recorder::OnNone);
    // The lambda captures by reference, so event, third and late must be declared before it and
    // stay alive through both broadcasts.
    const Callback<> first(&a, 1, [&] {
        log.push_back("first");
        // The listener removes itself by repeating its owner and key. The empty lambda is there
        // only to complete the callback and is never called.
        Messenger<>::RemoveListener(event, Callback<>(&a, 1, [] {}));
        Messenger<>::RemoveListener(event, third);
        Messenger<>::AddListener(event, late);
    });
    for (const Callback<>& listener : {first, second, third}) Messenger<>::AddListener(event, listener);

    Messenger<>::Broadcast(event);
    // C still runs although "first" has just removed it, and the late listener does not run yet:
    // the broadcast works through the list it started with.
    EXPECT_EQ(log, (Log{"first", "B", "C"}));

    log.clear();
    Messenger<>::Broadcast(event);
    // Now the changes show: "first" and C are gone, and the late A was appended behind B.
    EXPECT_EQ(log, (Log{"B", "A"}));
}

TEST_F(MessengerTest, AListenerMayRemoveTheLastRegistrationWhileBeingCalled) {
    const std::string event = Event("Once");
    // Registered twice below. Each call takes away one registration, so the second call deletes
    // the event while its broadcast is still running.
    const Callback<int> once(&a, 1, [&](int value) {
        log.push_back("once:" + std::to_string(value));
        Messenger<int>::RemoveListener(event, Callback<int>(&a, 1, [](int) {}));
    });
    Messenger<int>::AddListener(event, once);
    Messenger<int>::AddListener(event, once);

    Messenger<int>::Broadcast(event, 1);
    // The second registration is still called after the first call removed one of the two, and
    // both calls receive the same argument.
    EXPECT_EQ(log, (Log{"once:1", "once:1"}));
    EXPECT_EQ(Raised<BroadcastException>([&] { Messenger<int>::Broadcast(event, 3, MessengerMode::REQUIRE_LISTENER); }),
              "Broadcasting message " + event + " but no listener found.");
}

TEST_F(MessengerTest, NestedBroadcastsOfOtherEventsKeepTheOuterSnapshot) {
    const std::string outer = Event("Outer");
    const std::string middle = Event("Middle");
    const std::string inner = Event("Inner");
    Messenger<>::AddListener(outer, Callback<>(&a, 1, [&] {
                                 log.push_back("outer");
                                 Messenger<>::Broadcast(middle);
                             }));
    Messenger<>::AddListener(outer, Callback<>(&b, &Recorder::OnNone));
    Messenger<>::AddListener(middle, Callback<>(&a, 2, [&] {
                                 log.push_back("middle");
                                 Messenger<int>::Broadcast(inner, 7);
                             }));
    // The inner event has more listeners than the outer one. If nested broadcasts shared a single
    // list, this one would overwrite the outer list and the final "B" would be lost or wrong.
    for (Recorder* recorder : {&a, &b, &c}) Messenger<int>::AddListener(inner, Callback<int>(recorder, &Recorder::OnInt));

    Messenger<>::Broadcast(outer);
    // Calls nest depth first: the first outer listener finishes its whole chain, middle and then
    // inner, before B gets its turn.
    EXPECT_EQ(log, (Log{"outer", "middle", "A:7", "B:7", "C:7", "B"}));
}

TEST_F(MessengerTest, ARecursiveBroadcastOfTheSameEventSeesTheTableOfItsOwnStart) {
    const std::string event = Event("Recursive");
    Messenger<int>::AddListener(event, Callback<int>(&a, 1, [&](int level) {
                                    log.push_back("R" + std::to_string(level));
                                    // The addition has to come before the nested broadcast on the
                                    // next line; the other way round, C would miss level 2. Adding
                                    // at level 1 alone keeps C from being registered more than
                                    // once.
                                    if (level == 1) Messenger<int>::AddListener(event, Callback<int>(&c, &Recorder::OnInt));
                                    // Ends the recursion: levels 0 and 1 broadcast again, level 2
                                    // does not.
                                    if (level < 2) Messenger<int>::Broadcast(event, level + 1);
                                }));
    Messenger<int>::AddListener(event, Callback<int>(&b, &Recorder::OnInt));

    Messenger<int>::Broadcast(event, 0);
    // Level 2 starts after C was added, so it alone reaches C. Levels 1 and 0 started earlier and,
    // once the nested calls return, finish with B only.
    EXPECT_EQ(log, (Log{"R0", "R1", "R2", "B:2", "C:2", "B:1", "B:0"}));
}

TEST_F(MessengerTest, AListenerThatThrowsEndsTheBroadcast) {
    const std::string event = Event("Failing");
    const Callback<> failing(&b, 1, [] { throw std::runtime_error("listener failed"); });
    Messenger<>::AddListener(event, Callback<>(&a, &Recorder::OnNone));
    Messenger<>::AddListener(event, failing);
    Messenger<>::AddListener(event, Callback<>(&c, &Recorder::OnNone));

    // The listener's own exception reaches the broadcaster with its type and text intact. A ran
    // before it, and C is skipped.
    EXPECT_EQ(Raised<std::runtime_error>([&] { Messenger<>::Broadcast(event); }), "listener failed");
    EXPECT_EQ(log, (Log{"A"}));

    log.clear();
    // A throwing listener stays subscribed until it is removed, and the table remains usable:
    // without it, the next broadcast reaches A and C.
    Messenger<>::RemoveListener(event, failing);
    Messenger<>::Broadcast(event);
    EXPECT_EQ(log, (Log{"A", "C"}));
}

TEST_F(MessengerTest, InvocationListIsATypedCopyInSubscriptionOrder) {
    const std::string event = Event("List");
    Messenger<int>::AddListener(event, Func<int, int>(&a, &Recorder::Scaled));
    Messenger<int>::AddListener(event, Func<int, int>(&c, 3, [](int value) { return -value; }));

    // Taken before the two removals, so the calls below show that the copy does not depend on the
    // table.
    std::vector<Func<int, int>> list = MessengerInternal::GetInvocationList<Func<int, int>>(event);
    Messenger<int>::RemoveListener(event, Func<int, int>(&a, &Recorder::Scaled));
    // Matches by owner c and key 3 although the body differs from the one that was added.
    Messenger<int>::RemoveListener(event, Func<int, int>(&c, 3, [](int) { return 0; }));

    ASSERT_EQ(list.size(), 2u);
    // "A" has one letter, so 4 * 1 = 4. The -4 that follows comes from the lambda originally
    // added, not from the one used for the removal, which would return 0.
    EXPECT_EQ(list[0](4), 4);
    EXPECT_EQ(list[1](4), -4);
    // The doubled parentheses are required: the comma in Func<int, int> would otherwise split the
    // macro argument.
    EXPECT_TRUE((MessengerInternal::GetInvocationList<Func<int, int>>(event).empty()));
}

// A listener and a sender meet only through this text, so a constant whose text drifted from its
// name could collide with another event or miss its partner. OnBallThrow and OnBallThrowed are two
// separate events despite their similar names.
TEST_F(MessengerTest, EventNamesAreTheirOwnConstantNames) {
    const std::pair<std::string_view, std::string_view> names[] = {
        {Message::PreGameStateChange, "PreGameStateChange"},
        {Message::PostGameStateChange, "PostGameStateChange"},
        {Message::OnBallLost, "OnBallLost"},
        {Message::OnEnemyDie, "OnEnemyDie"},
        {Message::OnBallThrow, "OnBallThrow"},
        {Message::OnBallThrowed, "OnBallThrowed"},
        {Message::OnFlipperUsed, "OnFlipperUsed"},
        {Message::LoadLevelFromLaunchingApp, "LoadLevelFromLaunchingApp"},
    };
    for (const auto& [constant, name] : names) EXPECT_EQ(constant, name);
}

}  // namespace
}  // namespace game
