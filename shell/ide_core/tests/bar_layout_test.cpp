/*
 * Drives a BarLayoutSwitcher through sequences of mode switches against a host that logs its
 * calls, and compares the log as one string, so the order of the calls is checked along with the
 * calls themselves. An arrangement is a pair of files, .LC1 and .LC2, saved when a mode is left
 * and loaded when it is entered again. The host's `files` set links the two: a save adds the name,
 * and a later load succeeds because of it.
 */
#include "ide_core/bar_layout.h"

#include <gtest/gtest.h>

#include <set>

namespace shell {
namespace {

// Records what a switch does; files exist when their names are in `files`.
class RecordingLayoutHost : public BarLayoutHost {
public:
    void MakeLayoutFolder() override { log += "mkdir;"; }
    bool LoadRegistry(const std::string& file) override
    {
        log += "load " + file + ";";
        return files.count(file) != 0;
    }
    void SaveRegistry(const std::string& file) override
    {
        log += "save " + file + ";";
        files.insert(file);
    }
    void SaveDockState(const std::string& file) override
    {
        log += "save " + file + ";";
        files.insert(file);
    }
    bool LoadDockState(const std::string& file) override
    {
        log += "load " + file + ";";
        return files.count(file) != 0;
    }
    void DetachDisassemblyView() override { log += "detach;"; }
    void ShowDefaultLayout(BarLayoutMode mode) override { log += "default " + std::to_string(mode) + ";"; }
    void HideDebugBars() override { log += "hide debug;"; }
    void RefreshDebugViews() override { log += "refresh;"; }

    // Returns the log and empties it, so an expectation sees just the calls made since the
    // previous one.
    std::string Take() { return std::exchange(log, {}); }

    std::string log;
    std::set<std::string> files;
};

TEST(BarLayoutTest, AFirstRunAnEditAndDebugRoundAndTheExit)
{
    RecordingLayoutHost host;
    BarLayoutSwitcher layout(host, true);
    layout.SwitchBarLayout(kEditLayout);
    // Nothing is saved yet: the load of .LC1 fails, so .LC2 is not tried and the default for mode
    // 3 is shown.
    EXPECT_EQ(host.Take(), "mkdir;load ALL.LC3;load Edit_BarState.LC1;default 3;");
    EXPECT_TRUE(layout.IsBarLayoutMode(kEditLayout));

    layout.SwitchBarLayout(kDebugLayout);
    EXPECT_EQ(host.Take(), "save Edit_BarState.LC2;save Edit_BarState.LC1;load Simu_BarState.LC1;default 4;refresh;");
    layout.SwitchBarLayout(kDebugLayout);
    EXPECT_EQ(host.Take(), "refresh;");

    layout.SwitchBarLayout(kEditLayout);
    // Both Edit files were written on the way to the debug layout, so no default is needed. The
    // debug bars are hidden after the restore, not before it.
    EXPECT_EQ(host.Take(), "save Simu_BarState.LC2;save Simu_BarState.LC1;detach;load Edit_BarState.LC1;"
                           "load Edit_BarState.LC2;hide debug;");
    layout.SwitchBarLayout(kEditLayout);
    EXPECT_EQ(host.Take(), "");

    layout.SwitchBarLayout(kDebugLayout);
    EXPECT_EQ(host.Take(), "save Edit_BarState.LC2;save Edit_BarState.LC1;load Simu_BarState.LC1;"
                           "load Simu_BarState.LC2;refresh;");

    layout.SwitchBarLayout(kStoreLayout);
    EXPECT_EQ(host.Take(), "save Simu_BarState.LC2;save Simu_BarState.LC1;detach;save ALL.LC3;");
    EXPECT_EQ(layout.Mode(), 0);
}

TEST(BarLayoutTest, AMissingPartOfTheArrangementGivesTheDefault)
{
    RecordingLayoutHost host;
    BarLayoutSwitcher layout(host, false);
    // One half is not enough: Null lacks .LC1 and Edit lacks .LC2, and both end in the default.
    host.files = {"Null_BarState.LC2", "Edit_BarState.LC1"};
    layout.SwitchBarLayout(kNoProjectLayout);
    EXPECT_EQ(host.Take(), "mkdir;load ALL.LC3;load Null_BarState.LC1;default 2;");
    layout.SwitchBarLayout(kEditLayout);
    EXPECT_EQ(host.Take(), "save Null_BarState.LC2;save Null_BarState.LC1;load Edit_BarState.LC1;"
                           "load Edit_BarState.LC2;default 3;");
}

} // namespace
} // namespace shell
