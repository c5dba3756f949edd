// The window of a memory dump: typed digits reach the data source, and the
// context menus of a memory tab and of a file display do what they say.
#include "memory_dump/mem_dump_window.h"

#include "bars/layout_archive.h"
#include "line_views/debug_view_font.h"
#include "testsupport/screenshots.h"

#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace views {
namespace {

// 64 bytes of memory; items 1 and 2 changed since the run began.
struct Memory {
    std::vector<std::uint32_t> bytes = std::vector<std::uint32_t>(64, 0x5A);
    // Kept in arrival order as index and value, so the half-typed state of a byte shows as its own
    // entry.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> writes;

    // The callback captures this, so the Memory has to outlive the dump that holds it; each test
    // declares it before the window, which is therefore destroyed first.
    MemDumpSource Source()
    {
        // The operation pointer works both ways: it brings the request in and carries an answer
        // back for a query, a read or an unknown request.
        return [this](std::uint32_t index, std::int32_t* value, std::int32_t* operation) {
            switch (*operation) {
            case kDumpQuery: *operation = static_cast<std::int32_t>(bytes.size()); *value = 2; break;
            case kDumpRead:
                *value = static_cast<std::int32_t>(bytes.at(index));
                *operation = index == 1 || index == 2 ? 2 : 1;
                break;
            case kDumpWrite:
                writes.emplace_back(index, static_cast<std::uint32_t>(*value));
                bytes.at(index) = static_cast<std::uint32_t>(*value);
                break;
            default: *operation = 0; break;
            }
        };
    }
};

// Flattens a menu into strings that one comparison can check. A separator becomes an empty string
// and a checked entry gains a trailing asterisk, so order, grouping and check marks are all
// compared together.
QStringList Texts(QMenu& menu)
{
    QStringList texts;
    for (QAction* action : menu.actions())
        texts << (action->isSeparator() ? QString() : action->text() + (action->isChecked() ? "*" : ""));
    return texts;
}

// Matches the bare text, without the asterisk that Texts adds, and gives nullptr when no entry has
// it.
QAction* Item(QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// The source is set while the dump is still owned here, because the move then hands it to the
// window. The block is loaded last, when the window has its size and is shown.
std::unique_ptr<MemDumpWindow> MemoryTab(Memory& memory)
{
    auto dump = std::make_unique<MemDump>(DebugViewCellMetrics());
    dump->SetSource(memory.Source());
    auto window = std::make_unique<MemDumpWindow>(std::move(dump));
    window->resize(420, 160);
    window->show();
    window->LoadBlock();
    return window;
}

TEST(MemDumpWindowTest, TypedDigitsGoToTheMemoryAndTheMenuTogglesAlignment)
{
    Memory memory;
    const std::unique_ptr<MemDumpWindow> window = MemoryTab(memory);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    int edits = 0;
    window->SetAfterEdit([&] { ++edits; });
    window->GoToAddress(3);
    EXPECT_TRUE(window->hasFocus());
    QTest::keyClicks(window.get(), "A5");
    // Item 3 starts as 0x5A. The A replaces the high digit and gives 0xAA, then the 5 replaces the
    // low one and gives 0xA5. Each key writes at once, hence two writes and two edits.
    EXPECT_EQ(memory.writes, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{3, 0xAA}, {3, 0xA5}}));
    EXPECT_EQ(edits, 2);
    EXPECT_TRUE(testsupport::SaveScreenshot(*window, "memory-dump-tab"));

    int hidden = -1;
    window->SetHideBar([&](int bar) { hidden = bar; });
    std::unique_ptr<QMenu> menu(window->MakeContextMenu());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Texts(*menu), (QStringList{"Use HorzScroll*", "", "Docking View", "Hide"}));
    // Taken before the toggle, since the check below compares the unaligned row with it.
    const int aligned = window->Model().CellsPerRow();
    Item(*menu, "Use HorzScroll")->trigger();
    EXPECT_FALSE(window->Model().AlignCells());
    EXPECT_EQ(window->Model().CellsPerRow(), window->Model().HPage());
    EXPECT_LE(window->Model().CellsPerRow(), aligned);
    // The entry reports a bar index to the callback; the starting value of -1 would remain if the
    // callback never ran.
    Item(*menu, "Hide")->trigger();
    EXPECT_EQ(hidden, MemDumpWindow::kMemoryBarIndex);
}

TEST(MemDumpWindowTest, AFileDisplayOffersItsCellFormatsAndTheTextDisplay)
{
    const std::uint8_t bytes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    auto dump = std::make_unique<MemDump>(DebugViewCellMetrics());
    dump->SetBuffer(bytes, sizeof bytes);
    MemDumpWindow window(std::move(dump));
    window.resize(420, 120);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    int reopened = 0;
    window.SetReopenAsText([&] { ++reopened; });

    std::unique_ptr<QMenu> menu(window.MakeContextMenu());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Texts(*menu), (QStringList{"Byte Format*", "Short Hex Format", "Long Hex Format", "",
                                         "Display by text format"}));
    Item(*menu, "Long Hex Format")->trigger();
    // Ten bytes hold two whole four-byte items, so bytes 8 and 9 are not shown. The lowest byte
    // comes first in memory, so 0, 1, 2, 3 read as 03020100.
    EXPECT_EQ(window.Model().ItemCount(), 2u);
    EXPECT_EQ(window.Model().RowText(0), "0000  03020100 07060504");
    menu.reset(window.MakeContextMenu());
    EXPECT_EQ(Texts(*menu)[2], "Long Hex Format*");
    Item(*menu, "Display by text format")->trigger();
    EXPECT_EQ(reopened, 1);
    // Digits typed on a file change nothing.
    window.Model().GoToAddress(0);
    QTest::keyClicks(&window, "11");
    EXPECT_EQ(bytes[0], 0);

    // An empty file has no menu.
    auto empty = std::make_unique<MemDump>(DebugViewCellMetrics());
    empty->SetBuffer(nullptr, 0);
    MemDumpWindow emptyWindow(std::move(empty));
    // The temporary pointer frees the menu should one be returned after all.
    EXPECT_EQ(std::unique_ptr<QMenu>(emptyWindow.MakeContextMenu()), nullptr);
}

TEST(MemDumpWindowTest, TheHookKeepsTheAlignFlagOnlyInTheDebuggingLayout)
{
    Memory memory;
    const std::unique_ptr<MemDumpWindow> window = MemoryTab(memory);
    bool debugging = false;
    // The lambda reads debugging by reference, so the same hook follows the later change to true.
    const LayoutHook hook = MemDumpWindow::Hook([&] { return debugging; });
    LayoutArchive editing;
    EXPECT_TRUE(hook(*window, editing));
    // Outside debugging the hook still reports success but writes nothing.
    EXPECT_TRUE(editing.Bytes().empty());
    debugging = true;
    LayoutArchive stored;
    EXPECT_TRUE(hook(*window, stored));
    // The flag that is on takes four bytes, lowest first.
    EXPECT_EQ(stored.Bytes(), (std::vector<std::uint8_t>{1, 0, 0, 0}));
    // An archive built from bytes is read instead of filled, and four zero bytes turn the flag
    // off.
    LayoutArchive loaded(std::vector<std::uint8_t>{0, 0, 0, 0});
    EXPECT_TRUE(hook(*window, loaded));
    EXPECT_FALSE(window->Model().AlignCells());
}

} // namespace
} // namespace views
