/*
 * Turns the menu lists into text and compares them with complete expected strings, so a changed
 * title, id, key text, separator or position makes a test fail. Render writes one line per pop-up
 * and leaves the entries to RenderEntries, which calls itself for sub-menus. One test covers the
 * menu bars of the windows, the other the context menus. Parts that several bars have in common
 * are kept in local strings and joined in menu order.
 */
#include "commands/menu_lists.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

// The entries of a pop-up: "text(id, key)", "|", a sub-menu as "title[...]".
std::string RenderEntries(const std::vector<MenuEntry>& entries)
{
    // Each entry brings its own leading space. That is why the expected strings have a space after
    // a title's colon and after an opening bracket.
    std::string out;
    for (const MenuEntry& entry : entries) {
        if (entry.kind == MenuEntry::Separator) {
            out += " |";
        } else if (entry.kind == MenuEntry::Popup) {
            // The space before the closing bracket is written here, as no entry follows to supply
            // it; an empty sub-menu would give "title[ ]".
            out += " " + entry.text + "[" + RenderEntries(entry.entries) + " ]";
        } else {
            out += " " + entry.text + "(" + std::to_string(entry.id);
            // Without a key text the comma goes too: "E&xit(57665)" beside "&New(57600, Ctrl+N)".
            if (!entry.keyText.empty())
                out += ", " + entry.keyText;
            out += ")";
        }
    }
    return out;
}

// One line per pop-up: "title: text(id, key) | ...".
std::string Render(const MenuBarList& bar)
{
    std::string out;
    for (const MenuEntry& popup : bar)
        out += popup.text + ":" + RenderEntries(popup.entries) + "\n";
    return out;
}

TEST(MenuListsTest, TheMenusOfEachWindow)
{
    const std::string editHead = "&Edit: &Undo(57643, Ctrl+Z) &Redo(57644, Ctrl+Y) | Cu&t(57635, Ctrl+X)"
                                 " &Copy(57634, Ctrl+C) &Paste(57637, Ctrl+V) &Select All(57642, Ctrl+A) |"
                                 " &Find...(57636, Ctrl+F)";
    const std::string editTail = " R&eplace...(57641, Ctrl+H) | Prev BookMark(310, Shift+F2) Next BookMark(311, F2)";
    const std::string asmEdit = editHead + " F&ind in Files(314)" + editTail +
                                " Toggle BookMark(313, Ctrl+F2) Clear BookMarks(312, Ctrl+Shift+F2)\n";
    const std::string luEdit = editHead + editTail + " Toggle BoolMark(313, Ctrl+F2) Clear BookMarks(312, Ctrl+Shift+F2)\n";
    // The window and help lines end with their line feed, so they can be appended as whole
    // pop-ups. The main frame uses only the help line, the other three bars use both.
    const std::string window = "&Window: &Cascade(57650) &Tile(57651) &Arrange Icons(57649)\n";
    const std::string help = "&Help: &About Assembly...(57664)\n";
    EXPECT_EQ(Render(MenuBarOf(kMainFrameMenu)),
              "&File: &New(57600, Ctrl+N) &Open...(57601, Ctrl+O) New Project ...(32978) Open Project ...(32987)"
              " | Recent File(57616) | E&xit(57665)\n" + help);
    const std::string asmFile = "&File: &New(57600, Ctrl+N) &Open...(57601, Ctrl+O) New Project ...(32978)"
                                " Open Project ...(32987) | &Close(57602)"
                                " &Save(57603, Ctrl+S) Save &As...(57604) | Recent File(57616) | E&xit(57665)\n";
    // Stops after Find because the bars part there: the assembly menu goes on with Find in Files,
    // the Lu menu directly with Replace.
    const std::string editStart = "&Edit: &Undo(57643, Ctrl+Z) &Redo(57644, Ctrl+Y) | Cu&t(57635, Ctrl+X)"
                                  " &Copy(57634, Ctrl+C) &Paste(57637, Ctrl+V) &Select All(57642, Ctrl+A) |"
                                  " &Find...(57636, Ctrl+F)";
    // Stops after the single breakpoint entry, the last one before the two Debug menus differ. The
    // Lu menu still needs another title for Download, which is exchanged further down.
    const std::string debugStart =
        "&Debug: &Build(32983, F7) &Download ...(32825, F8) | &Reset(32776, Ctrl+F5) &Go(32780, F5)"
        " &Break(32782, F5) Stop &Debugging(32939, Shift+F5) | &Single(32777, F11) Step &Over(32778, F10)"
        " Step O&ut(32781, Shift+F11) Run to &Cursor(32779, Ctrl+F10) | PC to Cursor(32790, F12) |"
        " &Breakpoint(32787, F9)";
    // Ends the Debug menu of both bars. It starts with the separator but has no line feed, so the
    // caller adds that before the next pop-up.
    const std::string emulatorOptions =
        " | Disable S/W Break(32945) Detect Read S/W Break(32946) Bypass Read S/W Break(32947)"
        " Close E.V. Power(32953) Support E.V. 3.3V(32954) Support E.V. 5.0V(32955)"
        " Disable Optimizations(32984) Enable Optimizations(32985) E.V. Clock Control(32934)";
    // The pop-ups must come as File, Edit, View, Debug, Output, Window, Help. View holds two
    // sub-menus, and the separator inside LCD Simulator belongs to that sub-menu, not to View.
    EXPECT_EQ(Render(MenuBarOf(kAssemblyMenu)),
              asmFile + editStart +
                  " F&ind in Files(314) R&eplace...(57641, Ctrl+H) | Prev BookMark(310, Shift+F2)"
                  " Next BookMark(311, F2) Toggle BookMark(313, Ctrl+F2) Clear BookMarks(312, Ctrl+Shift+F2)\n"
                  "&View: Wor&kspace(380, Alt+0) &Output(382, Alt+2) &Debug Windows[ &Watch(383, Alt+3)"
                  " &Call Stack(387, Alt+7) &Memory(386, Alt+6) &Variables(384, Alt+4) &Registers(385, Alt+5)"
                  " &Disassembly(388, Alt+8) ] | &Prev Error(32800, Shift+F4) &Next Error(32801, F4) |"
                  " Prev Trace(32803, Ctrl+Shift+F3) Next Trace(32804, Ctrl+F3) | LCD(32851)"
                  " LCD Simulator[ Disable(33039) Refresh LCD per 250ms (Destroy real time performance)(33042)"
                  " Refresh LCD at ICE stop(33043) | Dual CPU 0(33047) Dual CPU 1(33048) ]"
                  " LCD Edit ...(32852) &BMP Edit ...(32933)\n" +
                  debugStart +
                  " Breakpoints ...(32788, Alt+F9) RAM Break(32986) Reset Option(32871) Search Lable(32930)"
                  " Fill R&AM(32808) | Animate Single(32864)"
                  " Animate StepOver(32865) Midi Tools  (32992, Ctrl+M) Flash Writer(33012) |"
                  " Show Firware Version(33013)" +
                  emulatorOptions + "\n"
                  "&Output: .&LST(32795) .&Generate SIL(32792) Splitting(32813) Add Print Port ...(32980)\n" +
                  window + help);
    std::string luDebugStart = debugStart;
    // 13 is the length of "&Download ...", so the entry becomes "&Download(32825, F8)" with id and
    // key kept. If the title in `debugStart` changes, find returns npos and replace throws, so
    // both have to be edited together.
    luDebugStart.replace(luDebugStart.find("&Download ..."), 13, "&Download");
    // Here Close and Save follow Open Project without a separator, Close Project has a group of
    // its own, and View is a flat list. The File line is therefore written out instead of reusing
    // `asmFile`.
    EXPECT_EQ(Render(MenuBarOf(kLuMenu)),
              "&File: &New(57600, Ctrl+N) &Open...(57601, Ctrl+O) New Project ...(32978) Open Project ...(32987)"
              " &Close(57602) &Save(57603, Ctrl+S)"
              " Save &As...(57604) | Close Project(32979) | Recent File(57616) | E&xit(57665)\n" +
                  editStart +
                  " R&eplace...(57641, Ctrl+H) | Prev BookMark(310, Shift+F2) Next BookMark(311, F2)"
                  " Toggle BoolMark(313, Ctrl+F2) Clear BookMarks(312, Ctrl+Shift+F2)\n"
                  "&View: &Output(32783) &Prev Error(32800, Shift+F4) &Next Error(32801, F4)\n" +
                  luDebugStart +
                  " &Removes all breakpoints(32931, Ctrl+Shift+F9) | &Zav2Uvi(32810) Mld2Mid(32811)"
                  " WaveSplit(32812) Split(32813) Wave Split(32814)" +
                  emulatorOptions + "\n"
                  "&Output: Add Print Port ...(32980)\n" +
                  window + help);
    // This bar has Close but no Save entries, and no Edit, View, Debug or Output pop-up.
    EXPECT_EQ(Render(MenuBarOf(kMemoryDumpMenu)),
              "&File: &New(57600, Ctrl+N) &Open...(57601, Ctrl+O) New Project ...(32978) Open Project ...(32987)"
              " &Close(57602) | Recent File(57616)"
              " | E&xit(57665)\n" + window + help);
    // A number that has no menu gives an empty bar.
    EXPECT_TRUE(MenuBarOf(204).empty());
}

TEST(MenuListsTest, TheContextMenus)
{
    // The four context menus are the pop-ups of one bar, so their order counts as well. Their
    // commands share ids with the menu bars, such as 57635 for Cut and 32787 for the breakpoint,
    // but carry no key text. The Simu versions add entries to the Edit ones: Watch, PC to Cursor
    // and Run to Cursor in the first pair, the debug windows in the second. The ampersands differ
    // too, so each line is spelled out.
    EXPECT_EQ(Render(MenuBarOf(kContextMenu)),
              "View-Edit: Cut(57635) Copy(57634) Paste(57637) | Go to &Definition(33009) |"
              " Insert/Remove Breakpoint(32787) | Display by binary format(32920) Properties(32981)"
              " Code &Generator(33014)\n"
              "View-Simu: Cut(57635) Copy(57634) Paste(57637) | Add to &Watch(33010) Go to &Definition(33009) |"
              " Insert/Remove Breakpoint(32787) PC to Cursor(32790) Run to Cursor(32779) |"
              " Display by binary format(32920) Properties(32981) Code &Generator(33014)\n"
              "&Bars-Edit: Output(382) Workspace(380) | Standard(1512) Build(1516) Edit(1511) Debug(1514) |"
              " Status Bar(59393)\n"
              "&Bars-Simu: Output(382) Watch(383) Variables(384) Registers(385) Memory(386) CallStack(387)"
              " Disassembly(388) Workspace(380) | &Standard(1512) Build(1516) &Edit(1511) &Debug(1514) |"
              " &Status Bar(59393)\n");
}

} // namespace
} // namespace shell
