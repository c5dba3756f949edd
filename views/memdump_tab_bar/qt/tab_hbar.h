// CTabHBar: the memory dump tab bar's window. One tab (control 115) per page
// of its page table, a sub-page selector (combo 113) when the bar is wide,
// and a data area drawn by the page's kind: register groups, name and value
// lists (a register name shown on a click), the tone plot or its list, a
// text page, grids with scroll bars 116 and 117 and their run statistics.
// The in-place edit (114) stands over the value cell under the cursor.
#pragma once

#include "memdump_tab_bar/tab_bar_model.h"

#include <QWidget>

#include <memory>

class QComboBox;
class QPainter;
class QPlainTextEdit;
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
    // The data area, where cells, plots and texts are drawn.
    QRect DataArea() const { return data_; }
    // The rectangle of a cell of kinds 1-3 and the grids.
    QRect CellRect(int column, int row) const;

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
    void ShowPageText();
    int CharWidth() const;
    int RowHeight() const;
    // In pixels from the data area's left, scrolled.
    int ColumnLeft(int column) const;
    int RowTop(int row) const;

    void PaintCells(QPainter& painter);
    void PaintGroupFrames(QPainter& painter);
    void PaintGridLines(QPainter& painter);
    void PaintStatistics(QPainter& painter);
    void PaintTonePage(QPainter& painter);

    std::unique_ptr<TabHBarModel> model_;
    QTabBar* tabs_ = nullptr;
    QComboBox* subPages_ = nullptr;
    CTabHBarEdit* edit_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    QScrollBar* horizontal_ = nullptr;
    QScrollBar* vertical_ = nullptr;
    QRect data_;
    bool editActive_ = false;
};

} // namespace views
