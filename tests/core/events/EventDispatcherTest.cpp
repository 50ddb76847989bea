// The dispatcher: handler order of both kinds, duplicates, identity of handlers, re-entrant changes of
// the lists during a dispatch, the two stop rules, destroyed receivers and the id forms.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/events/Event.h"
#include "core/events/EventDispatcherBase.h"
#include "engine/base/Log.h"

namespace {

using Norvane::Core::Events::DataEventHandlerFunction;
using Norvane::Core::Events::Event;
using Norvane::Core::Events::EventDispatcherBase;
using Norvane::Core::Events::EventHandlerFunction;

// Registers handlers on a dispatcher, dispatches an event and compares the order of the recorded
// calls. Probe methods and the free functions append to the list this pointer names; the fixture
// points it at its own vector for the length of a test, so no handler may run outside one. A test
// changes the dispatcher or destroys receivers in mid-dispatch by giving a Probe an onEvent
// reaction.
std::vector<std::string>* gCalls = nullptr;

// A receiver that records its calls under its own name and can be told what to do inside a call.
class Probe : public engine::Object {
  public:
    explicit Probe(std::string name) : name_(std::move(name)) {}

    void Plain() { Record("plain"); }
    void Other() { Record("other"); }
    // Records first and reacts second, so the line of an outer call stands before those of a
    // dispatch started inside it.
    void WithEvent(Event& event) {
        Record("data:" + event.name());
        if (onEvent) {
            onEvent(event);
        }
    }
    void Stopper(Event& event) {
        Record("stop");
        event.stopPropagation();
    }
    void Locker(Event& event) {
        Record("lock");
        event.stopImmediatePropagation();
    }

    // Builds a new handler value on each call. Removal still finds the registered one, because
    // handlers compare by receiver and function.
    EventHandlerFunction plain() { return EventHandlerFunction::Of<&Probe::Plain>(*this); }
    EventHandlerFunction other() { return EventHandlerFunction::Of<&Probe::Other>(*this); }
    DataEventHandlerFunction data() { return DataEventHandlerFunction::Of<&Probe::WithEvent>(*this); }

    // Empty unless a test sets it, hence the check before the call: calling an empty std::function
    // throws.
    std::function<void(Event&)> onEvent;

  private:
    void Record(const std::string& what) { gCalls->push_back(name_ + "." + what); }
    std::string name_;
};

void FreeOne() {
    gCalls->push_back("free1");
}
void FreeTwo() {
    gCalls->push_back("free2");
}
void FreeStopper(Event& event) {
    gCalls->push_back("freeStop");
    event.stopPropagation();
}

class EventDispatcherTest : public ::testing::Test {
  protected:
    EventDispatcherTest() { gCalls = &calls; }
    ~EventDispatcherTest() override { gCalls = nullptr; }

    std::vector<std::string> calls;
    engine::CaptureLog log;
    // Members are destroyed in reverse order, so the probes go before the dispatcher that may
    // still list their handlers.
    EventDispatcherBase dispatcher;
    Probe a{"a"};
    Probe b{"b"};
};

// The plain handler is added first but runs second. The repeated data handler is not stored again
// and leaves one log line.
TEST_F(EventDispatcherTest, DataHandlersRunFirstAndDuplicatesWarnOnce) {
    dispatcher.addEventListener("x", a.plain());
    dispatcher.addEventListener("x", a.data());
    dispatcher.addEventListener("x", a.data());
    dispatcher.dispatch("x");
    EXPECT_EQ(calls, (std::vector<std::string>{"a.data:x", "a.plain"}));
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"has ===========Listen=x"});

    log.Clear();
    // The id reaches the same list as the name, so this is a duplicate too. The warning then shows
    // the number instead of the name.
    dispatcher.addEventListener(Event::IdOf("x"), a.plain());
    EXPECT_EQ(log.Texts(),
              std::vector<std::string>{"has ===========Listen=" + std::to_string(Event::IdOf("x"))});
}

TEST_F(EventDispatcherTest, HandlersAreEqualByReceiverAndFunction) {
    dispatcher.addEventListener("x", a.plain());
    dispatcher.addEventListener("x", b.plain());
    dispatcher.addEventListener("x", a.other());
    dispatcher.dispatch("x");
    EXPECT_EQ(calls, (std::vector<std::string>{"a.plain", "b.plain", "a.other"}));
    EXPECT_TRUE(log.Texts().empty());

    calls.clear();
    dispatcher.removeEventListener("x", b.plain());
    // The temporary has the same name as a but is another object, so a.plain must stay registered.
    dispatcher.removeEventListener("x", Probe("a").plain());  // another receiver: not registered
    dispatcher.dispatch("x");
    EXPECT_EQ(calls, (std::vector<std::string>{"a.plain", "a.other"}));
}

TEST_F(EventDispatcherTest, RemovingDuringDispatchTakesEffectNextTime) {
    dispatcher.addEventListener("x", a.data());
    dispatcher.addEventListener("x", b.data());
    // The first handler removes both. b still runs because the data list was copied before the
    // calls began, while HasListeners already reports the emptied list.
    a.onEvent = [&](Event&) {
        dispatcher.removeEventListener("x", a.data());
        dispatcher.removeEventListener("x", b.data());
    };
    dispatcher.dispatch("x");
    EXPECT_EQ(calls, (std::vector<std::string>{"a.data:x", "b.data:x"}));
    EXPECT_FALSE(dispatcher.HasListeners("x"));
    calls.clear();
    dispatcher.dispatch("x");
    EXPECT_TRUE(calls.empty());

    dispatcher.addEventListener("x", a.plain());  // a first add again after the entry went away
    dispatcher.dispatch("x");
    EXPECT_EQ(calls, std::vector<std::string>{"a.plain"});
}

TEST_F(EventDispatcherTest, AddingDuringDispatchFollowsTheCopies) {
    dispatcher.addEventListener("x", a.data());
    a.onEvent = [&](Event&) {
        dispatcher.addEventListener("x", b.data());   // data list already copied: not called now
        dispatcher.addEventListener("x", b.plain());  // plain list copied later: called now
    };
    dispatcher.dispatch("x");
    EXPECT_EQ(calls, (std::vector<std::string>{"a.data:x", "b.plain"}));
}

TEST_F(EventDispatcherTest, ClearInsideAHandlerKeepsTheCurrentCopy) {
    dispatcher.addEventListener("x", a.data());
    dispatcher.addEventListener("x", b.data());
    dispatcher.addEventListener("x", b.plain());
    // b.data is in the copy under way and still runs. b.plain does not, since the plain list is
    // copied only after the data handlers, when it has already been cleared.
    a.onEvent = [&](Event&) { dispatcher.clearEvents(); };
    dispatcher.dispatch("x");
    EXPECT_EQ(calls, (std::vector<std::string>{"a.data:x", "b.data:x"}));
    calls.clear();
    dispatcher.dispatch("x");
    EXPECT_TRUE(calls.empty());
}

// After a stops the event, later handlers run only if their receiver is a as well. This holds
// across both lists: a.data and a.plain are called, b.data and b.plain are skipped.
TEST_F(EventDispatcherTest, StopPropagationKeepsOnlyTheStoppingReceiver) {
    dispatcher.addEventListener("x", DataEventHandlerFunction::Of<&Probe::Stopper>(a));
    dispatcher.addEventListener("x", b.data());
    dispatcher.addEventListener("x", a.data());
    dispatcher.addEventListener("x", a.plain());
    dispatcher.addEventListener("x", b.plain());
    dispatcher.dispatch("x");
    EXPECT_EQ(calls, (std::vector<std::string>{"a.stop", "a.data:x", "a.plain"}));
}

// A free function has no receiver, so the handlers that count as the same target are the other
// free ones. FreeOne runs and a.plain is passed over.
TEST_F(EventDispatcherTest, StopPropagationByAFreeFunctionKeepsFreeFunctions) {
    dispatcher.addEventListener("x", DataEventHandlerFunction::Free<&FreeStopper>());
    dispatcher.addEventListener("x", a.plain());
    dispatcher.addEventListener("x", EventHandlerFunction::Free<&FreeOne>());
    dispatcher.dispatch("x");
    EXPECT_EQ(calls, (std::vector<std::string>{"freeStop", "free1"}));
}

// Stronger than stopPropagation: even the remaining handlers of the same receiver are dropped.
TEST_F(EventDispatcherTest, StopImmediatePropagationEndsTheDispatch) {
    dispatcher.addEventListener("x", DataEventHandlerFunction::Of<&Probe::Locker>(a));
    dispatcher.addEventListener("x", a.data());
    dispatcher.addEventListener("x", a.plain());
    dispatcher.dispatch("x");
    EXPECT_EQ(calls, std::vector<std::string>{"a.lock"});
}

TEST_F(EventDispatcherTest, DestroyedReceiversAreSkipped) {
    auto gone = std::make_unique<Probe>("gone");
    dispatcher.addEventListener("x", gone->data());
    dispatcher.addEventListener("x", a.data());
    // gone has already been called for "x" when this destroys it, so its line is recorded. During
    // "y" the reaction resets a pointer that is already empty, which does nothing.
    a.onEvent = [&](Event&) { gone.reset(); };
    dispatcher.addEventListener("y", a.data());
    dispatcher.addEventListener("y", EventHandlerFunction::Free<&FreeTwo>());
    dispatcher.dispatch("x");
    gone = std::make_unique<Probe>("late");
    dispatcher.addEventListener("y", gone->plain());
    // Destroyed after registration and before the dispatch, so the entry is still listed but no
    // "late" line may appear.
    gone.reset();
    dispatcher.dispatch("y");
    EXPECT_EQ(calls, (std::vector<std::string>{"gone.data:x", "a.data:x", "a.data:y", "free2"}));
}

TEST_F(EventDispatcherTest, NameAndIdFormsReachTheSameHandlers) {
    std::vector<std::string> names;
    a.onEvent = [&](Event& event) {
        names.push_back(event.name());
        EXPECT_EQ(event.dispatcher(), &dispatcher);
        // The current target is the receiver of the running handler, not the dispatcher.
        EXPECT_EQ(event.currentTarget(), &a);
    };
    dispatcher.addEventListener(Event::IdOf("x"), a.data());
    dispatcher.dispatch("x");
    dispatcher.dispatchEvent("x", engine::Variant(3));
    dispatcher.dispatch(Event::IdOf("x"));
    // A dispatch by id alone carries no name, so the third entry is empty even though the same
    // handler was reached.
    EXPECT_EQ(names, (std::vector<std::string>{"x", "x", ""}));
    EXPECT_NE(Event::IdOf("x"), Event::IdOf("y"));
}

TEST_F(EventDispatcherTest, AHandlerMayDispatchAgain) {
    int depth = 0;
    a.onEvent = [&](Event& event) {
        // Only the first call dispatches again, which keeps the recursion finite. The inner run
        // calls a and b in full; back in the outer run the stop still holds and b is skipped,
        // giving a, a, b.
        if (++depth == 1) {
            event.stopPropagation();
            dispatcher.dispatch("x");  // its own record: not stopped
        }
    };
    dispatcher.addEventListener("x", a.data());
    dispatcher.addEventListener("x", b.data());
    dispatcher.dispatch("x");
    EXPECT_EQ(calls, (std::vector<std::string>{"a.data:x", "a.data:x", "b.data:x"}));
}

TEST_F(EventDispatcherTest, ADispatcherDeletedByAHandlerEndsItsDispatch) {
    auto owned = std::make_unique<EventDispatcherBase>();
    owned->addEventListener("x", a.data());
    owned->addEventListener("x", b.plain());
    // Destroys the dispatcher while its own dispatch is still running. After the handler returns,
    // its lists are gone, so b.plain must not be reached.
    a.onEvent = [&](Event&) { owned.reset(); };
    owned->dispatch("x");
    EXPECT_EQ(calls, std::vector<std::string>{"a.data:x"});
}

}  // namespace
