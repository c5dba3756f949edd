#include "lu_project/files_section.h"

#include <gtest/gtest.h>

#include <string>

namespace shell {
namespace {

TEST(FilesSectionTest, TheInsertionLineOfAScript)
{
    struct Case {
        std::string script;
        int line;
        bool found;
    };
    const Case cases[] = {
        // Two [Key] sections and no [files]: before the second [Key].
        {"[Device]\r\nA=1\r\n[Key]\r\nK1\r\n[key] ; second\r\nK2\r\n", 5, false},
        // A header after blanks with a comment behind it is found.
        {"[Key]\r\n\r\n   [files] ; c\r\nHELLO.WAV\r\n", 4, true},
        {"\t[FILES]\n", 2, true},
        // Commented or empty lines count but never match.
        {";[files]\n\n[Key]\n", 3, false},
        // A long line is one line: the header after it is still counted right.
        {std::string(300, 'x') + "\n[files]\n", 3, true},
        {"[Device]\r\n", 0, false},
        {"", 0, false},
    };
    for (const Case& c : cases) {
        const FilesSectionLine place = FindFilesSectionLine(c.script);
        EXPECT_EQ(place.line, c.line) << c.script;
        EXPECT_EQ(place.found, c.found) << c.script;
    }
}

TEST(FilesSectionTest, AHeaderComesOnlyWhereNoneIs)
{
    EXPECT_EQ(AudioFilesInsertion({4, true}, "A.WAV\rB.WAV"), "A.WAV\rB.WAV");
    EXPECT_EQ(AudioFilesInsertion({5, false}, "A.WAV\rB.WAV"), "[files]\rA.WAV\rB.WAV\r");
}

} // namespace
} // namespace shell
