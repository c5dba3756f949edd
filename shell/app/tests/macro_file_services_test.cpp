// lubrik's macro-file callbacks, reached through the words of the host table
// as lubrik calls them, over a real assembler's macro table.
#include "testsupport/test_folders.h"
#include "app/assembler_host_services.h"
#include "app/console_host.h"
#include "assembler/asm_state.h"
#include "assembler/build_driver.h"
#include "assembler/layer_wiring.h"
#include "assembler/macro_layer.h"
#include "binder/lu_host_table.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>

namespace shell {
namespace {

// The length has to be honoured because emitted text can hold a NUL byte; context is the string
// that Emitted put into the sink.
void AppendTo(void* context, const char* bytes, size_t length)
{
    static_cast<std::string*>(context)->append(bytes, length);
}

class MacroFileServicesTest : public ::testing::Test {
protected:
    MacroFileServicesTest() : console(stdout, 0), state(*memory, errors, console.Host(debugger, nullptr))
    {
        assembler::WireAssemblerLayers(state);
        assembler::ResetAsmCore(state);
        assembler::ResetMacroLayer(state);
        SetHostAssemblerServices(&services);
        FillLuHostInterface(table.data());
    }
    // services is a member, so the registered pointer is cleared before it is destroyed.
    ~MacroFileServicesTest() override { SetHostAssemblerServices(nullptr); }

    template <typename Function>
    Function Word(LuHostInterfaceWord word) const
    {
        // The cast checks nothing: Function must be the pointer type that belongs to this word of
        // the table.
        return reinterpret_cast<Function>(table[word]);
    }

    std::string Emitted(const char* name) const
    {
        std::string text;
        const LuTextSink sink{&text, &AppendTo};
        Word<LuEmitMacroText>(LU_HOST_WORD_EMIT_MACRO_TEXT)(name, &sink);
        return text;
    }

    // The order of these members matters: state is built from console, debugger, errors and
    // *memory, and services from state, so each must follow what it uses.
    ConsoleAsmHost console;
    assembler::NullDebuggerHooks debugger;
    assembler::ErrorTable errors;
    std::unique_ptr<assembler::SimulatorMemory> memory = assembler::CreateSimulatorMemory();
    assembler::AsmState state;
    AssemblerHostServices services{state};
    std::array<uintptr_t, LU_HOST_INTERFACE_WORD_COUNT> table{};
};

TEST_F(MacroFileServicesTest, ALoadedMacroFileIsEmittedAndEncoded)
{
    const std::string file = std::string(testsupport::kTestFixtures) + "/tests/fixtures/voices.mac";
    EXPECT_EQ(Word<LuLoadMacroFile>(LU_HOST_WORD_LOAD_MACRO_FILE)(file.c_str()), 1);

    // The explicit length keeps the NUL: 8 spaces, PLAY, 4 spaces, then the bytes 0 and 1, a
    // newline and a space make 20.
    EXPECT_EQ(Emitted("voicename"), std::string("        PLAY    \0\1\n ", 20));
    EXPECT_EQ(Emitted("PAUSE"), "        NOP\n ");
    EXPECT_EQ(Emitted("VOICES"), ""); // an equate is no macro
    EXPECT_EQ(Emitted("Missing"), "");

    std::array<char, LU_MACRO_COMMAND_BUFFER_SIZE> buffer{};
    const auto encode = Word<LuEncodeMacroCommand>(LU_HOST_WORD_ENCODE_MACRO_COMMAND);
    // The result 7 counts the space, the byte 2 and the five letters of Pause; the eighth byte
    // compared below is the NUL after them.
    EXPECT_EQ(encode(nullptr, "Pause", buffer.data()), 7);
    EXPECT_EQ(std::string(buffer.data(), 8), std::string(" \2Pause\0", 8));
    EXPECT_EQ(encode(nullptr, "VOICES", buffer.data()), 0);
    // The name alone fills the buffer, leaving no room for the two leading bytes or the NUL, and
    // gives 0 as the equate does.
    const std::string tooLong(LU_MACRO_COMMAND_BUFFER_SIZE, 'P');
    EXPECT_EQ(encode(nullptr, tooLong.c_str(), buffer.data()), 0);
}

TEST_F(MacroFileServicesTest, AMissingMacroFileLoadsNothing)
{
    const std::string file = std::string(testsupport::kTestFixtures) + "/tests/fixtures/absent.mac";
    EXPECT_EQ(Word<LuLoadMacroFile>(LU_HOST_WORD_LOAD_MACRO_FILE)(file.c_str()), 0);
    EXPECT_EQ(Word<LuLoadMacroFile>(LU_HOST_WORD_LOAD_MACRO_FILE)(""), 0);
    // The test above gets text for this macro once voices.mac is loaded, so empty text shows that
    // nothing was loaded here.
    EXPECT_EQ(Emitted("Pause"), "");
}

} // namespace
} // namespace shell
