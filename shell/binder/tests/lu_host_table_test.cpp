/*
 * Checks lubrik's host table word by word and calls its callbacks directly, without a real lubrik.
 * A fake assembler stands behind the macro callbacks, installed before each test and removed after
 * it. The cases follow a macro from loading its file to emitting its body, and try the limits of
 * the message lists and of the command buffer. The last one binds from a folder without the
 * library to see the failure path.
 */
#include "binder/host_assembler_services.h"
#include "binder/lu_host_table.h"
#include "build_messages/lu_message_lists.h"
#include "platform/paths.h"
#include "platform/recording_presenter.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <map>

namespace shell {
namespace {

// Macros as the assembler's table would hold them, keyed without case.
class FakeAssembler : public HostAssemblerServices {
public:
    std::map<std::string, std::string> macros; // upper-case name -> body
    std::vector<std::filesystem::path> loadedFiles;

    void PostNote(std::string_view) override {}
    void PostError(std::string_view) override {}
    // Both lookups raise the asked name to upper case, so keys put into macros have to be upper
    // case already or they are not found.
    bool IsMacro(std::string_view name) override { return macros.count(Upper(name)) != 0; }
    std::optional<std::string> MacroBodyText(std::string_view name) override
    {
        auto found = macros.find(Upper(name));
        return found == macros.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    int LoadMacroFile(const std::filesystem::path& path) override
    {
        // The file is not read: the path is recorded for the test to compare, and a fixed PLAYIT
        // body enters the table whatever the file holds.
        loadedFiles.push_back(path);
        macros["PLAYIT"] = "  PLAY 1\r\n  RET\r\n";
        return 1;
    }

private:
    static std::string Upper(std::string_view name)
    {
        std::string text(name);
        for (char& c : text)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    }
};

// The fixture owns the assembler, so TearDown uninstalls it before the object goes away and no
// later test meets a dangling pointer.
class LuHostTableTest : public ::testing::Test {
protected:
    void SetUp() override { SetHostAssemblerServices(&assembler); }
    void TearDown() override { SetHostAssemblerServices(nullptr); }
    FakeAssembler assembler;
};

template <typename Function> uintptr_t Word(Function function)
{
    return reinterpret_cast<uintptr_t>(function);
}

TEST_F(LuHostTableTest, FillerWritesTheNineWordsInOrder)
{
    std::array<uintptr_t, 12> table;
    // The table has three words more than the filler should write; the pattern must survive in
    // them, which shows that it stops after nine.
    table.fill(0xA5A5);
    EXPECT_EQ(FillLuHostInterface(table.data()), 1);
    const std::array<uintptr_t, 12> expected = {
        17206, Word(&CompileEntrySlot()), Word(&ReportLuError), Word(&ReportLuWarning),
        Word(&HostFileExists), Word(&EmitMacroText), Word(&EncodeMacroCommand), Word(&LoadMacroFile),
        17206, 0xA5A5, 0xA5A5, 0xA5A5,
    };
    EXPECT_EQ(table, expected);
}

TEST_F(LuHostTableTest, ReportCallbacksFillTheBoundedLists)
{
    // The lists are shared by the process, so they are emptied both before and after the test.
    LuErrorList().DeleteAll();
    LuWarningList().DeleteAll();
    // The list takes 100 messages; the 101st is answered with 0 and the count stays at 100.
    for (int i = 1; i <= 100; ++i)
        ASSERT_EQ(ReportLuError("a.lu", i, "error LU0008: x"), 1);
    EXPECT_EQ(ReportLuError("a.lu", 101, "error LU0008: x"), 0);
    EXPECT_EQ(LuErrorList().GetCount(), 100u);
    EXPECT_EQ(LuErrorList().GetMessageAt(0).kind, kMessageError);

    // The error list is full at this point, yet the warning is accepted, as the two lists have
    // separate limits. The null file name arrives as an empty string.
    EXPECT_EQ(ReportLuWarning(nullptr, 3, "warning"), 1);
    EXPECT_EQ(LuWarningList().GetMessageAt(0).kind, kMessageWarning);
    EXPECT_EQ(LuWarningList().GetMessageAt(0).file, "");
    LuErrorList().DeleteAll();
    LuWarningList().DeleteAll();
}

TEST_F(LuHostTableTest, LoadedMacroFileIsEmittedBackByName)
{
    platform::TemporaryFolder folder;
    folder.Write("Macros/Play.mac", "PLAYIT MACRO\r\n  PLAY 1\r\n  RET\r\nENDM\r\n");
    // Written as a user would, with '\' and another case.
    std::string asked = (folder.Path() / "macros\\PLAY.MAC").string();
    EXPECT_EQ(LoadMacroFile(asked.c_str()), 1);
    ASSERT_EQ(assembler.loadedFiles.size(), 1u);
    EXPECT_EQ(assembler.loadedFiles[0], folder.Path() / "Macros/Play.mac");

    std::string written;
    // The context pointer carries the string through the plain function pointer, since a lambda
    // with captures would not convert to one.
    LuTextSink sink{&written, [](void* context, const char* bytes, size_t length) {
                        static_cast<std::string*>(context)->append(bytes, length);
                    }};
    EmitMacroText("playit", &sink);
    EXPECT_EQ(written, "  PLAY 1\r\n  RET\r\n");
    // An unknown name must not reach the sink, so the text from the first call stays as it was.
    EmitMacroText("NOSUCH", &sink);
    EXPECT_EQ(written, "  PLAY 1\r\n  RET\r\n");
}

TEST_F(LuHostTableTest, EncodeMacroCommandWritesBlankTwoAndTheName)
{
    assembler.macros["PLAYIT"] = "";
    char buffer[LU_MACRO_COMMAND_BUFFER_SIZE];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(EncodeMacroCommand(nullptr, "PlayIt", buffer), 8);
    // The length 9 brings the NUL into the comparison. The \x02 escape ends at P because P is no
    // hex digit; a name starting with A to F would be taken into the escape.
    EXPECT_EQ(std::string(buffer, 9), std::string(" \x02PlayIt\0", 9));

    // The longest name that fits: size - 3 characters plus blank, byte 2 and NUL fill the buffer
    // exactly, and the answer, without the NUL, is size - 1.
    std::string fits(LU_MACRO_COMMAND_BUFFER_SIZE - 3, 'F');
    assembler.macros[fits] = "";
    EXPECT_EQ(EncodeMacroCommand(nullptr, fits.c_str(), buffer), LU_MACRO_COMMAND_BUFFER_SIZE - 1);
    EXPECT_EQ(buffer[LU_MACRO_COMMAND_BUFFER_SIZE - 1], '\0');

    // One character more needs size + 1 bytes. The name is entered as a macro, so its length alone
    // causes the refusal, while LABEL1 is refused for not being a macro.
    std::string tooLong(LU_MACRO_COMMAND_BUFFER_SIZE - 2, 'M');
    assembler.macros[tooLong] = "";
    const char* refused[] = {"LABEL1", tooLong.c_str()};
    for (const char* name : refused) {
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(EncodeMacroCommand(nullptr, name, buffer), 0);
        EXPECT_EQ(buffer[0], 'x');
    }
    // PLAYIT is still in the fake's table, so the 0 below comes from the missing services.
    SetHostAssemblerServices(nullptr);
    EXPECT_EQ(EncodeMacroCommand(nullptr, "PlayIt", buffer), 0);
}

TEST_F(LuHostTableTest, MissingLubrikIsShownAndLeavesTheSlotEmpty)
{
    platform::TemporaryFolder folder;
    auto previous = platform::ProgramFolder();
    // The new folder is empty, so the bind looks for DLL/lubrik.so and fails. The program folder
    // is a process-wide setting and is put back at the end.
    platform::SetProgramFolder(folder.Path());
    platform::ScopedRecordingPresenter recorder;
    EXPECT_FALSE(BindLuCompiler());
    EXPECT_FALSE(BindLuCompiler()); // tried afresh
    EXPECT_EQ(recorder->Texts(), (std::vector<std::string>(2, "error A000243: failed to load lubrik.DLL\n" +
                                                                 (folder / "DLL/lubrik.so").string() +
                                                                 ": cannot open shared object file: No such file or directory")));
    EXPECT_EQ(CompileEntrySlot(), nullptr);
    platform::SetProgramFolder(previous);
}

} // namespace
} // namespace shell
