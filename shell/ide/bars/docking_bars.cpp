#include "ide/bars/docking_bars.h"

#include "ide/bars/placeholder_views.h"
#include "ide/menus/frame_toolbars.h"
#include "ide/menus/toolbar_pictures.h"

#include "bars/layout_archive.h"
#include "bars/tab_view_bar.h"
#include "bars/view_bar.h"
#include "commands/command_target.h"
#include "commands/menu_command_ids.h"
#include "run_control/command_rules.h"
#include "ide_core/dock_state_file.h"
#include "ide_core/window_state_check.h"
#include "platform/atomic_file.h"
#include "platform/regular_file.h"
#include "platform/set_aside.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QDockWidget>
#include <QMainWindow>
#include <QToolBar>

#include <algorithm>

namespace shell {
namespace {

// An assembly session's bottom row, which the Lu bars take over in a Lu session.
constexpr int kAssemblyRowBars[] = {kWatchBar, kMemoryBar, kVariableBar};

// The Workspace bar's style: the tab pictures of resource 338.
constexpr int kWorkspaceStyle = 0x10000;
constexpr int kTabPictureBase = 337;

// The frame writes layout files of a few kilobytes; a larger one is damage.
constexpr std::uint64_t kMaxLayoutFileSize = 1 << 20;
constexpr const char* kSetAsideSuffix = ".damaged";

// Nothing when the file cannot be read whole or is too large.
std::optional<std::vector<std::uint8_t>> ReadLayoutBytes(const std::filesystem::path& path)
{
    const std::optional<std::string> text = platform::ReadRegularFile(path, kMaxLayoutFileSize);
    if (!text)
        return std::nullopt;
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

bool WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    return platform::WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()),
                                                                bytes.size()));
}

} // namespace

DockingBars::DockingBars(Context context, int options)
    : context_(std::move(context)), options_(options), layout_(*this, (options & kDisassemblyBarOption) != 0)
{
    QMainWindow& frame = *context_.frame;
    panes_.options = options;
    panes_.toolbarVariant = context_.toolbars ? context_.toolbars->Variant() : 0;
    CreateOutputBar();

    // The debugger's bars line up in the Output bar's row, hidden.
    const std::vector<std::pair<int, std::pair<QString, std::vector<QString>>>> rowBars{
        {kWatchBar, {QStringLiteral("Watch"), {"Watch 1", "Watch 2", "Watch 3", "Watch 4"}}},
        {kMemoryBar, {QStringLiteral("Memory"), {"Memory 1", "Memory 2", "ROM Code"}}},
        {kLuMemoryBar, {QStringLiteral("Lu Memory"), {"Memory 4Bit", "Memory 8Bit"}}},
        {kLuVariableBar, {QStringLiteral("Lu Variable"), {"Lu Variable"}}},
        {kLuKeyDisplayBar, {QStringLiteral("Lu Key Display"), {"Lu Key Display"}}},
    };
    QDockWidget* left = bars_[kOutputBar];
    for (const auto& [index, bar] : rowBars) {
        views::CTabViewBar* made = CreateTabBar(index, bar.first, 2, bar.second);
        frame.splitDockWidget(left, made, Qt::Horizontal);
        made->hide();
        left = made;
    }
    std::vector<QString> variableTabs{QStringLiteral("Auto")};
    if (options & kLocalTab)
        variableTabs.push_back(QStringLiteral("Local"));
    views::CTabViewBar* variable = CreateTabBar(kVariableBar, QStringLiteral("Variable"), 3, variableTabs);
    frame.splitDockWidget(left, variable, Qt::Horizontal);
    variable->hide();

    std::vector<QString> workspaceTabs{QStringLiteral("FileView"), QStringLiteral("InfoView")};
    if (options & kCallTreeTab)
        workspaceTabs.push_back(QStringLiteral("CallTree"));
    const int workspaceStyle = (options & kCallTreeTab) ? 0x20000 : kWorkspaceStyle;
    auto* workspace = new views::CTabViewBar(QStringLiteral("Workspace"), &frame, ID_VIEW_WORKSPACE, workspaceStyle,
                                             registry_);
    std::vector<QIcon> pictures;
    for (size_t i = 0; i < workspaceTabs.size(); ++i)
        pictures.push_back(TabPicture(kTabPictureBase + (workspaceStyle >> 16), static_cast<int>(i)));
    workspace->SetTabImages(std::move(pictures));
    for (const QString& tab : workspaceTabs)
        workspace->AddTab(tab, new PlaceholderView(tab));
    bars_[kWorkspaceBar] = workspace;
    frame.addDockWidget(Qt::LeftDockWidgetArea, workspace);

    if (options & kDisassemblyBarOption) {
        disassembly_ = new views::CViewBar(QStringLiteral("Disassembly"), &frame, ID_VIEW_DISASSEMBLY,
                                           new PlaceholderView(QStringLiteral("Disassembly")), {}, registry_);
        bars_[kDisassemblyBar] = disassembly_;
        frame.addDockWidget(Qt::TopDockWidgetArea, disassembly_);
        disassembly_->hide();
    }

    std::vector<QString> registerTabs{QStringLiteral("Reg"), QStringLiteral("All"), QStringLiteral("DS")};
    if (options & kFourRegisterTabs)
        registerTabs = {QStringLiteral("Reg 1"), QStringLiteral("Reg 2"), QStringLiteral("Reg 3"),
                        QStringLiteral("Reg 4")};
    views::CTabViewBar* registers = CreateTabBar(kRegisterBar, QStringLiteral("Register"), 2, registerTabs);
    frame.addDockWidget(Qt::RightDockWidgetArea, registers);
    registers->hide();
    // The bar opens on the register group: "Reg"; of the four register views the second.
    registers->SelectTab((options & kFourRegisterTabs) ? 1 : 0);

    for (views::CSizingControlBar* bar : bars_) {
        if (bar)
            bar->resize(views::CSizingControlBar::kDefaultSize, views::CSizingControlBar::kDefaultSize);
    }
    RegisterViewCommands();
}

DockingBars::~DockingBars() = default;

void DockingBars::CreateOutputBar()
{
    auto* output = new views::CTabViewBar(QStringLiteral("Output"), context_.frame, ID_VIEW_OUTPUT, 0, registry_);
    bars_[kOutputBar] = output;
    context_.frame->addDockWidget(Qt::BottomDockWidgetArea, output);
    // The panes take these places (OutputPanes).
    output->AddTab(QStringLiteral("Build"), new PlaceholderView(QStringLiteral("Build")));
    int next = 1;
    if (options_ & kDebugPane) {
        panes_.debugTab = next++;
        output->AddTab(QStringLiteral("Debug"), new PlaceholderView(QStringLiteral("Debug")));
    }
    if (options_ & kLogPane) {
        panes_.logTab = next++;
        output->AddTab(QStringLiteral("Log"), new PlaceholderView(QStringLiteral("Log")));
    }
    panes_.firstFindTab = next;
    output->AddTab(QStringLiteral("Find in Files 1"), new PlaceholderView(QStringLiteral("Find in Files 1")));
    output->AddTab(QStringLiteral("Find in Files 2"), new PlaceholderView(QStringLiteral("Find in Files 2")));
}

views::CTabViewBar* DockingBars::CreateTabBar(int index, const QString& caption, int style,
                                              const std::vector<QString>& tabs)
{
    auto* bar = new views::CTabViewBar(caption, context_.frame, ID_VIEW_BAR_FIRST + index, style, registry_);
    for (const QString& tab : tabs)
        bar->AddTab(tab, new PlaceholderView(tab));
    bars_[static_cast<size_t>(index)] = bar;
    return bar;
}

views::CSizingControlBar* DockingBars::Bar(int index) const
{
    return index >= 0 && index < kBarCount ? bars_[static_cast<size_t>(index)] : nullptr;
}

views::CTabViewBar* DockingBars::TabBar(int index) const { return dynamic_cast<views::CTabViewBar*>(Bar(index)); }

bool DockingBars::IsDebugBarVisible(int index) const
{
    const views::CSizingControlBar* bar = Bar(index);
    return bar && !bar->isHidden();
}

void DockingBars::ShowDebugBar(int index, bool force)
{
    views::CSizingControlBar* bar = Bar(index);
    if (!bar)
        return;
    // The Disassembly bar follows the device settings' switch.
    if (index == kDisassemblyBar && !context_.disassemblyWindow)
        return;
    const bool show = force || bar->isHidden();
    if (index == kDisassemblyBar && show && disassemblyAttach_)
        disassemblyAttach_(true);
    bar->setVisible(show);
    if (bar->isVisible())
        bar->raise();
    // A bar that joins the debugging layout's bottom row takes its share
    // from all of the row, not from its neighbour alone.
    const std::vector<QDockWidget*> row = BottomRowBars();
    if (show && IsBarLayoutMode(kDebugLayout) && std::ranges::find(row, bar) != row.end())
        BottomRowWidths::MakeRoomFor(*context_.frame, row, bar);
}

void DockingBars::SetHiddenLuBarFlags(bool memory, bool variable, bool keyDisplay, bool swap)
{
    luBarHidden_ = {memory, variable, keyDisplay};
    swapBars_ = swap;
}

void DockingBars::ApplyLuBarVisibility()
{
    // The Lu bars' rule and the swap belong to the debugging layout: applied
    // before the session's layout switch, they would show debugger bars in
    // the editing layout, or hide its Output bar, which the switch then
    // saves, and the switch would load the Lu bars as the last session left
    // them.
    if (!IsBarLayoutMode(kDebugLayout))
        return;
    const bool lu = context_.luLayout && context_.luLayout();
    const int luBars[] = {kLuMemoryBar, kLuVariableBar, kLuKeyDisplayBar};
    if (!lu && std::ranges::any_of(luBars, [this](int index) { return !Bar(index)->isHidden(); }))
        rowWidths_.Remember(*context_.frame, BottomRowBars());
    bool returned = false;
    for (size_t i = 0; i < 3; ++i) {
        views::CSizingControlBar* bar = Bar(luBars[i]);
        if (!lu && !bar->isHidden()) {
            bar->hide();
            luBarHidden_[i] = true;
        } else if (lu && luBarHidden_[i]) {
            returned = returned || bar->isHidden();
            bar->show();
            luBarHidden_[i] = false;
        }
    }
    if (std::exchange(swapBars_, false)) {
        if (lu)
            PutAssemblyRowAway();
        else
            BringAssemblyRowBack();
    }
    if (returned)
        rowWidths_.Restore(*context_.frame, BottomRowBars());
}

void DockingBars::PutAssemblyRowAway()
{
    std::vector<int> shown;
    for (int index : kAssemblyRowBars) {
        if (!Bar(index)->isHidden())
            shown.push_back(index);
    }
    // A layout that a Lu session left holds none of them: the record of the
    // assembly session before it stands.
    if (!shown.empty())
        assemblyRowAway_ = std::move(shown);
    for (int index : {kMemoryBar, kWatchBar, kOutputBar, kVariableBar})
        Bar(index)->hide();
}

void DockingBars::BringAssemblyRowBack()
{
    Bar(kRegisterBar)->show();
    Bar(kOutputBar)->hide();
    // A layout that a Lu session left, of this run or of an earlier one
    // (then none of the row's bars stands, and all of them come back).
    const bool leftByLu = !assemblyRowAway_.empty() ||
                          std::ranges::all_of(kAssemblyRowBars, [this](int index) { return Bar(index)->isHidden(); });
    if (!leftByLu) {
        for (int index : {kMemoryBar, kWatchBar})
            Bar(index)->show();
        return;
    }
    std::vector<int> back = std::exchange(assemblyRowAway_, {});
    if (back.empty())
        back.assign(std::begin(kAssemblyRowBars), std::end(kAssemblyRowBars));
    // Each at the width it had when last shown, which the frame's layout
    // of the returning bars would not give it.
    QList<QDockWidget*> row;
    QList<int> widths;
    for (int index : kAssemblyRowBars) {
        if (std::ranges::find(back, index) == back.end())
            continue;
        row.push_back(Bar(index));
        widths.push_back(Bar(index)->HorzSize().cx);
    }
    for (QDockWidget* bar : row)
        bar->show();
    context_.frame->resizeDocks(row, widths, Qt::Horizontal);
}

std::vector<QDockWidget*> DockingBars::BottomRowBars() const
{
    std::vector<QDockWidget*> row;
    for (int index : {kOutputBar, kWatchBar, kMemoryBar, kLuMemoryBar, kLuVariableBar, kLuKeyDisplayBar, kVariableBar})
        row.push_back(Bar(index));
    return row;
}

bool DockingBars::IsLuBar(int index)
{
    return index == kLuMemoryBar || index == kLuVariableBar || index == kLuKeyDisplayBar;
}

void DockingBars::RegisterViewCommands()
{
    // The Lu bars follow the Lu source, the other debug bars the session.
    const auto inReach = [this](int index) {
        if (IsLuBar(index))
            return context_.luSourceActive && context_.luSourceActive();
        return index < 3 || (context_.sessionActive && context_.sessionActive());
    };
    context_.commands->Add(
        ID_VIEW_BAR_FIRST, ID_VIEW_BAR_LAST,
        [this, inReach](int id) {
            if (inReach(id - ID_VIEW_BAR_FIRST))
                ShowDebugBar(id - ID_VIEW_BAR_FIRST, false);
        },
        [this, inReach](int id) {
            const int index = id - ID_VIEW_BAR_FIRST;
            if (IsLuBar(index)) {
                debugger::DebugCommandFacts facts;
                facts.luSourceActive = context_.luSourceActive && context_.luSourceActive();
                facts.barVisible = IsDebugBarVisible(index);
                const debugger::DebugCommandState state = debugger::RuleOf(debugger::DebugCommand::LuBar, facts);
                return CommandState{state.enabled, state.checked};
            }
            if (!inReach(index))
                return CommandState{false, false};
            CommandState state{true, IsDebugBarVisible(index)};
            if (index == kDisassemblyBar && !context_.disassemblyWindow)
                state = CommandState{false, false};
            if (index <= kDisassemblyBar)
                ApplyLuBarVisibility();
            return state;
        });
}

void DockingBars::UpdateDebugViewsAfterStep()
{
    if (auto* variable = TabBar(kVariableBar); variable && variable->CallList() && variable->CallList()->count() > 0)
        variable->CallList()->setCurrentIndex(0);
    for (const auto& update : stepUpdate_)
        update();
}

void DockingBars::InvalidateVisibleDebugViews()
{
    std::vector<QWidget*> views;
    for (int index : DebuggerBars()) {
        const views::CTabViewBar* bar = TabBar(index);
        for (int record = 0; bar && !bar->isHidden() && record < bar->RecordCount(); ++record)
            views.push_back(bar->RecordView(record));
    }
    if (disassembly_ && !disassembly_->isHidden())
        views.push_back(disassembly_->GetHostedView());
    for (QWidget* view : views) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(view))
            area->viewport()->update();
        else if (view)
            view->update();
    }
}

void DockingBars::RefreshRegisterViews()
{
    for (const auto& refresh : registerRefresh_)
        refresh();
}

void DockingBars::AfterTargetWrite()
{
    if (targetWritten_)
        targetWritten_();
    else
        InvalidateVisibleDebugViews();
}

std::vector<int> DockingBars::DebuggerBars() const
{
    std::vector<int> bars{kWatchBar, kMemoryBar, kLuMemoryBar, kLuVariableBar, kLuKeyDisplayBar, kRegisterBar,
                          kVariableBar};
    if (disassembly_)
        bars.push_back(kDisassemblyBar);
    return bars;
}

std::string DockingBars::LayoutFile(const std::string& name) const { return (context_.layoutFolder / name).string(); }

void DockingBars::MakeLayoutFolder()
{
    std::error_code error;
    std::filesystem::create_directories(context_.layoutFolder, error);
}

bool DockingBars::LoadRegistry(const std::string& file)
{
    if (!platform::CanReadRegularFile(LayoutFile(file)))
        return false;
    bool loaded = false;
    if (const std::optional<std::vector<std::uint8_t>> bytes = ReadLayoutBytes(LayoutFile(file))) {
        // What the bars hold now comes back when the file stops half-way.
        views::LayoutArchive kept;
        registry_.Serialize(kept);
        views::LayoutArchive archive(*bytes);
        loaded = registry_.Serialize(archive) && archive.Remaining() == 0;
        if (!loaded) {
            views::LayoutArchive back(kept.Bytes());
            registry_.Serialize(back);
        }
    }
    if (!loaded)
        SetAside(file);
    return loaded;
}

void DockingBars::SaveRegistry(const std::string& file)
{
    views::LayoutArchive archive;
    registry_.Serialize(archive);
    WriteBytes(LayoutFile(file), archive.Bytes());
}

void DockingBars::SaveDockState(const std::string& file)
{
    DockStateFile state;
    for (views::CSizingControlBar* bar : bars_) {
        if (bar)
            state.names.push_back(bar->objectName().toStdString());
    }
    if (context_.toolbars) {
        for (QToolBar* toolbar : context_.toolbars->Toolbars())
            state.names.push_back(toolbar->objectName().toStdString());
    }
    const QByteArray bytes = context_.frame->saveState();
    state.state.assign(bytes.begin(), bytes.end());
    WriteBytes(LayoutFile(file), EncodeDockStateFile(state));
}

bool DockingBars::LoadDockState(const std::string& file)
{
    if (!platform::CanReadRegularFile(LayoutFile(file)))
        return false;
    const std::optional<std::vector<std::uint8_t>> bytes = ReadLayoutBytes(LayoutFile(file));
    const std::optional<DockStateFile> state = bytes ? DecodeDockStateFile(*bytes) : std::nullopt;
    WindowStateNames names;
    for (const QDockWidget* dock : context_.frame->findChildren<QDockWidget*>())
        names.bars.push_back(dock->objectName().toStdString());
    for (const QToolBar* toolbar : context_.frame->findChildren<QToolBar*>())
        names.toolbars.push_back(toolbar->objectName().toStdString());
    std::vector<std::string> existing = names.bars;
    existing.insert(existing.end(), names.toolbars.begin(), names.toolbars.end());
    // The window's own restore believes every value it reads: only a state
    // checked record by record reaches it.
    const bool checked = state && NamesAllExist(*state, existing) && CheckWindowState(state->state, names);
    if (!checked || !context_.frame->restoreState(QByteArray(reinterpret_cast<const char*>(state->state.data()),
                                                             static_cast<qsizetype>(state->state.size())))) {
        SetAside(file);
        return false;
    }
    // The first version left a session's editing layout without its Output
    // bar: such an editing layout gets the Workspace and Output bars back.
    if (state->version < kDockStateVersion && file != BarStateName(kDebugLayout) + ".LC1") {
        for (int index : {kWorkspaceBar, kOutputBar})
            Bar(index)->show();
    }
    return true;
}

void DockingBars::SetAside(const std::string& file)
{
    const std::filesystem::path path = LayoutFile(file);
    std::string error;
    const std::optional<std::filesystem::path> aside = platform::SetAsideFile(path, kSetAsideSuffix, &error);
    if (!context_.note)
        return;
    if (!aside)
        context_.note("The window layout file " + path.string() + " is damaged and could not be set aside (" + error +
                      "); the default layout is used.");
    else
        context_.note("The window layout file " + path.string() + " is damaged: it was set aside as " +
                      aside->filename().string() + ", and the default layout is used.");
}

void DockingBars::ShowDefaultLayout(BarLayoutMode mode)
{
    const bool debugging = mode == kDebugLayout;
    if (!debugging) {
        // Editing: the Workspace and the Output bar, and no debugger bar.
        for (int index : {kWorkspaceBar, kOutputBar})
            Bar(index)->show();
        HideDebugBars();
    }
    if (context_.toolbars) {
        for (int id : {ID_VIEW_EDIT_TOOLBAR, ID_VIEW_BUILD_TOOLBAR}) {
            if (QToolBar* toolbar = context_.toolbars->ByCommand(id))
                toolbar->show();
        }
        if (QToolBar* debug = context_.toolbars->ByCommand(ID_VIEW_DEBUG_TOOLBAR);
            debug && context_.toolbars->Variant() != 0)
            debug->setVisible(debugging);
    }
    if (!debugging)
        return;
    if (context_.luLayout && context_.luLayout()) {
        ShowLuDebugRow();
        return;
    }
    for (int index : {kWatchBar, kMemoryBar, kRegisterBar, kVariableBar})
        Bar(index)->show();
    ShareDebugRow();
    WidenRegisterBar();
}

void DockingBars::ShowLuDebugRow()
{
    // The Lu bars take the bottom row alone, a third each, as the Lu-bar
    // rule leaves it, so that none is squeezed by the assembly bars; the
    // registers stand at the side.
    for (int index : {kWatchBar, kMemoryBar, kVariableBar, kOutputBar})
        Bar(index)->hide();
    Bar(kRegisterBar)->show();
    QList<QDockWidget*> row;
    for (int index : {kLuMemoryBar, kLuVariableBar, kLuKeyDisplayBar}) {
        Bar(index)->show();
        row.push_back(Bar(index));
    }
    QMainWindow& frame = *context_.frame;
    const int third = std::max(frame.width() / 3, views::CSizingControlBar::kDefaultSize);
    frame.resizeDocks(row, {third, third, third}, Qt::Horizontal);
    WidenRegisterBar();
}

void DockingBars::WidenRegisterBar()
{
    // A fifth of the frame, whatever the Workspace took in the editing
    // layout: narrower, the bar's values stand off screen.
    QMainWindow& frame = *context_.frame;
    frame.resizeDocks({Bar(kRegisterBar)}, {std::max(frame.width() / 5, views::CSizingControlBar::kDefaultSize)},
                      Qt::Horizontal);
}

void DockingBars::ShareDebugRow()
{
    // Whatever widths the bars had when they were hidden, the memory dump
    // takes half of the row and the two name/value lists a quarter each, so
    // that each shows its names and values.
    QMainWindow& frame = *context_.frame;
    const int quarter = std::max(frame.width() / 4, views::CSizingControlBar::kDefaultSize);
    frame.resizeDocks({Bar(kWatchBar), Bar(kMemoryBar), Bar(kVariableBar)}, {quarter, 2 * quarter, quarter},
                      Qt::Horizontal);
}

void DockingBars::HideDebugBars()
{
    for (int index : DebuggerBars())
        Bar(index)->hide();
}

void DockingBars::DetachDisassemblyView()
{
    if (disassemblyAttach_)
        disassemblyAttach_(false);
}

void DockingBars::RefreshDebugViews()
{
    if (disassembly_ && !context_.disassemblyWindow)
        disassembly_->hide();
    else if (disassembly_ && !disassembly_->isHidden() && disassemblyAttach_)
        disassemblyAttach_(true);
    for (const auto& refresh : debugRefresh_)
        refresh();
}

} // namespace shell
