// An assembler wired as the program wires it (its real keyword tables and
// chip set-up), with the sample devices TQ40K12S and DEMO16A in a temporary
// program folder.
#pragma once

#include "testsupport/test_folders.h"
#include "../../tests/asm_fixture.h"

#include "assembler/build_driver.h"
#include "assembler/layer_wiring.h"
#include "platform/paths.h"
#include "platform/temporary_folder.h"

#include <filesystem>
#include <string>
#include <vector>

namespace assembler {

class WiredFixture : public AsmFixture {
protected:
    WiredFixture() : savedProgramFolder(platform::ProgramFolder())
    {
        const std::filesystem::path samples = std::filesystem::path(testsupport::kSourceDir) / "samples";
        for (const char* name : {"VARLO40K.INI", "TQ40K.SYM", "TQ40K.H", "DEMO16.SYM", "DEMO16.H", "SPHTST.OK"})
            std::filesystem::copy_file(samples / name, programFolder / name);
        platform::SetProgramFolder(programFolder.Path());
        WireAssemblerLayers(state);
    }
    ~WiredFixture() override { platform::SetProgramFolder(savedProgramFolder); }

    // Builds the device's name, "PROGRAM" and `body` as t.asm.
    bool Build(const std::string& body, const std::string& device = "TQ40K12S")
    {
        host.located.clear();
        sourceFolder.Write("t.asm", device + "\nPROGRAM\n" + body);
        return BuildProject(state, sourceFolder / "t.asm");
    }

    std::vector<std::string> Errors() const { return host.LocatedTexts(kError); }

    std::filesystem::path savedProgramFolder;
    platform::TemporaryFolder programFolder;
    platform::TemporaryFolder sourceFolder;
};

} // namespace assembler
