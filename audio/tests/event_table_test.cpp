/*
 * Checks how timed events become command words, how wave rates and cue labels are read, and how
 * these meet in the .dat file written beside a wave.
 */
#include "event_tables/event_table.h"

#include "platform/temporary_folder.h"
#include "wave_builder.h"

#include <gtest/gtest.h>

namespace vawen::test {
namespace {

// Records may come in any order, but OrderWithDelays must run before Text, as it sorts them and
// turns times into waits.
std::string TableText(std::vector<TimedEvent> records)
{
    CEventTable table;
    for (const TimedEvent& record : records)
        table.Append(record);
    table.OrderWithDelays();
    return table.Text();
}

TEST(EventTable, DelaysAndEventsBecomeCommandWords)
{
    // 600 ticks wait twice 250 ticks, then 100 (256 - 100 = 0x9c); event 3 is written swapped.
    EXPECT_EQ(TableText({{600, 3}}), "  000 \n  000 \n006 \n  000 \n  000 \n006 \n  000 \n  000 \n"
                                     "09c \n  030 \n  000 \n09c \n");
    // A first event at time 0 has no wait; a repeated time is dropped; an
    // event above 255 takes two words.
    EXPECT_EQ(TableText({{20, 2}, {10, 0x1A3}, {0, 1}, {10, 5}}),
              "010 \n  000 \n  000 \n  000 \n0f6 \n  03a \n  001 \n0f6 \n020 \n  000 \n0f6 \n");
    // 300 ticks are 250 and then 50 (256 - 50 = 0xce). Event 0x123 gives its low byte swapped,
    // 032, and then 001.
    EXPECT_EQ(TableText({{300, 0x123}}), "  000 \n  000 \n006 \n  000 \n  000 \n0ce \n  032 \n  001 \n0ce \n");
}

TEST(EventTable, ChipRatesAndLabels)
{
    // Each result is 64000 divided by a whole number, held between 2560 and 64000: 22050 becomes
    // 64000 / 3 = 21333.
    struct Rate {
        uint32_t wave;
        int chip;
    } rates[] = {{8000, 8000}, {16000, 16000}, {22050, 21333}, {1000, 2560}, {200000, 64000}, {0, 2560}};
    for (const Rate& r : rates)
        EXPECT_EQ(ChipSampleRate(r.wave), r.chip) << r.wave;

    // 4096 is the last event allowed. Negative numbers are refused here, though the encoder's
    // marks accept them.
    struct Label {
        const char* text;
        std::optional<int> event;
    } labels[] = {{"E", 0}, {"e12", 12}, {"E4096", 4096}, {"E4097", {}}, {"E1a", {}},
                  {"X1", {}}, {"", {}}, {"E-2", {}}};
    for (const Label& l : labels)
        EXPECT_EQ(ParseEventLabel(l.text), l.event) << l.text;
}

TEST(EventTable, WrittenBesideTheWave)
{
    platform::TemporaryFolder folder;
    // Cues at samples 100, 200, 300, 400 of an 8 kHz wave: ticks 3, 6, 9, 12.
    auto wave = folder.Write("VOICE.WAV", LabelledWave({"E2", "X1", "e1", "E3"}));
    // X1 is skipped, so e1 at tick 9 waits 6 ticks after E2 (256 - 6 = 0xfa).
    ASSERT_TRUE(WriteEventTimeTable(wave.string()));
    EXPECT_EQ(folder.Read("VOICE.dat"), "  000 \r\n  000 \r\n0fd \r\n020 \r\n  000 \r\n0fa \r\n010 \r\n  000 \r\n"
                                        "0fd \r\n030 \r\n  000 \r\n0fd \r\n");

    auto plain = folder.Write("PLAIN.WAV", LabelledWave({}));
    // The answer is false without events, yet a table of three zero words is still written.
    EXPECT_FALSE(WriteEventTimeTable(plain.string()));
    EXPECT_EQ(folder.Read("PLAIN.dat"), "000 \r\n  000 \r\n  000 \r\n");
    EXPECT_FALSE(WriteEventTimeTable((folder / "NONE.WAV").string()));
}

} // namespace
} // namespace vawen::test
