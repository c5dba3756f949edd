/*
 * Checks the choice of play by a table of names: .eio fits both kinds, a name without extension
 * fits voice only, and a folder called dir.dat does not make v.wav a melody.
 */
#include "assembler/play_operands.h"

#include <gtest/gtest.h>

namespace assembler {
namespace {

TEST(PlayOperands, ExtensionsDecideTheKindOfPlay)
{
    const struct {
        const char* name;
        bool voice;
        bool melody;
    } cases[] = {
        {"hello.wav", true, false}, {"SONG.MLD", false, true}, {"t.dat", false, true},
        {"x.mdy", false, true},     {"x.da", false, true},     {"x.eio", true, true},
        {"noext", true, false},     {"dir.dat\\v.wav", true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FitsVoicePlay(c.name), c.voice) << c.name;
        EXPECT_EQ(FitsMelodyPlay(c.name), c.melody) << c.name;
    }
}

} // namespace
} // namespace assembler
