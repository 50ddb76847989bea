// Changing the tree from inside a callback: each mutation is made by the middle of three children
// while it is being called in each phase, with AddressSanitizer watching. Afterwards nothing that
// was disposed is called again and everything still attached keeps being called.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "core/display/DisplayObject.h"
#include "core/display/DisplayObjectContainer.h"
#include "core/display/MovieClip.h"
#include "core/events/Event.h"
#include "core/utils/Timer.h"
#include "core/utils/TimerEvent.h"
#include "tests/support/DisplayWorld.h"

namespace {

using coretest::DisplayWorld;
using Norvane::Core::Display::DisplayObject;
using Norvane::Core::Display::DisplayObjectContainer;
using Norvane::Core::Events::Event;
using Norvane::Core::Events::EventHandlerFunction;

enum class Phase { EnterFrame, Dispatch, TimerEvent, ClipEnd };
enum class Mutation { RemoveSelf, RemoveNextSibling, RemoveParent, AddChild, Reparent, Dispose };

const char* PhaseName(Phase phase) {
    switch (phase) {
        case Phase::EnterFrame:
            return "EnterFrame";
        case Phase::Dispatch:
            return "Dispatch";
        case Phase::TimerEvent:
            return "TimerEvent";
        case Phase::ClipEnd:
            return "ClipEnd";
    }
    return "";
}

const char* MutationName(Mutation mutation) {
    switch (mutation) {
        case Mutation::RemoveSelf:
            return "RemoveSelf";
        case Mutation::RemoveNextSibling:
            return "RemoveNextSibling";
        case Mutation::RemoveParent:
            return "RemoveParent";
        case Mutation::AddChild:
            return "AddChild";
        case Mutation::Reparent:
            return "Reparent";
        case Mutation::Dispose:
            return "Dispose";
    }
    return "";
}

void PrintTo(Phase phase, std::ostream* os) {
    *os << PhaseName(phase);
}

void PrintTo(Mutation mutation, std::ostream* os) {
    *os << MutationName(mutation);
}

// A child that counts its calls; the one told to mutate does so on its first call.
class Child : public DisplayObjectContainer {
  public:
    void Call() {
        ++*calls;
        if (mutate) {
            auto once = std::move(mutate);
            mutate = nullptr;
            once();
        }
    }
    EventHandlerFunction handler() { return EventHandlerFunction::Of<&Child::Call>(*this); }

    // Kept outside the object, so that it can be read after the object is freed.
    int* calls = nullptr;
    std::function<void()> mutate;
};

class ReentrancyTest : public ::testing::TestWithParam<std::tuple<Phase, Mutation>> {
  protected:
    static constexpr const char* kPoke = "poke";

    ReentrancyTest() {
        if (phase() == Phase::ClipEnd) {
            clip.init(1, 1, false, false, engine::ParamMap::Make({{"start", true}}));
        }
        display.stage.addChild(&holder);
        int i = 0;
        for (Child* c : {&c0, &c1, &c2}) {
            c->calls = &calls[i++];
            holder.addChild(c);
            Listen(*c);
        }
    }

    void Listen(Child& c) {
        switch (phase()) {
            case Phase::EnterFrame:
                c.addEventListener(Event::ENTER_FRAME, c.handler());
                break;
            case Phase::Dispatch:
                holder.addEventListener(kPoke, c.handler());
                break;
            case Phase::TimerEvent:
                timer.addEventListener(Norvane::Core::Utils::TimerEvent::TIMER, c.handler());
                break;
            case Phase::ClipEnd:
                clip.addEventListener(Norvane::Core::Display::MovieClip::MOVIE_COMPLETED, c.handler());
                break;
        }
    }

    Phase phase() const { return std::get<0>(GetParam()); }

    // One round of the phase: a frame (ticks, the timer's steps and the one-frame clip's end are due
    // every frame after the first), followed by one dispatch in the dispatch phase.
    void Round() {
        if (phase() == Phase::ClipEnd) {
            clip.playFromBegin();
        }
        if (phase() == Phase::TimerEvent && !timer.running()) {
            timer.init(Norvane::Core::Utils::Timer::TIMER_LOOP_TIMES, 0);
            timer.start();
        }
        display.world.Frames(1);
        if (phase() == Phase::Dispatch && holderRef && !holderRef->deleted()) {
            holderRef->dispatch(kPoke);
        }
    }

    DisplayWorld display;
    DisplayObjectContainer& holder = display.Make<DisplayObjectContainer>("holder");
    const engine::Ref<DisplayObjectContainer> holderRef{&holder};
    DisplayObjectContainer& other = display.Make<DisplayObjectContainer>("other");
    Child& c0 = display.Make<Child>("c0");
    Child& c1 = display.Make<Child>("c1");
    Child& c2 = display.Make<Child>("c2");
    Norvane::Core::Utils::Timer& timer = display.Make<Norvane::Core::Utils::Timer>("timer");
    Norvane::Core::Display::MovieClip& clip = display.Make<Norvane::Core::Display::MovieClip>("clip");
    int calls[4] = {};  // c0, c1, c2 and a child added on the way
};

TEST_P(ReentrancyTest, NothingRemovedIsCalledNothingAttachedIsSkipped) {
    engine::Ref<Child> added;
    const Mutation mutation = std::get<1>(GetParam());
    c1.mutate = [&] {
        switch (mutation) {
            case Mutation::RemoveSelf:
                holder.removeChild(&c1, true);
                break;
            case Mutation::RemoveNextSibling:
                holder.removeChild(&c2, true);
                break;
            case Mutation::RemoveParent:
                display.stage.removeChild(&holder, true);
                break;
            case Mutation::AddChild:
                added = &display.Make<Child>("added");
                added->calls = &calls[3];
                holder.addChild(added.get());
                Listen(*added);
                break;
            case Mutation::Reparent:
                other.addChild(&c1);
                other.addChild(&c2);
                break;
            case Mutation::Dispose:
                c1.Dispose();
                break;
        }
    };
    const engine::Ref<Child> refs[] = {&c0, &c1, &c2};
    display.world.Frames(1);  // the first frame only starts the ticks
    Round();
    // A dispatch calls the whole copy of its list; the frame pass skips what was disposed meanwhile.
    const bool nextSiblingDisposed =
        mutation == Mutation::RemoveNextSibling || mutation == Mutation::RemoveParent;
    EXPECT_EQ(calls[0], 1);
    EXPECT_EQ(calls[1], 1);
    EXPECT_EQ(calls[2], phase() == Phase::EnterFrame && nextSiblingDisposed ? 0 : 1);

    const std::vector<int> callsBefore(std::begin(calls), std::end(calls));
    Round();
    Round();
    // Disposed children are freed by now; the others are called once per round.
    const bool gone[] = {mutation == Mutation::RemoveParent,
                         mutation == Mutation::RemoveSelf || mutation == Mutation::RemoveParent ||
                             mutation == Mutation::Dispose,
                         nextSiblingDisposed};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(!refs[i], gone[i]) << "child " << i;
        EXPECT_EQ(calls[i] - callsBefore[i], gone[i] ? 0 : 2) << "child " << i;
    }
    if (mutation == Mutation::AddChild) {
        EXPECT_TRUE(added);
        // A new tick starts on the object's first frame and first fires on its second.
        EXPECT_EQ(calls[3] - callsBefore[3], phase() == Phase::EnterFrame ? 1 : 2);
    }
}

INSTANTIATE_TEST_SUITE_P(AllPhases, ReentrancyTest,
                         ::testing::Combine(::testing::Values(Phase::EnterFrame, Phase::Dispatch,
                                                              Phase::TimerEvent, Phase::ClipEnd),
                                            ::testing::Values(Mutation::RemoveSelf,
                                                              Mutation::RemoveNextSibling,
                                                              Mutation::RemoveParent, Mutation::AddChild,
                                                              Mutation::Reparent, Mutation::Dispose)),
                         [](const ::testing::TestParamInfo<ReentrancyTest::ParamType>& info) {
                             return std::string(PhaseName(std::get<0>(info.param))) + "_" +
                                    MutationName(std::get<1>(info.param));
                         });

}  // namespace
