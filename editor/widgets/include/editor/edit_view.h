// The window of a source document: a scroll area whose viewport shows the
// lines of a CMEditDoc in the editor's cells. Keys, the input method, the
// mouse, the wheel, drags and drops become calls of its CMEditView; what
// that reports is painted by EditPainter. The view carries out its
// commands by id; the frame's actions reach it through OnCommand.
#pragma once

#include "editor/cell_font.h"
#include "editor/cmedit_view.h"
#include "editor/document_observer.h"

#include <QAbstractScrollArea>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

class QDrag;
class QMimeData;
class QPrinter;

namespace editor {

class CMEditDoc;
class ViewEnvironment;

class EditView : public QAbstractScrollArea, private DocumentObserver {
public:
    EditView(CMEditDoc& document, ViewEnvironment& environment, QWidget* parent = nullptr);
    ~EditView() override;

    CMEditView& Core() { return core_; }
    const CMEditView& Core() const { return core_; }
    CMEditDoc& Document() const { return core_.Document(); }

    // The commands of the view: Undo, Redo, Copy, Cut, Paste, Select All,
    // the bookmarks and printing. Find, Replace, Find in Files and the next
    // window go to the frame.
    static const std::vector<int>& CommandIds();
    // False when the id is not the view's or it is disabled.
    bool OnCommand(int id);
    // The enabled state, none for an id the view does not decide.
    std::optional<bool> CommandEnabled(int id) const;

    // The visible lines, as on the screen, on one page.
    void PrintTo(QPrinter& printer);

    // Runs an operation of the core from outside the view's events (the
    // frame's go-to, a statement mark) and shows what it changed.
    void Apply(const std::function<void(CMEditView&)>& operation);

    // The centre of a cell, in viewport pixels.
    QPoint PointOf(CellPosition cell) const;

    // How a drag runs; tests put in their own. Answers the previous one.
    using DragRunner = std::function<Qt::DropAction(QDrag&)>;
    static DragRunner SetDragRunner(DragRunner runner);

protected:
    // Typed text (keys and the input method) goes in only while this
    // answers true; a view that drops some characters says so here.
    virtual bool LetTypedTextIn() { return true; }

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // What decides how much to repaint after an action.
    struct Shown {
        int firstLine;
        int firstColumn;
        TextPosition caret;
        TextPosition anchor;
        bool selection;
        bool lineMode;
        bool operator==(const Shown&) const = default;
    };
    Shown CurrentlyShown() const;
    // Scroll bars, the repaint, the caret's blink and its place in the status bar.
    void Refresh(const Shown& before);
    void RepaintLines(int first, int end);
    void SyncScrollBars();
    void OnBarAction(Qt::Orientation orientation, int action);
    bool CaretShown() const;
    void ApplyTip(const TipAction& tip);
    void RunKeyOutcome(const KeyOutcome& outcome);
    void TypeText(const QString& text);
    void CloseWindow();
    void RunPrintCommand(int id);
    void StartDrag();
    bool AcceptsDrop(const QDropEvent& event) const;
    void ShowDropCaret(const QPoint& point);
    void EndDropCaret();

    // DocumentObserver
    void OnLinesChanged(const LineSpanChange& change) override;
    void OnTextReplaced() override;
    void OnTitleChanged() override;
    void OnRepaint() override;

    CMEditView core_;
    CellFont font_;
    QTimer blink_;
    QTimer autoScroll_;
    bool caretOn_ = true;
    bool holdsFocus_ = false; // also while a menu is up
    int wheelRemainder_ = 0;
    bool dragPending_ = false;
    QPoint dragStart_;
    bool dragSource_ = false;
    const QMimeData* dragData_ = nullptr; // of the drag this view runs
    bool dropOver_ = false;
    bool dropHidden_ = false;
    TextPosition dropAt_;
};

// Puts a drag runner in for a scope and the previous one back.
class ScopedDragRunner {
public:
    explicit ScopedDragRunner(EditView::DragRunner runner) : previous_(EditView::SetDragRunner(std::move(runner))) {}
    ~ScopedDragRunner() { EditView::SetDragRunner(std::move(previous_)); }
    ScopedDragRunner(const ScopedDragRunner&) = delete;
    ScopedDragRunner& operator=(const ScopedDragRunner&) = delete;

private:
    EditView::DragRunner previous_;
};

} // namespace editor
