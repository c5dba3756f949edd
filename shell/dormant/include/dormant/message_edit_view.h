// The two text views that nothing creates: CCrichView (rich text) and
// CQuasmView (plain text). Each shows a file with a margin whose icon marks
// the line of its message cursor's current message, follows the cursor's
// line selection, reports the caret to the status bar, learns the editor
// cell size from caret moves and marks its title " *" on the first change.
#pragma once

#include "build_messages/message_list_cursor.h"
#include "dormant/cell_size_calibration.h"
#include "dormant/view_doc.h"
#include "editor/text_encoding.h"

#include <QPlainTextEdit>
#include <QTextEdit>
#include <functional>
#include <optional>

namespace dormant {

// A message cursor whose line selection goes to a view.
class ViewMessageCursor : public shell::MessageListCursor {
public:
    std::function<void(int line)> selectLine;
    std::function<void()> repaint;

protected:
    void OnSelectLine(int line) override
    {
        if (selectLine)
            selectLine(line);
    }
    void RepaintWindow() override
    {
        if (repaint)
            repaint();
    }
};

// What the views tell the rest of the program.
struct MessageEditHost {
    std::function<void(int line, int column)> showCaret; // 1-based, to the status bar
    std::function<void(int width, int height)> saveCellSize; // a learnt editor cell size
    std::function<void()> markModified;                   // the application's modified state
};

template <typename Edit> class MessageEditView : public Edit {
public:
    // `cellWidth` and `cellHeight`: the editor cell size; the margin is two
    // cells wide plus `extraMargin` pixels.
    MessageEditView(int cellWidth, int cellHeight, int extraMargin, MessageEditHost host, QWidget* parent = nullptr);

    // The file's text, taken as it stands: not a change.
    void Load(const QString& text);
    ViewMessageCursor& MessageCursor() { return cursor_; }
    const CellSizeCalibration& Calibration() const { return calibration_; }
    int FirstVisibleLine() const; // 1-based
    // The y of the margin icon in the margin, or nothing when no message
    // with a line is current or its line is not shown.
    std::optional<int> IconTop() const;

    // Next Error (32801) and Previous Error (32800), and their enabling.
    void NextError() { cursor_.Next(); }
    void PreviousError() { cursor_.Previous(); }
    std::optional<bool> NavigationEnabled() const { return cursor_.UpdateNavigation(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    class Margin;
    QRect LineRect(int line) const;
    void BringLineIntoView(int line);
    void CaretChanged();
    void TextChanged();

    ViewMessageCursor cursor_;
    CellSizeCalibration calibration_;
    MessageEditHost host_;
    QWidget* margin_;
    int marginWidth_;
    bool loading_ = false;
};

using CCrichView = MessageEditView<QTextEdit>;

// The plain view; its margin is 4 pixels wider. A CQuasmDoc's file is its
// raw text: bytes in the file's own encoding (UTF-8 or code page 936),
// written back in it with CR LF line ends.
class CQuasmView : public MessageEditView<QPlainTextEdit>, public ArchiveView {
public:
    CQuasmView(int cellWidth, int cellHeight, MessageEditHost host, QWidget* parent = nullptr)
        : MessageEditView(cellWidth, cellHeight, 4, std::move(host), parent)
    {
    }

    void LoadArchive(std::string_view bytes) override;
    std::string StoreArchive() const override;

private:
    editor::TextEncoding encoding_ = editor::TextEncoding::CodePage936;
};

CCrichView* MakeCrichView(int cellWidth, int cellHeight, MessageEditHost host, QWidget* parent = nullptr);
CQuasmView* MakeQuasmView(int cellWidth, int cellHeight, MessageEditHost host, QWidget* parent = nullptr);

} // namespace dormant
