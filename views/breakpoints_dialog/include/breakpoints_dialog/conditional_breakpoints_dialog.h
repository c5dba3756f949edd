// The conditional "Breakpoints" dialog (IDD 239): single breaks, count
// triggers and RAM-value conditions. Nothing in the program opens it and
// nothing adds an entry, so it shows an empty list; its "Remove All" would
// remove every breakpoint of the program.
#pragma once

#include <QDialog>

#include <functional>

namespace views {

class ConditionalBreakpointsDialog : public QDialog {
public:
    ConditionalBreakpointsDialog(QWidget* parent, std::function<void()> removeAll);
};

} // namespace views
