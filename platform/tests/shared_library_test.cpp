/*
 * Checks how a library name with a Windows ending becomes the path of a .so file, and how that
 * file is opened and its exports are found. The naming and failure cases work on files made in
 * temporary folders, while the load case opens a real library below PLATFORM_TEST_PROGRAM_DIR.
 * Failed opens are checked by their error text as well as by the empty result.
 */
#include "build_paths.h"
#include "platform/shared_library.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

namespace {

TEST(SharedLibraryTest, CompanionNameMapsToTheSoFileWithoutRegardToCase)
{
    platform::TemporaryFolder folder;
    folder.Write("DLL/vawen.so", "");
    folder.Write("DLL/Mirrak.so", "");
    const std::string dll = (folder / "DLL").string();
    // The last case has no file to match, so the name keeps its own spelling and just the ending
    // changes.
    const std::pair<const char*, std::string> cases[] = {
        {"vawen.DLL", dll + "/vawen.so"},
        {"VAWEN.dll", dll + "/vawen.so"},
        {"vawen", dll + "/vawen.so"},
        {"mirrak.DLL", dll + "/Mirrak.so"},
        {"absent.DLL", dll + "/absent.so"},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(platform::CompanionLibraryPath(folder.Path(), name).string(), expected) << name;

    // A separate folder, because DLL and dll side by side would leave it open which of the two is
    // found.
    platform::TemporaryFolder lower;
    lower.Write("dll/delqo.so", "");
    EXPECT_EQ(platform::CompanionLibraryPath(lower.Path(), "DELQO.DLL"), lower / "dll/delqo.so");
}

TEST(SharedLibraryTest, LoadsALibraryAndLooksUpItsExports)
{
    std::string error;
    auto library = platform::SharedLibrary::Open(
        platform::CompanionLibraryPath(PLATFORM_TEST_PROGRAM_DIR, "PROBE.DLL"), &error);
    ASSERT_TRUE(library) << error;
    auto answer = library->Get<int (*)()>("ProbeAnswer");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(library->Symbol("NoSuchExport"), nullptr);
}

TEST(SharedLibraryTest, FailuresGiveATextTheCallerCanShow)
{
    platform::TemporaryFolder folder;
    // A hundred bytes are more than the 64 of an ELF64 header, so the loader rejects the content
    // and not the length.
    const auto notLibrary = folder.Write("DLL/vawen.so", std::string(100, 'x'));
    const std::pair<std::filesystem::path, const char*> cases[] = {
        {folder / "DLL/absent.so", "absent.so: cannot open shared object file"},
        {notLibrary, "vawen.so: invalid ELF header"},
        // Only a regular file: a FIFO would hold the loader's open for ever.
        {folder / "DLL", "DLL: not loaded, a library is a regular file"},
        // Never the system's search path, never the current folder.
        {"libm.so.6", "libm.so.6: not loaded, a library is loaded only by its full path"},
        {"DLL/vawen.so", "DLL/vawen.so: not loaded"},
    };
    for (const auto& [path, reason] : cases) {
        std::string error;
        EXPECT_FALSE(platform::SharedLibrary::Open(path, &error));
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

} // namespace
