// Points the program folder at a temporary folder for one test.
#pragma once

#include "platform/paths.h"
#include "platform/recording_presenter.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

// Swaps the process-wide program folder for an empty "Prog" during a test and records messages.
// The destructor restores the saved folder before the members go, so the setting never names a
// deleted folder.
class ProgramFolderTest : public testing::Test {
protected:
    ProgramFolderTest() : saved_(platform::ProgramFolder())
    {
        std::filesystem::create_directory(folder / "Prog");
        platform::SetProgramFolder(folder / "Prog");
    }
    ~ProgramFolderTest() override { platform::SetProgramFolder(saved_); }

    std::string Prog() const { return (folder / "Prog/").string(); }

    platform::TemporaryFolder folder;
    platform::ScopedRecordingPresenter messages;

private:
    std::filesystem::path saved_;
};
