/*
 * Lists the open child windows and runs the chosen command on those selected. Fill rebuilds the
 * rows from the MDI area and marks the current window, while UpdateButtons enables the buttons by
 * the number of selected rows. The commands take their windows from Selected at the moment of the
 * click. Saving, closing and minimising fill the list again afterwards, so the selection then
 * falls back to the current window; activating closes the dialog.
 */
#include "ide/documents/window_list_dialog.h"

#include "ide/documents/child_frame.h"
#include "ide/documents/ide_document.h"
#include "ide/documents/mdi_window_commands.h"

#include "ide_core/window_list_rules.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {
namespace {

constexpr int kWindowRole = Qt::UserRole + 1;
constexpr int kTitleLimit = 256;

// The item holds a guarded pointer, so a window destroyed while the dialog is open gives null here
// and no dangling address.
QMdiSubWindow* WindowOf(const QListWidgetItem* item)
{
    return item->data(kWindowRole).value<QPointer<QMdiSubWindow>>().data();
}

} // namespace

WindowListDialog::WindowListDialog(QMdiArea& area, QWidget* parent) : QDialog(parent), area_(area)
{
    setWindowTitle(QStringLiteral("Windows"));
    list_ = new QListWidget;
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setMinimumSize(320, 240);
    connect(list_, &QListWidget::itemSelectionChanged, this, &WindowListDialog::UpdateButtons);
    connect(list_, &QListWidget::itemDoubleClicked, this, &WindowListDialog::ActivateSelected);

    auto* column = new QVBoxLayout;
    const std::pair<int, const char*> buttons[] = {
        {kActivate, "&Activate"}, {kOk, "OK"}, {kSave, "&Save"}, {kCloseWindows, "&Close Window(s)"},
        {kCascade, "Casca&de"}, {kTileHorizontally, "Tile &Horizontally"}, {kTileVertically, "Tile &Vertically"},
        {kMinimize, "&Minimize"},
    };
    for (auto [id, text] : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(text));
        column->addWidget(button);
        buttons_.emplace_back(id, button);
    }
    column->addStretch();
    connect(&Button(kActivate), &QPushButton::clicked, this, &WindowListDialog::ActivateSelected);
    connect(&Button(kOk), &QPushButton::clicked, this, &QDialog::accept);
    connect(&Button(kSave), &QPushButton::clicked, this, &WindowListDialog::SaveSelected);
    connect(&Button(kCloseWindows), &QPushButton::clicked, this, &WindowListDialog::CloseSelected);
    connect(&Button(kCascade), &QPushButton::clicked, this, [this] { Arrange(true, false); });
    connect(&Button(kTileHorizontally), &QPushButton::clicked, this, [this] { Arrange(false, true); });
    connect(&Button(kTileVertically), &QPushButton::clicked, this, [this] { Arrange(false, false); });
    connect(&Button(kMinimize), &QPushButton::clicked, this, &WindowListDialog::MinimizeSelected);
    Button(kOk).setDefault(true);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(column);
    Fill();
}

// Searches the id and button pairs in the order they were made. An unknown id gets the first one,
// Activate, so the list must be filled before this is called.
QPushButton& WindowListDialog::Button(int controlId) const
{
    for (const auto& [id, button] : buttons_) {
        if (id == controlId)
            return *button;
    }
    return *buttons_.front().second;
}

void WindowListDialog::Fill()
{
    list_->clear();
    QMdiSubWindow* active = area_.currentSubWindow();
    for (QMdiSubWindow* window : OpenWindows(area_)) {
        auto* item = new QListWidgetItem(window->windowIcon(), window->windowTitle().left(kTitleLimit));
        item->setData(kWindowRole, QVariant::fromValue(QPointer<QMdiSubWindow>(window)));
        list_->addItem(item);
        if (window == active)
            item->setSelected(true);
    }
    // Called outright, because a list left with no selection need not emit the signal that
    // otherwise updates the buttons.
    UpdateButtons();
}

void WindowListDialog::UpdateButtons()
{
    // Only the count decides, not which windows are selected; both tile buttons share the state of
    // Cascade.
    const WindowListButtons states = WindowListButtonStates(static_cast<int>(list_->selectedItems().size()));
    Button(kActivate).setEnabled(states.activate);
    Button(kSave).setEnabled(states.save);
    Button(kCloseWindows).setEnabled(states.close);
    Button(kMinimize).setEnabled(states.minimize);
    Button(kCascade).setEnabled(states.cascade);
    Button(kTileHorizontally).setEnabled(states.cascade);
    Button(kTileVertically).setEnabled(states.cascade);
}

QList<QMdiSubWindow*> WindowListDialog::Selected() const
{
    // Goes through the rows from the top, so the windows come in list order whatever order they
    // were clicked in.
    QList<QMdiSubWindow*> windows;
    for (int row = 0; row < list_->count(); ++row) {
        QListWidgetItem* item = list_->item(row);
        if (item->isSelected() && WindowOf(item))
            windows.append(WindowOf(item));
    }
    return windows;
}

void WindowListDialog::CloseSelected()
{
    // Guarded copies, because closing one window runs its save question and may destroy others.
    // The entries are indexes into this list: three selected windows give 0, 1 and 2.
    QList<QPointer<QMdiSubWindow>> windows;
    for (QMdiSubWindow* window : Selected())
        windows.append(window);
    std::vector<int> entries(static_cast<size_t>(windows.size()));
    for (size_t i = 0; i < entries.size(); ++i)
        entries[i] = static_cast<int>(i);
    CloseSelectedWindows(entries, [&](int entry) {
        // A refused close (its save question cancelled) keeps the window.
        QPointer<QMdiSubWindow> window = windows[entry];
        // A window that has gone by itself meanwhile counts as closed.
        return !window || window->close();
    });
    Fill();
}

void WindowListDialog::SaveSelected()
{
    for (QMdiSubWindow* window : Selected()) {
        // A subwindow that is not a ChildFrame has no document to save and is passed over.
        if (auto* frame = dynamic_cast<ChildFrame*>(window))
            frame->Document().SaveModified();
    }
    Fill();
}

void WindowListDialog::ActivateSelected()
{
    const QList<QMdiSubWindow*> windows = Selected();
    // A double click can arrive with several rows selected; only a single window can be activated,
    // and the dialog then stays open.
    if (windows.size() != 1)
        return;
    // Restored first, or the window would become active while still an icon.
    if (windows.front()->isMinimized())
        windows.front()->showNormal();
    area_.setActiveSubWindow(windows.front());
    accept();
}

void WindowListDialog::Arrange(bool cascade, bool horizontal)
{
    ArrangeChosen(area_, Selected(), cascade, horizontal ? TileDirection::Horizontal : TileDirection::Vertical);
}

void WindowListDialog::MinimizeSelected()
{
    for (QMdiSubWindow* window : Selected())
        window->showMinimized();
    Fill();
}

} // namespace shell
