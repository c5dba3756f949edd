// An assembler state built the way the program builds: a program folder
// with a test device, a source folder, and a stand-in instruction set with
// the one instruction NOP (word 0x0123).
#pragma once

#include "../../tests/asm_fixture.h"

#include "assembler/build_driver.h"
#include "assembler/chip_config.h"
#include "assembler/code_image.h"
#include "assembler/token_scanner.h"
#include "platform/paths.h"
#include "platform/temporary_folder.h"

#include <gmock/gmock.h>

#include <fstream>
#include <iterator>

#include <filesystem>
#include <string>
#include <vector>

namespace assembler {

// The section name is the chip name the test programs use, and TEST_CODE names the header the
// fixture writes beside it. These names must stay in step.
inline constexpr const char* kStatementTestDevice =
    "[DEMO16A]\r\nCPU_TYPE=DEMO16\r\nRAM_SIZE=256\r\nROM_SIZE=1K\r\nCODE_SIZE=512\r\n"
    "TEST_CODE=DEMO16.H\r\nPLAY_USED=0\r\n";
inline constexpr uint16_t kNopWord = 0x0123;

// Reports success without loading anything, so the one instruction name has to be entered by the
// reset step in the fixture.
class StandInChipSetup : public ChipSetup {
public:
    bool LoadInstructionSet(AsmState&, std::string_view) override { return true; }
    void ApplyChipTables(AsmState&) override {}
};

class StatementFixture : public AsmFixture {
protected:
    // The program folder is global to the process. The old one is saved in the initializer, before
    // the body replaces it, and the destructor puts it back for later tests.
    StatementFixture() : savedProgramFolder(platform::ProgramFolder())
    {
        platform::SetProgramFolder(programFolder.Path());
        programFolder.Write("VARLO40K.INI", kStatementTestDevice);
        programFolder.Write("DEMO16.H", "RAM_LAST EQU 0xFF\n");
        programFolder.Write("SPHTST.OK", std::string(64, '\0'));
        host.errorLogWanted = true;
        state.statements.chipSetup = &chipSetup;
        // Reads on past NOP after emitting its word, so the token behind the instruction is the
        // current one when the hook returns.
        state.statements.hooks.instruction = [](AsmState& s) {
            EmitCodeWord(s, kNopWord);
            NextToken(s);
        };
        // The kind given to NOP is what makes HandleStatement choose the instruction hook. It is
        // entered in the build's reset step, not once in this constructor.
        state.build.steps.reset = [](AsmState& s) { s.syntax.symbols.Create("NOP")->kind = kKindInstructionName; };
    }
    ~StatementFixture() override { platform::SetProgramFolder(savedProgramFolder); }

    std::filesystem::path Source(const std::string& name, const std::string& text)
    {
        sourceFolder.Write(name, text);
        return sourceFolder / name;
    }
    bool Build(const std::string& text) { return BuildProject(state, Source("t.asm", text)); }

    // Message texts only; ErrorLines puts the line number in front, as in "3: error A0012: syntax
    // error."
    std::vector<std::string> Errors() const { return host.LocatedTexts(kError); }
    std::vector<std::string> ErrorLines() const { return host.ErrorLines(); }
    // Gives null for an unknown name, and the first entry when several symbols share the name.
    const SymbolRecord* Symbol(const std::string& name) const
    {
        const auto& named = state.syntax.symbols.Named(name);
        return named.empty() ? nullptr : state.syntax.symbols.At(named.front());
    }
    // Binary mode keeps line ends as they are in the file. A file that cannot be opened reads as
    // empty.
    std::string ReadFile(const std::filesystem::path& path) const
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::filesystem::path savedProgramFolder;
    platform::TemporaryFolder programFolder;
    platform::TemporaryFolder sourceFolder;
    StandInChipSetup chipSetup;
};

} // namespace assembler
