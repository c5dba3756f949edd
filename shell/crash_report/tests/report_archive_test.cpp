/*
 * Builds report.zip from the list in crashfile.ini and reads it back to see which files were taken
 * and under which names.
 */
#include "crash_report/report_archive.h"

#include "platform/temporary_folder.h"
#include "zip_entries.h"

#include <gtest/gtest.h>

namespace crash_report {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

TEST(ReportArchive, HoldsTheListedFilesOfTheProgramFolderUnderBareNames)
{
    platform::TemporaryFolder root;
    const auto folder = root / "prog";
    root.Write("secret", "not for mailing");
    root.Write("prog/ERRORLOG.TXT", "log");
    root.Write("prog/CRASH.DMP", "dump");
    root.Write("prog/sub/x.log", "sub log");
    // Backslashes separate folders, so sub\x.log is found and stored as x.log. The entries outside
    // the folder and the missing file are skipped, as is the seventh, which Number announces but
    // no line gives.
    root.Write("prog/crashfile.ini", "[LIST]\nNumber=7\nFile0=ERRORLOG.TXT\nFile1=CRASH.DMP\nFile2=..\\secret\n"
                                     "File3=sub\\x.log\nFile4=missing.txt\nFile5=/etc/hostname\n");
    ASSERT_TRUE(BuildReportArchive(folder));
    EXPECT_EQ(ZipEntries(folder / "report.zip"),
              (Entries{{"ERRORLOG.TXT", "log"}, {"CRASH.DMP", "dump"}, {"x.log", "sub log"}}));
}

TEST(ReportArchive, NoListGivesAnEmptyArchive)
{
    platform::TemporaryFolder folder;
    ASSERT_TRUE(BuildReportArchive(folder.Path()));
    EXPECT_TRUE(std::filesystem::exists(folder / "report.zip"));
    EXPECT_TRUE(ZipEntries(folder / "report.zip").empty());
}

TEST(ReportArchive, AnUnwritableFolderIsAFailure)
{
    platform::TemporaryFolder folder;
    // The folder does not exist and is not created, so the archive has nowhere to go.
    EXPECT_FALSE(BuildReportArchive(folder / "absent"));
}

} // namespace
} // namespace crash_report
