/*
 * Checks the built-in error table and the overrides read from ERRINFO.MSG. An entry in that file
 * is a name line followed by lines that begin with a tab: the first replaces the text, the second
 * becomes the extra line. A malformed line stops the reading with a message box, but entries
 * completed before it stay in force.
 */
#include "assembler/error_table.h"
#include "assembler/testing/recording_host.h"

#include "platform/message_box.h"
#include "platform/no_case.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <set>

namespace assembler {
namespace {

TEST(ErrorTableTest, EveryEntryCarriesItsCodeAndAUniqueName)
{
    std::set<std::string, std::less<>> names;
    for (int i = 0; i < kErrorTableSize; ++i) {
        const std::string_view name = ErrorTable::Name(i);
        const std::string_view text = ErrorTable::BuiltInText(i);
        EXPECT_TRUE(names.emplace(name).second) << name;
        EXPECT_EQ(ErrorTable::FindByName(name), i);
        // Compares names and not indices, because two entries differ only in case and the
        // upper-case form may find the other one.
        EXPECT_TRUE(platform::EqualsNoCase(ErrorTable::Name(ErrorTable::FindByName(platform::ToUpperAscii(name))), name));
        char code[16];
        // The printed code is the index plus 11, so Syntax_Error at index 1 is A0012. The branches
        // below list the entries whose text does not follow this rule.
        std::snprintf(code, sizeof code, "A%04d", i + 11);
        if (i == SymName_Redef)
            EXPECT_EQ(text.substr(0, 11), "error A0106") << i;
        else if (i == Struct_Fmt6)
            EXPECT_EQ(text.substr(0, 4), "or \"") << i;
        else if (i == NULL_CATCH || i == Error_Return)
            EXPECT_EQ(text, "") << i;
        else if (i == Bad_ResourceExt)
            EXPECT_EQ(text, "Please check for PLAY1 or PLAY2/3 !!!");
        else
            EXPECT_EQ(text.substr(0, 11), std::string("error ") + code) << i;
    }
    EXPECT_EQ(names.size(), 231u);
    EXPECT_EQ(ErrorTable::BuiltInText(Syntax_Error), "error A0012: syntax error.");
    EXPECT_EQ(ErrorTable::BuiltInText(ERR_CATCH), "error A0238: No defined the error command");
    EXPECT_EQ(ErrorTable::FindByName("syntax_error"), Syntax_Error);
    // Two entries differ only in case: the exact name picks each one.
    EXPECT_EQ(ErrorTable::FindByName("Loss_ENDIF"), Loss_ENDIF);
    EXPECT_EQ(ErrorTable::FindByName("LOSS_ENDIF"), LOSS_ENDIF);
    // This spelling matches neither entry exactly, so the search without regard to case decides
    // and gives Loss_ENDIF.
    EXPECT_EQ(ErrorTable::FindByName("loss_endif"), Loss_ENDIF);
    EXPECT_EQ(ErrorTable::FindByName("Nothing_Like_This"), -1);
}

class ErrorOverridesTest : public ::testing::Test {
protected:
    // Writes the bytes unchanged, so that a test controls line ends and a missing last one.
    void Load(const std::string& bytes)
    {
        folder.Write("ERRINFO.MSG", bytes);
        LoadErrorMessageOverrides(table, folder.Path(), host);
    }

    platform::TemporaryFolder folder;
    ErrorTable table;
    testing::RecordingHost host;
};

TEST_F(ErrorOverridesTest, NameAndTabLinesReplaceTheTextInAnyLineEndForm)
{
    for (std::string eol : {"\r\n", "\n", "\r"}) {
        // Only two text lines count, so the third is ignored. The lower-case undef_symbol shows
        // that names are matched in any case.
        Load("Syntax_Error" + eol + "\tbad syntax" + eol + "\tsee the manual" + eol + "\tnot shown" + eol + eol +
             "undef_symbol" + eol + "\tunknown name" + eol);
        EXPECT_EQ(table.Text(Syntax_Error), "bad syntax");
        EXPECT_EQ(table.SecondLine(Syntax_Error), "see the manual");
        EXPECT_EQ(table.Text(Undef_Symbol), "unknown name");
        EXPECT_EQ(table.SecondLine(Undef_Symbol), "");
        EXPECT_TRUE(host.boxes.empty());
    }
}

TEST_F(ErrorOverridesTest, MalformedLinesStopTheReadingAndKeepWhatCameBefore)
{
    struct Case {
        std::string file;
        std::string box;
    };
    // Line numbers in the box count from 1. The last two files end without a line end, which makes
    // their final line malformed even when a name or a tab starts it correctly.
    const Case cases[] = {
        {"Syntax_Error\r\n\tbad syntax\r\nBogus_Name\r\n\tx\r\n", "Line 3 error, Bogus_Name"},
        {"Syntax_Error\r\n\tbad syntax\r\nUndef_Symbol\r\nno tab\r\n", "Line 4 error, no tab"},
        {"Syntax_Error\r\n\tbad syntax\r\nUndef_Symbol", "Line 3 error, Undef_Symbol"},
        {"Syntax_Error\r\n\tbad syntax\r\nUndef_Symbol\r\n\tunterminated", "Line 4 error, \tunterminated"},
    };
    for (const Case& c : cases) {
        host.boxes.clear();
        Load(c.file);
        EXPECT_EQ(table.Text(Syntax_Error), "bad syntax");
        // The entry cut short by the bad line keeps its built-in text.
        EXPECT_EQ(table.Text(Undef_Symbol), ErrorTable::BuiltInText(Undef_Symbol));
        ASSERT_EQ(host.boxes.size(), 1u);
        EXPECT_EQ(host.boxes[0], (testing::RecordingHost::Box{c.box, platform::kMsgIconQuestion}));
    }
}

TEST_F(ErrorOverridesTest, OverrideWithOtherConversionsKeepsTheBuiltInText)
{
    // The first override asks for a number and a string where the entry's text has other
    // conversions, so it is refused; the second fits and is taken. A refused entry does not stop
    // the reading.
    Load("Symbol_Redef2\r\n\tredefined %d %s\r\nJmp_Address_Error\r\n\tbad jump to %s\r\n");
    EXPECT_EQ(table.Text(Symbol_Redef2), ErrorTable::BuiltInText(Symbol_Redef2));
    EXPECT_EQ(table.Text(Jmp_Address_Error), "bad jump to %s");
}

TEST_F(ErrorOverridesTest, AMissingFileLeavesNoOverrides)
{
    Load("Syntax_Error\r\n\tbad syntax\r\n");
    // The override loaded just before must vanish as well: loading without a file goes back to the
    // built-in texts.
    std::filesystem::remove(folder / "ERRINFO.MSG");
    LoadErrorMessageOverrides(table, folder.Path(), host);
    EXPECT_EQ(table.Text(Syntax_Error), "error A0012: syntax error.");
}

} // namespace
} // namespace assembler
