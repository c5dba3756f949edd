#include "sim_pacing/sim_pacing.h"

#include <gtest/gtest.h>

#include <vector>

namespace debugger {
namespace {

// A counter that moves only when the test says, or by a fixed step at each reading.
struct FakeCounter : PerformanceCounter {
    explicit FakeCounter(int64_t frequency) : frequency(frequency) {}
    bool Available() override { return available; }
    int64_t Frequency() override { return frequency; }
    int64_t Now() override
    {
        ++readings;
        now += stepPerReading;
        return now;
    }

    int64_t frequency;
    bool available = true;
    int64_t now = 1'000'000;
    int64_t stepPerReading = 0;
    int readings = 0;
};

struct RecordingHost : PacingHost {
    void ShowRate() override { ++ratesShown; }
    void PostShowPc() override { ++pcPosts; }
    void Yield() override { ++yields; }
    int ratesShown = 0;
    int pcPosts = 0;
    int yields = 0;
};

TEST(SimPacing, SliceConstantsOfTheClock)
{
    struct Case {
        uint32_t hz;
        int64_t frequency;
        uint32_t sliceCycles;
        int64_t sliceTicks;
        uint32_t remainder;
        int64_t maximumDebt;
    };
    const Case cases[] = {
        {4'000'000, 3'579'545, 800'000, 715'909, 0, 357'954},
        {32'768, 10'000'000, 6'553, 1'999'816, 29'312, 999'908},
    };
    for (const Case& c : cases) {
        FakeCounter counter(c.frequency);
        RecordingHost host;
        std::atomic<uint32_t> cycles = 0;
        SimPacing pacing(counter, host, cycles);
        pacing.Start(c.hz);
        EXPECT_EQ(pacing.SliceCycles(), c.sliceCycles) << c.hz;
        EXPECT_EQ(pacing.SliceTicks(), c.sliceTicks) << c.hz;
        EXPECT_EQ(pacing.SliceRemainder(), c.remainder) << c.hz;
        EXPECT_EQ(pacing.MaximumDebt(), c.maximumDebt) << c.hz;
        EXPECT_EQ(pacing.Mode(), kPaceExact);
    }
}

TEST(SimPacing, StartsAtOneMegahertzAndYieldsOnlyWithoutACounter)
{
    FakeCounter counter(10'000'000);
    RecordingHost host;
    std::atomic<uint32_t> cycles = 0;
    SimPacing pacing(counter, host, cycles);
    pacing.Start(0);
    EXPECT_EQ(pacing.Clock(), 1'000'000u);
    pacing.SetSimClock(0);
    EXPECT_EQ(pacing.Clock(), 1'000'000u);

    FakeCounter none(10'000'000);
    none.available = false;
    SimPacing unpaced(none, host, cycles);
    unpaced.Start(32'768);
    EXPECT_EQ(unpaced.Mode(), kPaceYieldOnly);
    for (int i = 0; i < 1000; ++i)
        unpaced.Pace();
    EXPECT_EQ(host.yields, 0);
}

// A run at 1 MHz on a 10 MHz counter, reset at its start.
struct ExactPacing : testing::Test {
    FakeCounter counter{10'000'000};
    RecordingHost host;
    std::atomic<uint32_t> cycles = 0;
    SimPacing pacing{counter, host, cycles};

    void SetUp() override
    {
        pacing.Start(1'000'000);
        pacing.ResetPacing();
    }
};

TEST_F(ExactPacing, ASimulationASecondBehindMovesItsTargetAndGoesOn)
{
    cycles = 10;
    counter.now += counter.frequency; // a second of real time has passed
    const int before = counter.readings;
    pacing.PaceExact();
    EXPECT_EQ(counter.readings, before + 1);
    EXPECT_EQ(pacing.TargetTime(), counter.now - counter.frequency / 8);
}

TEST_F(ExactPacing, AheadOfRealTimeItWaitsForTheTarget)
{
    counter.stepPerReading = 1;
    cycles = 3; // 30 ticks of simulated time
    const int64_t start = counter.now;
    pacing.PaceExact();
    EXPECT_EQ(counter.now, start + 30);
    // The run's first reading is at its start: the rate shows at once.
    EXPECT_EQ(host.ratesShown, 1);
    EXPECT_EQ(host.pcPosts, 1);
}

TEST(SimPacing, TheShownRateStaysBelowTenMillion)
{
    struct Case {
        uint32_t cycles;
        uint32_t shown;
    };
    for (const Case c : {Case{10'000'001, 9'999'999}, Case{10'000'000, 10'000'000}}) {
        FakeCounter counter(10'000'000);
        RecordingHost host;
        std::atomic<uint32_t> cycles = 0;
        SimPacing pacing(counter, host, cycles);
        pacing.Start(4'000'000'000u); // so that the cycles take little simulated time
        pacing.ResetPacing();
        cycles = c.cycles;
        counter.now += counter.frequency; // one second later
        pacing.PaceExact();
        EXPECT_EQ(pacing.MeasuredRate(), c.shown) << c.cycles;
        EXPECT_EQ(host.ratesShown, 1);
    }
}

TEST_F(ExactPacing, AnIdleCyclePassesRealTimeWithoutCounting)
{
    counter.stepPerReading = 1;
    cycles = 5;
    pacing.PaceExact();
    const int64_t before = counter.now;
    pacing.PaceIdleCycle();
    EXPECT_EQ(cycles, 4u);
    EXPECT_EQ(counter.now, before + 10);
}

using AdaptivePacing = ExactPacing; // the same set-up; the test picks the step

TEST_F(AdaptivePacing, ASlowSliceLowersTheYieldStepAndAnUnmeasuredOneKeepsIt)
{
    cycles = pacing.SliceCycles();
    pacing.PaceAdaptive(); // the slice took no measurable time
    EXPECT_EQ(pacing.YieldStep(), SimPacing::kYieldUnit);

    cycles = 2 * pacing.SliceCycles();
    counter.now += 3 * pacing.SliceTicks(); // three times as long as planned
    pacing.PaceAdaptive();
    EXPECT_EQ(pacing.YieldStep(), SimPacing::kYieldUnit / 3 | 1);
    EXPECT_EQ(pacing.Debt(), 0); // beyond the maximum debt: forgiven
}

TEST_F(AdaptivePacing, WithinASliceItOnlyYieldsByItsStep)
{
    const int before = counter.readings;
    for (int i = 0; i < 100; ++i) {
        ++cycles;
        pacing.PaceAdaptive();
    }
    EXPECT_EQ(counter.readings, before);
    EXPECT_EQ(host.yields, 0);
}

} // namespace
} // namespace debugger
