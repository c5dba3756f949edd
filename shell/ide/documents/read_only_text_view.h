// The view of the memory dump until its own view comes: a document's lines
// in the editor's fixed font, with a caret that the keys, the mouse and the
// frame's go-to move. Only the visible lines are decoded and painted.
#pragma once

#include "ide/documents/ide_view.h"

#include <QAbstractScrollArea>

#include <functional>

namespace shell {

class TextLines;

class ReadOnlyTextView : public QAbstractScrollArea, public IdeView {
public:
    // `caretMoved` receives each new caret position (0-based column, line).
    using CaretReporter = std::function<void(int column, int line)>;

    // `lines` are the document's own lines.
    ReadOnlyTextView(IdeDocument& document, const TextLines& lines, CaretReporter caretMoved);

    QWidget* Widget() override { return this; }
    IdeDocument& Document() override;
    bool IsAsmView() const override { return false; }
    bool IsEditorView() const override { return false; }
    void GoToLine(int line) override;
    void ShowStatement(int line, int column) override;
    void OnDocumentReloaded() override;

    int CaretLine() const { return caretLine_; } // 0-based
    // The 0-based line at a point of the viewport.
    int LineAt(const QPoint& point) const;
    // A line as shown: decoded from code page 936, tabs expanded to 8 columns.
    QString DisplayLine(int line) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    int LineHeight() const;
    int CharWidth() const;
    int VisibleLines() const;
    void MoveCaret(int line, int column);
    void EnsureCaretVisible(bool centre);
    void UpdateScrollBars();

    IdeDocument& document_;
    const TextLines& lines_;
    CaretReporter caretMoved_;
    int caretLine_ = 0;
    int caretColumn_ = 0;
};

} // namespace shell
