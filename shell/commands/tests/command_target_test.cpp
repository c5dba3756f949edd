/*
 * Checks how a command id finds its handler along a chain of targets, and how a CommandMap answers
 * for single ids and ranges. The handlers write down what they ran, so the tests compare the
 * returned values and also which function was reached.
 */
#include "commands/command_target.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shell {
namespace {

// A target that records which of its commands ran.
struct Recorder {
    CommandMap map;
    // Shared by the recorders of a test, so one list shows the order across targets.
    std::vector<std::string>* log;
    std::string name;

    void Handle(int id, CommandState state = {})
    {
        // The handler keeps `this`, so a recorder must stay where it is once Handle has been
        // called. The default state counts as enabled and unchecked.
        map.Add(id, [this, id] { log->push_back(name + ":" + std::to_string(id)); }, [state] { return state; });
    }
};

TEST(CommandRoutingTest, TheFirstTargetThatKnowsAnIdRunsItAndAnswersItsState)
{
    std::vector<std::string> log;
    Recorder pane{{}, &log, "pane"}, view{{}, &log, "view"}, frame{{}, &log, "frame"};
    view.Handle(1);
    frame.Handle(1, {true, true});
    frame.Handle(2, {true, true});
    pane.Handle(3, {false, false});
    frame.Handle(3);
    // The null entry stands for an absent target and must be passed over.
    CommandTarget* chain[] = {&pane.map, nullptr, &view.map, &frame.map};

    EXPECT_TRUE(DispatchCommand(chain, 1));
    EXPECT_TRUE(DispatchCommand(chain, 2));
    EXPECT_EQ(QueryCommandState(chain, 1), (CommandState{true, false}));
    EXPECT_EQ(QueryCommandState(chain, 2), (CommandState{true, true}));
    // The pane disables 3, so the frame's handler never runs.
    EXPECT_FALSE(DispatchCommand(chain, 3));
    EXPECT_EQ(QueryCommandState(chain, 3), (CommandState{false, false}));
    // Ids nobody handles are disabled and do nothing.
    EXPECT_EQ(QueryCommandState(chain, 4), (CommandState{false, false}));
    EXPECT_FALSE(DispatchCommand(chain, 4));
    EXPECT_EQ(log, (std::vector<std::string>{"view:1", "frame:2"}));
}

TEST(CommandRoutingTest, ARangeSharesItsFunctionsAndAnEntryWithoutUpdateIsEnabled)
{
    CommandMap map;
    std::vector<int> ran;
    // Only even ids are enabled, so 11 is inside the range but is refused and never reaches `ran`.
    map.Add(10, 19, [&](int id) { ran.push_back(id); }, [](int id) { return CommandState{id % 2 == 0, false}; });
    map.Add(30, [&] { ran.push_back(30); });
    CommandTarget* chain[] = {&map};

    EXPECT_TRUE(DispatchCommand(chain, 10));
    EXPECT_FALSE(DispatchCommand(chain, 11));
    EXPECT_TRUE(DispatchCommand(chain, 30));
    EXPECT_EQ(QueryCommandState(chain, 30), (CommandState{true, false}));
    // Both ends of the range belong to it: 9 and 20 are just outside, 29 and 31 surround the
    // single id. An unknown id gives no state at all, which differs from a disabled one.
    for (int outside : {9, 20, 29, 31})
        EXPECT_FALSE(map.UpdateCommand(outside).has_value()) << outside;
    EXPECT_EQ(ran, (std::vector<int>{10, 30}));
}

TEST(CommandRoutingTest, ACommandMayReplaceItsOwnEntryWhileItRuns)
{
    CommandMap map;
    int runs = 0;
    // The first run adds 1 and installs the second function, which adds 10, so 11 shows that each
    // ran once.
    map.Add(5, [&] {
        ++runs;
        map.Add(5, [&] { runs += 10; });
    });
    CommandTarget* chain[] = {&map};
    EXPECT_TRUE(DispatchCommand(chain, 5));
    EXPECT_TRUE(DispatchCommand(chain, 5));
    EXPECT_EQ(runs, 11);
}

} // namespace
} // namespace shell
