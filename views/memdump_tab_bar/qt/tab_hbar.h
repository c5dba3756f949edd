// CTabHBar: the memory dump tab bar's window. One tab (control 115) per page
// of its page table, a sub-page selector (combo 113) when the bar is wide,
// scroll bars 116 and 117, the cells of a grid page and the in-place edit
// (114) over the cell under the cursor. Pages of other kinds show an empty
// data area.
#pragma once

#include "memdump_tab_bar/tab_bar_model.h"

#include <QWidget>

#include <memory>

class QComboBox;
class QScrollBar;
class QTabBar;

namespace views {

class CTabHBarEdit;

class CTabHBar : public QWidget {
public:
    explicit CTabHBar(QWidget* parent = nullptr);
    ~CTabHBar() override;

    // One tab per page; the first page is shown.
    void Init(std::vector<TabPage> pages, TabBarDebugger debugger);
    const TabHBarModel* Model() const { return model_.get(); }

    // From the edit.
    void MoveCursor(int direction);
    void ApplyCellEdit();
    void EditLostFocus(QWidget* focus);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void SelectPage(int index);
    void SelectSubPage(int index);
    void Relayout();
    void UpdateScrollRanges();
    void ScrollToCursor();
    void PlaceEdit();
    int CharWidth() const;
    int CellWidth() const;
    int RowHeight() const;
    int LabelWidth() const;
    QRect CellRect(int column, int row) const;

    std::unique_ptr<TabHBarModel> model_;
    QTabBar* tabs_ = nullptr;
    QComboBox* subPages_ = nullptr;
    CTabHBarEdit* edit_ = nullptr;
    QScrollBar* horizontal_ = nullptr;
    QScrollBar* vertical_ = nullptr;
    QRect data_;
    bool editActive_ = false;
};

} // namespace views
