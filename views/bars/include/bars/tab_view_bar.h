// CTabViewBar: a docking bar that holds several views behind tabs at its
// bottom, optionally under a caption strip with the "Call:" list or the
// address box. Tabs can be hidden and shown again without losing their
// views, and a placeholder view can be replaced in place by the real one.
#pragma once

#include "bars/sizing_bar.h"

#include <QIcon>
#include <QString>

#include <functional>
#include <vector>

class QComboBox;
class QStackedWidget;
class QTabBar;

namespace views {

class AddressBox;

class CTabViewBar : public CSizingControlBar {
public:
    // Style bits: the "Call:" list, else the address box; the high 16 bits
    // name the tab pictures.
    static constexpr int kCallList = 1;
    static constexpr int kAddressBox = 4;

    CTabViewBar(const QString& caption, QWidget* parent, int controlId, int style, CBarRegistry& registry);

    // The pictures of the tabs, by tab position; set before adding tabs.
    void SetTabImages(std::vector<QIcon> images) { images_ = std::move(images); }
    // Takes `view` as the next tab; answers it.
    QWidget* AddTab(const QString& name, QWidget* view, LayoutHook hook = {});
    // Puts `view` in place of the view of the record with creation index
    // `record` (the old view is deleted); its tab and position stay.
    void ReplaceView(int record, QWidget* view, LayoutHook hook = {});

    // Shows the tab at that position among the shown tabs.
    void SelectTab(int position);
    int CurrentTab() const { return current_; }
    // The view of the shown tab at that position; null for -1 or past the end.
    QWidget* GetTabView(int position) const;
    QWidget* GetHostedView() const override;
    // Removes or re-inserts the tab item of a record; its view stays.
    void HideTab(int position, int record);
    void ShowTab(int position, int record);
    int RecordCount() const { return static_cast<int>(records_.size()); }
    QWidget* RecordView(int record) const { return records_.at(static_cast<size_t>(record)).view; }

    // Called with the new position after each tab change.
    void SetTabChangedCallback(std::function<void(int)> callback) { tabChanged_ = std::move(callback); }
    // The "Call:" list; null without it.
    QComboBox* CallList() const { return callList_; }
    // The address box; null without it. A chosen entry that shows its
    // address repaints the current view.
    AddressBox* AddressStrip() const { return addressBox_; }
    QTabBar& Tabs() const { return *tabs_; }

    bool SerializeLayout(LayoutArchive& archive) override;

private:
    struct Record {
        QWidget* view;
        LayoutHook hook;
        bool shown;
        QString name;
    };
    // The record of the shown tab at `position`; -1 when none.
    int ShownRecord(int position) const;

    QTabBar* tabs_;
    QStackedWidget* stack_;
    QComboBox* callList_ = nullptr;
    AddressBox* addressBox_ = nullptr;
    std::vector<Record> records_;
    std::vector<QIcon> images_;
    std::function<void(int)> tabChanged_;
    int current_ = 0;
    bool selecting_ = false;
};

} // namespace views
