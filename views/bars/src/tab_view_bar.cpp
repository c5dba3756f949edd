/*
 * Builds the bar's body from an optional strip, a stack of views and a tab bar below it, and keeps
 * stack and tabs in step. records_ holds the views in order of creation, hidden ones included,
 * while current_ and other positions count just the shown tabs; ShownRecord translates between the
 * two. Clicks, callers and loaded layouts all go through SelectTab. selecting_ is set while the
 * code itself changes the tab bar, so that the currentChanged handler leaves those changes alone.
 */
#include "bars/tab_view_bar.h"

#include "bars/address_box.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace views {

CTabViewBar::CTabViewBar(const QString& caption, QWidget* parent, int controlId, int style, CBarRegistry& registry)
    : CSizingControlBar(caption, parent, controlId, registry)
{
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(2, 2, 2, 0);
    layout->setSpacing(2);
    // With both bits set the call list wins and no address box is made.
    if (style & kCallList) {
        auto* strip = new QHBoxLayout;
        auto* label = new QLabel(QStringLiteral("Call:"), body);
        callList_ = new QComboBox(body);
        callList_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        callList_->setObjectName(QStringLiteral("call_list"));
        strip->addWidget(label);
        strip->addWidget(callList_, 1);
        layout->addLayout(strip);
    } else if (style & kAddressBox) {
        addressBox_ = new AddressBox(body, [this] {
            if (QWidget* view = GetHostedView())
                view->update();
        });
        layout->addWidget(addressBox_);
    }
    stack_ = new QStackedWidget(body);
    tabs_ = new QTabBar(body);
    tabs_->setShape(QTabBar::RoundedSouth);
    tabs_->setDrawBase(false);
    tabs_->setExpanding(false);
    layout->addWidget(stack_, 1);
    layout->addWidget(tabs_);
    setWidget(body);
    // A tab the user picks takes the keyboard with it.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int position) {
        // Besides the code's own changes this skips the -1 that QTabBar sends when no tab is left.
        if (selecting_ || position < 0)
            return;
        SelectTab(position);
        if (QWidget* view = GetHostedView())
            view->setFocus();
    });
}

QWidget* CTabViewBar::AddTab(const QString& name, QWidget* view, LayoutHook hook)
{
    stack_->addWidget(view);
    records_.push_back(Record{view, std::move(hook), true, name.left(31)});
    const int position = static_cast<int>(records_.size()) - 1;
    // The first tab inserted becomes current and emits currentChanged; unguarded, the handler
    // would give the new view the keyboard.
    selecting_ = true;
    const int item = tabs_->insertTab(position, records_.back().name);
    if (static_cast<size_t>(position) < images_.size())
        tabs_->setTabIcon(item, images_[static_cast<size_t>(position)]);
    selecting_ = false;
    // The tab bar's height counts only once the layout asks again.
    tabs_->updateGeometry();
    widget()->layout()->invalidate();
    if (position == 0)
        stack_->setCurrentWidget(view);
    else
        view->setEnabled(false);
    return view;
}

void CTabViewBar::ReplaceView(int record, QWidget* view, LayoutHook hook)
{
    Record& entry = records_.at(static_cast<size_t>(record));
    // Asked before the old view goes, because deleting the current widget makes the stack show
    // another one.
    const bool current = stack_->currentWidget() == entry.view;
    stack_->insertWidget(stack_->indexOf(entry.view), view);
    // Keeps a view behind an unselected tab disabled, as AddTab and SelectTab left the old one.
    view->setEnabled(entry.view->isEnabled());
    delete entry.view;
    entry.view = view;
    entry.hook = std::move(hook);
    if (current)
        stack_->setCurrentWidget(view);
}

// Counts shown records up to `position`. With three records and the first hidden, position 0 is
// record 1, position 1 is record 2, and position 2 gives -1.
int CTabViewBar::ShownRecord(int position) const
{
    if (position < 0)
        return -1;
    int shown = 0;
    for (size_t i = 0; i < records_.size(); ++i) {
        if (records_[i].shown && shown++ == position)
            return static_cast<int>(i);
    }
    return -1;
}

void CTabViewBar::SelectTab(int position)
{
    if (position == -1 || position == current_)
        return;
    const int record = ShownRecord(position);
    if (record < 0)
        return;
    // The new view becomes the active one, but takes the keyboard only from
    // the bar itself: a build that shows its pane leaves the typing where it is.
    QWidget* focus = QApplication::focusWidget();
    // Must be known before the old view is disabled, since a focused widget loses the focus when
    // disabled.
    const bool focusInBar = focus && isAncestorOf(focus);
    if (QWidget* old = GetTabView(current_))
        old->setEnabled(false);
    QWidget* view = records_[static_cast<size_t>(record)].view;
    view->setEnabled(true);
    stack_->setCurrentWidget(view);
    if (focusInBar)
        view->setFocus();
    // Changes only after GetTabView(current_) has found the old view.
    current_ = position;
    selecting_ = true;
    tabs_->setCurrentIndex(position);
    selecting_ = false;
    if (tabChanged_)
        tabChanged_(position);
}

QWidget* CTabViewBar::GetTabView(int position) const
{
    const int record = ShownRecord(position);
    return record < 0 ? nullptr : records_[static_cast<size_t>(record)].view;
}

QWidget* CTabViewBar::GetHostedView() const { return stack_->currentWidget(); }

void CTabViewBar::HideTab(int position, int record)
{
    // Comes before `shown` is cleared, because SelectTab finds the old view by counting shown
    // records, this one among them.
    if (position == current_)
        SelectTab(0);
    Record& entry = records_.at(static_cast<size_t>(record));
    if (!entry.shown)
        return;
    entry.shown = false;
    selecting_ = true;
    tabs_->removeTab(position);
    // Tabs to the right of the removed one move down by one: with current_ 2 and position 0
    // hidden, current_ becomes 1 and still means the same view.
    if (current_ >= position) {
        current_ = current_ == position ? 0 : current_ - 1;
        tabs_->setCurrentIndex(current_);
    }
    selecting_ = false;
}

void CTabViewBar::ShowTab(int position, int record)
{
    Record& entry = records_.at(static_cast<size_t>(record));
    if (entry.shown)
        return;
    entry.shown = true;
    selecting_ = true;
    const int item = tabs_->insertTab(position, entry.name);
    if (static_cast<size_t>(position) < images_.size())
        tabs_->setTabIcon(item, images_[static_cast<size_t>(position)]);
    // The reverse of hiding: a tab inserted at or before the current one pushes it right, so
    // current_ 1 becomes 2 when a tab returns at position 1.
    if (current_ >= position) {
        ++current_;
        tabs_->setCurrentIndex(current_);
    }
    selecting_ = false;
}

// Stores the current position, then an id of 0 and the hook's own data for each record that has a
// hook, hidden or not. Two hooked views with the second tab chosen give 1, 0, data, 0, data. Views
// without a hook leave no trace, so loading needs hooks on the same records as storing did.
bool CTabViewBar::SerializeLayout(LayoutArchive& archive)
{
    std::int32_t position = current_;
    if (!archive.Exchange(position))
        return false;
    if (!archive.IsStoring()) {
        if (position < 0 || position >= RecordCount())
            return false;
        SelectTab(position);
    }
    for (Record& record : records_) {
        if (!record.hook)
            continue;
        // Tab views carry the control id 0.
        std::int32_t id = 0;
        if (!archive.Exchange(id) || id != 0)
            return false;
        if (!record.hook(*record.view, archive))
            return false;
    }
    return true;
}

} // namespace views
