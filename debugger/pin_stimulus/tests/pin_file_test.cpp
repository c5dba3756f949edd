/*
 * Compiles short .PIN texts into a PinStimulus, feeds it key events and input changes, and
 * compares the pin levels that come back through a recording host. Queueing and applying run on
 * one thread here, so the results are in order and complete when a call returns. The reports pile
 * up in the host until a test takes them, which also empties the list, so each comparison covers
 * what happened since the last one.
 */
#include "pin_stimulus/pin_stimulus.h"

#include "platform/recording_presenter.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace debugger {
namespace {

using Report = std::pair<std::uint32_t, std::uint32_t>; // pin, level

constexpr std::uint32_t kKeyUp = 0xC000; // released, previously down

class RecordingHost : public PinSimulationHost {
public:
    void PinOutputsChangedHook(std::uint32_t pin, std::uint32_t level) override { reports.push_back({pin, level}); }
    // A pin without an entry reads 3, the answer of the base class.
    std::uint32_t ReadPinInput(std::uint32_t pin) override { return inputs.count(pin) ? inputs[pin] : 3; }
    void KeyEventPhaseHook(int phase) override { phases.push_back(phase); }
    bool KeyWakesTarget() override { return wakes; }
    bool RunBusy() override { return busy; }
    int RunState() override { return runState; }
    void SetRunState(int value) override { runState = value; }

    std::vector<Report> reports;
    std::vector<int> phases;
    std::map<std::uint32_t, std::uint32_t> inputs;
    bool wakes = false;
    // Keys are refused while no run is busy, so the tests start inside a run.
    bool busy = true;
    int runState = 1;
};

class PinFile : public ::testing::Test {
protected:
    // Queues a key event and applies it as the run thread would.
    bool Key(std::uint32_t code, bool press, unsigned modifiers = 0)
    {
        // The result tells whether the key was taken, not whether a pin changed: a second press of
        // a held key is taken and reports nothing.
        const bool taken = stimulus.QueueSimKeyEvent(code, press ? 0 : kKeyUp, modifiers);
        while (stimulus.SimKeyEventPending())
            stimulus.ApplySimKeyEvent();
        return taken;
    }
    std::vector<Report> TakeReports() { return std::exchange(host.reports, {}); }

    platform::ScopedRecordingPresenter messages;
    // Declared before the stimulus, which keeps a reference to it, and so destroyed after it.
    RecordingHost host;
    PinStimulus stimulus{host};
};

TEST_F(PinFile, KeyHeldDrivesPinLowInAnyCase)
{
    // P03 is pin 3 and VSS drives it low, level 5; the release leaves it undriven, level 0. Phases
    // 1 and 2 enclose each of the two events.
    stimulus.CompilePinText("p03 vss a");
    ASSERT_TRUE(stimulus.Compiled());
    EXPECT_TRUE(Key('A', true));
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{3, 5}}));
    EXPECT_TRUE(Key('A', false));
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{3, 0}}));
    EXPECT_EQ(host.phases, (std::vector<int>{1, 2, 1, 2}));
    EXPECT_TRUE(messages->Texts().empty());
}

TEST_F(PinFile, InvertedConditionDrivesWhileReleased)
{
    stimulus.CompilePinText("P03 VDD -A");
    Key('A', true);
    Key('A', false);
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{3, 0}, {3, 4}}));
}

TEST_F(PinFile, ToggleOnEachRelease)
{
    // Presses change nothing. The first release switches the drive on and the second switches it
    // off.
    stimulus.CompilePinText("P03 VDD ^A");
    Key('A', true);
    EXPECT_TRUE(TakeReports().empty());
    Key('A', false);
    Key('A', true);
    Key('A', false);
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{3, 4}, {3, 0}}));
}

TEST_F(PinFile, FirstDrivenLevelWinsOverPull)
{
    // P10 is octal, so pin 8. Holding B drives it low over the pull; letting go falls back to the
    // pull, level 1.
    stimulus.CompilePinText("P10 PH TRUE\r\nP10 VSS B\r\n");
    stimulus.InitPinStates();
    const std::vector<Report> initial = TakeReports();
    // After the header's report, pin p stands at index 1 + p.
    ASSERT_EQ(initial.size(), 1u + 128u); // the header, then every pin once more
    EXPECT_EQ(initial[0], (Report{8, 1}));
    EXPECT_EQ(initial[1 + 8], (Report{8, 1}));
    EXPECT_EQ(initial[1 + 9], (Report{9, 0}));
    Key('B', true);
    Key('B', false);
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{8, 5}, {8, 1}}));
}

TEST_F(PinFile, EndStopsTheChain)
{
    // The order of the entries decides: with A held the walk ends at once and pin 0 has level 0,
    // although B is still down. Releasing A brings B's drive back.
    stimulus.CompilePinText("P00 END A  P00 PL TRUE  P00 VDD B");
    Key('B', true);
    Key('A', true); // END before the pull and the drive: nothing drives
    Key('A', false);
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{0, 4}, {0, 0}, {0, 4}}));
}

TEST_F(PinFile, PinFollowsPinAlwaysOrOnCondition)
{
    // Pins 8 and 9 copy pins 0 and 1, pin 9 just while B is held. Pins 10 and 11 use pin 2 as a
    // condition, and its level 1, pulled high, counts as high: 10 is driven and inverted 11 is
    // not.
    stimulus.CompilePinText("P10 P00 TRUE  P11 P01 B  P12 VDD P02  P13 VSS -P02");
    host.inputs = {{0, 4}, {1, 5}, {2, 1}};
    stimulus.PinInputsChanged(0, 0b111);
    // P01 has no list yet: it is only reported, undriven.
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{8, 4}, {1, 0}, {10, 4}, {11, 0}}));
    Key('B', true);
    // The press copies the present level of pin 1 at once, without waiting for an input change.
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{9, 5}}));
    host.inputs[1] = 4;
    stimulus.PinInputsChanged(1, 1);
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{9, 4}}));
    Key('B', false);
    // Pin 1 has lost its follower again, so the change reports pin 1 itself as undriven.
    stimulus.PinInputsChanged(1, 1);
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{9, 0}, {1, 0}}));
}

// Many entries on one pin: each key changes one slot, and the level is that
// of a walk of the pin's chain, as each change leaves it.
TEST_F(PinFile, TheFirstDriveWinsUpToAnEnd)
{
    stimulus.CompilePinText("P00 PL TRUE  P00 VDD A  P00 END B  P00 PH C  P00 VSS D");
    const std::pair<char, bool> keys[] = {
        {'D', true}, {'C', true}, {'D', false}, {'B', true}, {'D', true}, {'A', true}, {'B', false}, {'A', false},
    };
    for (const auto& [key, press] : keys)
        Key(key, press);
    // D drives low, and C's pull cannot change that. Without D the later pull, PH, beats PL and
    // gives 1. B then cuts off PH and D, leaving PL's 2. A stands before the END, so its 4 holds
    // with B down or up; once A goes, D's 5 returns.
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{0, 5}, {0, 5}, {0, 1}, {0, 2}, {0, 2}, {0, 4}, {0, 4}, {0, 5}}));
}

// A follow that stops and starts again goes behind the others of its source.
TEST_F(PinFile, FollowsKeepTheOrderTheyStartedIn)
{
    stimulus.CompilePinText("P10 P00 B  P11 P00 C");
    host.inputs = {{0, 4}};
    Key('B', true);
    Key('C', true);
    Key('B', false);
    Key('B', true);
    // B restarted after C, so pin 9 is reported before pin 8. With both follows gone, the last
    // change reports pin 0 itself.
    stimulus.PinInputsChanged(0, 1);
    Key('C', false);
    Key('B', false);
    stimulus.PinInputsChanged(0, 1);
    EXPECT_EQ(TakeReports(),
              (std::vector<Report>{{8, 4}, {9, 4}, {8, 0}, {8, 4}, {9, 4}, {8, 4}, {9, 0}, {8, 0}, {0, 0}}));
}

struct FaultCase {
    const char* text;
    std::vector<std::string> messages;
    bool compiled;
};

TEST_F(PinFile, EntryErrors)
{
    // The number in a message counts entries, not text lines: XYZ is in entry 2 of a single line.
    // An invalid word ends the reading, so the first case compiles nothing, while entries before
    // the error still count. An unusable source or condition is reported, yet its entry sets the
    // compiled flag. An entry cut short gives no message.
    const FaultCase cases[] = {
        {"P08 VDD A  P03 VSS B", {"The line 1 : P08 must a valid pin name"}, false},
        {"P03 VSS A  P04 XYZ A  P05 VSS B", {"The line 2 : XYZ must a valid source name"}, true},
        {"P03 VSS Q1", {"The line 1 : Q1 must a valid condition name"}, false},
        {"P03 A B  P04 VSS C", {"The line 1 : the source not be used"}, true},
        {"P03 VDD VSS", {"The line 1 : the condition not be used"}, true},
        {"P03 VDD ^P01", {"The line 1 : the condition not be used"}, true},
        {"P03 END ^A", {"The line 1 : the source not be used"}, true},
        {"P03 END TRUE", {"The line 1 : the source not be used"}, true},
        {"P03 VSS", {}, false},
    };
    for (const FaultCase& c : cases) {
        // The same stimulus serves all cases, so a false result after a true one also shows that
        // compiling resets the flag.
        messages->Clear();
        stimulus.CompilePinText(c.text);
        EXPECT_EQ(messages->Texts(), c.messages) << c.text;
        EXPECT_EQ(stimulus.Compiled(), c.compiled) << c.text;
        for (const auto& message : messages->Messages())
            EXPECT_EQ(message.style, platform::kMsgIconQuestion);
    }
}

TEST_F(PinFile, ReadingGoesOnAfterAnUnusedSource)
{
    stimulus.CompilePinText("P03 A B\nP04 VSS C");
    Key('B', true); // entry 1's slot stays undriven; B has no action
    Key('C', true);
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{4, 5}}));
}

TEST_F(PinFile, KeyQueueRules)
{
    stimulus.CompilePinText("P03 VSS A  P04 VSS SHIFT+A  P05 VSS CTRL+A");
    EXPECT_TRUE(stimulus.QueueSimKeyEvent('A', 0x4000, 0)); // an auto-repeat is swallowed
    EXPECT_FALSE(stimulus.SimKeyEventPending());
    EXPECT_FALSE(stimulus.QueueSimKeyEvent('B', 0, 0));      // nothing listens to B
    EXPECT_FALSE(stimulus.QueueSimKeyEvent(0x70, 0, 0));     // F1 is no digit or letter
    EXPECT_TRUE(Key('A', true, kSimKeyShift));
    // With both modifiers the code is again 65 + 48 = 113, already held, so pin 4 is not reported
    // twice.
    EXPECT_TRUE(Key('A', true, kSimKeyControl | kSimKeyShift)); // Shift wins
    EXPECT_TRUE(Key('A', true, kSimKeyControl));
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{4, 5}, {5, 5}}));
    host.busy = false;
    EXPECT_FALSE(stimulus.QueueSimKeyEvent('A', 0, 0));
}

TEST_F(PinFile, NothingIsQueuedWithoutAProgram)
{
    // An empty text leaves the compiled flag clear, and the key stays with the caller.
    stimulus.CompilePinText("");
    EXPECT_FALSE(stimulus.QueueSimKeyEvent('A', 0, 0));
}

TEST_F(PinFile, A33rdPendingKeyIsDropped)
{
    stimulus.CompilePinText("P03 VSS A");
    // Presses and releases alternate, so each applied event changes the pin and gives a report.
    // The 33rd finds the ring full but still counts as taken.
    for (int i = 0; i < 33; ++i)
        EXPECT_TRUE(stimulus.QueueSimKeyEvent('A', i % 2 ? kKeyUp : 0, 0));
    int applied = 0;
    while (stimulus.SimKeyEventPending()) {
        stimulus.ApplySimKeyEvent();
        ++applied;
    }
    EXPECT_EQ(applied, 32);
    EXPECT_EQ(TakeReports().size(), 32u);
}

TEST_F(PinFile, HeldKeysAreReleasedAtTheEndOfARun)
{
    stimulus.CompilePinText("P03 VSS A  P04 VDD B");
    Key('A', true);
    Key('A', true); // a press of a held key is ignored
    Key('B', true);
    TakeReports();
    host.phases.clear();
    // The keys are released in the order they were pressed, inside a single pair of phases for the
    // whole batch.
    stimulus.ReleaseSimKeys();
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{3, 0}, {4, 0}}));
    EXPECT_EQ(host.phases, (std::vector<int>{1, 2}));
    EXPECT_TRUE(stimulus.HeldKeys().empty());
}

TEST_F(PinFile, AKeyWakesAHaltedChipWhenTheEngineSaysSo)
{
    stimulus.CompilePinText("P03 VSS A");
    // State 3 is a halt. It survives the key until the host says that keys wake the chip; then
    // even a release sets the state to 1.
    host.runState = 3;
    Key('A', true);
    EXPECT_EQ(host.runState, 3);
    host.wakes = true;
    Key('A', false);
    EXPECT_EQ(host.runState, 1);
}

TEST_F(PinFile, PortInputChangeInTraceOnlyLogs)
{
    stimulus.CompilePinText("P12 VDD P02");
    host.inputs = {{2, 4}};
    host.runState = 5;
    // Bit 2 of port 0 is P02, the condition of pin 10. In state 5 the change drives nothing; in
    // state 4 it drives pin 10 and the wake sets state 2, not 1 as a key does after a halt.
    stimulus.PortInputChanged(0, 0b100);
    EXPECT_TRUE(TakeReports().empty());
    host.runState = 4;
    host.wakes = true;
    stimulus.PortInputChanged(0, 0b100);
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{10, 4}}));
    EXPECT_EQ(host.runState, 2);
}

TEST_F(PinFile, LoadsTheProgramsPinFile)
{
    platform::TemporaryFolder folder;
    folder.Write("demo.PIN", "P03 VSS A\n");
    // The source file need not exist; its path just leads to demo.PIN. The second load finds no
    // such file and clears the earlier program's flag.
    stimulus.LoadPinFile((folder / "demo.asm").string());
    EXPECT_TRUE(stimulus.Compiled());
    stimulus.LoadPinFile((folder / "other.asm").string());
    EXPECT_FALSE(stimulus.Compiled());
}

} // namespace
} // namespace debugger
