// An assembler state whose program folder is a fresh temporary folder that
// holds the device settings of a test device.
#pragma once

#include "../../tests/asm_fixture.h"

#include "platform/paths.h"
#include "platform/temporary_folder.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

namespace assembler {

inline constexpr const char* kTestDeviceSettings =
    "[INI]\r\nTITLE=Demo\r\n\r\n"
    "[DEMO16A]\r\nCPU_TYPE=DEMO16\r\nRAM_SIZE=256\r\nROM_SIZE=1K\r\nCODE_SIZE=4K\r\n"
    "TEST_CODE=DEMO16.H\r\nPLAY_USED=0\r\nBODY=DEMO16A-EVB\r\n";

class DeviceFixture : public AsmFixture {
protected:
    DeviceFixture() : savedProgramFolder(platform::ProgramFolder())
    {
        platform::SetProgramFolder(programFolder.Path());
        programFolder.Write("VARLO40K.INI", kTestDeviceSettings);
        // File times in report lines are local times: make them predictable.
        setenv("TZ", "UTC", 1);
        tzset();
    }
    ~DeviceFixture() override { platform::SetProgramFolder(savedProgramFolder); }

    // Gives a file a fixed modification time: 5 Mar 2021 07:09:30 UTC.
    static void SetFixedTime(const std::filesystem::path& path)
    {
        using namespace std::chrono;
        const sys_seconds when{seconds{1614928170}};
        std::filesystem::last_write_time(path, file_clock::from_sys(when));
    }

    std::filesystem::path savedProgramFolder;
    platform::TemporaryFolder programFolder;
    platform::TemporaryFolder sourceFolder;
};

} // namespace assembler
