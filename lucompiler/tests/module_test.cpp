// The library as the host sees it: loaded at run time, bound through the
// handshake table, compiled through the slot it fills.
#include "build_paths.h"
#include "hostif/lu_host_interface.h"
#include "lu_test_support.h"
#include "platform/exported_symbols.h"
#include "platform/shared_library.h"

#include <memory>
#include <set>

namespace lubrik::testing {
namespace {

// RecordError is passed as a bare address and gets no context argument, so what it records has to
// live in a global. SetUp empties the list, which keeps one test's reports out of the next.
std::vector<std::string> g_reported;

// Joins the three arguments with '|', so a single string comparison checks file, line and text
// together.
int RecordError(const char* file, int line, const char* text)
{
    g_reported.push_back(std::string(file) + "|" + std::to_string(line) + "|" + text);
    return 1;
}

class ModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The entry points are looked up in the loaded library, so it is held in a member for as
        // long as a test may call them. A fatal failure here keeps the test body from running with
        // null pointers.
        std::string error;
        library = platform::SharedLibrary::Open(LUBRIK_MODULE_PATH, &error);
        ASSERT_TRUE(library) << error;
        handshake = library->Get<LuTranVarExport>(LU_HANDSHAKE_EXPORT_NAME);
        compileExport = library->Get<LuCompileEntry>(LU_COMPILE_EXPORT_NAME);
        ASSERT_TRUE(handshake && compileExport);
        g_reported.clear();
    }

    // Builds a table that passes the handshake: equal tags at both ends and the address of `slot`,
    // through which the module hands back its compile entry. A test spoils one field to see it
    // refused, or passes 0 for no error callback.
    LuHostInterface Table(uintptr_t reportError = reinterpret_cast<uintptr_t>(&RecordError))
    {
        return LuHostInterface{LU_HOST_INTERFACE_TAG, reinterpret_cast<uintptr_t>(&slot), reportError, 0, 0, 0, 0, 0,
                               LU_HOST_INTERFACE_TAG};
    }

    // The table is a by-value copy that ends with this call, so the module has to take what it
    // needs during the handshake.
    int Bind(LuHostInterface table) { return handshake(reinterpret_cast<uintptr_t*>(&table)); }

    int CompileFixture(LuCompileEntry entry, const std::string& name)
    {
        std::string source = ReadFile(kFixtures + "/" + name);
        std::string sourceName = kFixtures + "/" + name;
        return entry(source.c_str(), sourceName.c_str(), (scratch / "OUT.ASM").c_str(), (scratch / "OUT.LOG").c_str(),
                     kDeviceSettings.c_str());
    }

    std::unique_ptr<platform::SharedLibrary> library;
    LuTranVarExport handshake = nullptr;
    LuCompileEntry compileExport = nullptr;
    LuCompileEntry slot = nullptr;
    ScratchFolder scratch;
};

TEST_F(ModuleTest, ExportsOnlyTheHandshakeAndTheCompileEntry)
{
    EXPECT_EQ(platform::ExportedSymbols(LUBRIK_MODULE_PATH), (std::set<std::string>{"LU_TO_ASM", "LU_Tran_Var"}));
}

TEST_F(ModuleTest, HandshakeChecksBothTags)
{
    // A non-null marker that is only compared and not called while it holds this value; it shows
    // whether the module wrote the slot.
    LuCompileEntry sentinel = reinterpret_cast<LuCompileEntry>(0x1);

    LuHostInterface wrongFirst = Table();
    wrongFirst.tag = 17207;
    slot = sentinel;
    EXPECT_EQ(Bind(wrongFirst), 0);
    EXPECT_EQ(slot, sentinel);

    LuHostInterface wrongLast = Table();
    wrongLast.closingTag = 0;
    EXPECT_EQ(Bind(wrongLast), 0);
    EXPECT_NE(slot, sentinel); // written before the closing tag is compared
    EXPECT_NE(slot, nullptr);

    // The callbacks of the rejected table are not kept.
    EXPECT_EQ(CompileFixture(slot, "three_errors.lu"), 3);
    EXPECT_TRUE(g_reported.empty());

    // Cleared so that the last check proves this handshake filled the slot, not the refused one
    // before it.
    slot = nullptr;
    EXPECT_EQ(Bind(Table()), 1);
    EXPECT_NE(slot, nullptr);
}

TEST_F(ModuleTest, CompileEntryReportsEveryErrorInOrderUnderTheSourceName)
{
    ASSERT_EQ(Bind(Table()), 1);
    EXPECT_EQ(CompileFixture(slot, "three_errors.lu"), 3);
    const std::string file = kFixtures + "/three_errors.lu|";
    EXPECT_EQ(g_reported, (std::vector<std::string>{file + "4|DIRECT= : range must at 16 to 1",
                                                     file + "5|DEBOUNCE= : range must at 7 to 1",
                                                     file + "7|error LU0024: RANDn exceeds range (rand0~rand2)."}));

    g_reported.clear();
    EXPECT_EQ(CompileFixture(slot, "clean.lu"), 0);
    EXPECT_TRUE(g_reported.empty());
    EXPECT_EQ(ReadFile(scratch / "OUT.LOG"), "0 errors are found in this LU file.\r\n");

    // Include files are found beside the source, whatever the process's folder.
    EXPECT_EQ(CompileFixture(slot, "include_main.lu"), 1);
    EXPECT_EQ(g_reported, std::vector<std::string>{kFixtures + "/include_main.lu|3|<INCLUDE is not a valid session."});
}

TEST_F(ModuleTest, LuToAsmCountsLikeTheEntryAndCallsNoCallback)
{
    ASSERT_EQ(Bind(Table()), 1);
    EXPECT_EQ(CompileFixture(compileExport, "three_errors.lu"), 3);
    EXPECT_TRUE(g_reported.empty());
    EXPECT_EQ(ReadFile(scratch / "OUT.LOG").substr(0, 8), "Line 4:\t");
}

TEST_F(ModuleTest, AnEmptyErrorSlotIsNeverCalled)
{
    // A zero callback address must not change the count: the three errors are still returned.
    ASSERT_EQ(Bind(Table(0)), 1);
    EXPECT_EQ(CompileFixture(slot, "three_errors.lu"), 3);
}

} // namespace
} // namespace lubrik::testing
