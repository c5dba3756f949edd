// The views that stand in a bar's tab until the pane that belongs there
// replaces them in place: an empty debugger view, and a read-only output
// pane that shows the lines it is given.
#pragma once

#include <QPlainTextEdit>
#include <QWidget>

namespace shell {

class PlaceholderView : public QWidget {
public:
    explicit PlaceholderView(const QString& name, QWidget* parent = nullptr);
};

class OutputPane : public QPlainTextEdit {
public:
    explicit OutputPane(QWidget* parent = nullptr);
};

} // namespace shell
