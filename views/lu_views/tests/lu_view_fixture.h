// The Lu views over a real LuDebugInfo loaded from a small LuDebugging.ini
// and .DBG in a program folder of their own, RAM and I/O registers the test
// sets, and a session the test switches.
#pragma once

#include "lu_debug_info/lu_debug_info.h"
#include "lu_views/lu_list_view.h"

#include "debug_target/fake_debug_target.h"
#include "hosts/target_values.h"
#include "line_views/display_list.h"
#include "platform/paths.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace views::testing {

inline constexpr int kClientWidth = 320;
inline constexpr int kClientHeight = 400;

class LuViewFixture : public ::testing::Test, public LuViewSource {
protected:
    LuViewFixture() : savedFolder_(platform::ProgramFolder()) { platform::SetProgramFolder(folder_.Path()); }
    ~LuViewFixture() override { platform::SetProgramFolder(savedFolder_); }

    // Loads `ini` as LuDebugging.ini with a .DBG of the TQ40K chip.
    void Load(const std::string& ini)
    {
        folder_.Write("LuDebugging.ini", ini);
        const std::string dbg = folder_.Write("t.DBG", "[General]\r\nCPU_TYPE=TQ40K\r\n").string();
        info.SetDeviceCpuTypeSource([] { return std::string("TQ40K"); });
        info.Load(dbg);
    }
    // A view bound as the frame binds it, shown and focused.
    template <class View>
    View& Make(int barIndex)
    {
        auto made = std::make_unique<View>(TextCellMetrics{8, 16}, *this);
        View& view = *made;
        view.BindToBar(barIndex);
        view.Resize(kClientWidth, kClientHeight);
        view.FocusChanged(true);
        view_ = std::move(made);
        return view;
    }
    // The texts shown in the value column (x past the name column), in order.
    static std::vector<DisplayText> Values(const AutoView& view)
    {
        DisplayList list;
        view.Draw(list);
        std::vector<DisplayText> values;
        for (const DisplayText& text : list.Texts()) {
            if (text.x > view.NameWidth() + view.MarkWidth() && text.y > 0)
                values.push_back(text);
        }
        return values;
    }
    static std::vector<std::string> Texts(const std::vector<DisplayText>& shown)
    {
        std::vector<std::string> texts;
        for (const DisplayText& text : shown)
            texts.push_back(text.text);
        return texts;
    }
    // A click on the format column of the cursor row.
    static void ClickFormat(AutoView& view)
    {
        const int y = (view.CurLine() - view.TopLine() + 1) * view.RowHeight() + 2;
        const int x = view.NameWidth() + 2;
        view.Press(x, y);
        view.Press(x, y);
        view.Release(x, y);
    }

    // Clicks (and double clicks) on the name and value columns of shown row
    // `row`, then Enter; answers how many edit boxes they opened.
    static int BoxesFromNameValueClicks(AutoView& view, int row)
    {
        int opened = 0;
        AutoView::EditHooks hooks;
        hooks.open = [&](const CellEditRequest&) { ++opened; };
        view.SetEditHooks(hooks);
        for (int x : {2, view.NameWidth() + view.MarkWidth() + 20}) {
            const int y = (row + 1) * view.RowHeight() + 2;
            view.Press(x, y);
            view.Release(x, y);
            view.DoubleClick(x, y);
        }
        view.EnterKey();
        view.SetEditHooks({});
        return opened;
    }

    // LuViewSource
    bool SessionActive() override { return session; }
    debugger::TargetValues& Values() override { return values_; }
    DebugTarget& Target() override { return target_; }
    debugger::LuDebugInfo& LuInfo() override { return info; }
    std::uint32_t ReadRam(std::uint32_t address) override { return ram.count(address) ? ram[address] : 0; }
    std::uint32_t ReadIoRegisterByName(std::string_view name) override
    {
        const auto found = io.find(std::string(name));
        return found == io.end() ? 0 : found->second;
    }

    debugger::LuDebugInfo info;
    std::map<std::uint32_t, std::uint32_t> ram;
    std::map<std::string, std::uint32_t> io;
    bool session = true;

private:
    platform::TemporaryFolder folder_;
    std::filesystem::path savedFolder_;
    debugger::TargetValues values_;
    FakeDebugTarget target_;
    std::unique_ptr<AutoView> view_;
};

} // namespace views::testing
