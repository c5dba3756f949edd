// The "Breakpoints" dialog (IDD 234): lists the breakpoint rows, edits their
// type, count, enabled and hardware flags, removes one or all of them, and
// ends with "Edit Code" on the chosen row's line. Controls carry their ids
// as object names. GUI thread.
#pragma once

#include "breakpoints/breakpoint_manager.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace views {

struct BreakpointLocation {
    std::string path;
    int line = 0;
};

// "%c%c {%s} .%d", with " count %d" (the hits left) for a count trigger.
std::string BreakpointListText(const debugger::BreakpointRows& rows, int r);
// Why a row the dialog changed is not on the target.
std::string_view PlacementRefusalText(debugger::Placement placement);

class BreakpointsDialog : public QDialog {
public:
    // `removeAll` removes every breakpoint of the program (marks, target, table).
    BreakpointsDialog(QWidget* parent, debugger::BreakpointManager& manager, std::function<void()> removeAll);

    // Where "Edit Code" asked to go; nothing when the dialog ended otherwise.
    const std::optional<BreakpointLocation>& EditCodeTarget() const { return editCode_; }

protected:
    virtual void OnSelectBreakpoint();
    virtual void OnTypeChanged();

private:
    void BuildControls();
    void FillList();
    // The table row at the list's selection; -1 when none.
    int SelectedRow() const;
    void OnEnable();
    void OnUseHardware();
    void OnCountEdited(const QString& text);
    void OnRemove();
    void OnRemoveAll();
    void OnEditCode();
    void ShowCheckBoxes(int mode, const debugger::BreakpointRow& row);

    debugger::BreakpointManager& manager_;
    std::function<void()> removeAll_;
    std::vector<int> listRows_; // the table row at each list position
    std::optional<BreakpointLocation> editCode_;
    QComboBox* list_ = nullptr;
    QComboBox* type_ = nullptr;
    QCheckBox* enable_ = nullptr;
    QCheckBox* hardware_ = nullptr;
    QLabel* countLabel_ = nullptr;
    QLineEdit* count_ = nullptr;
    QPushButton* editCodeButton_ = nullptr;
    QPushButton* removeAllButton_ = nullptr;
    QPushButton* removeButton_ = nullptr;
};

// Runs the dialog; after "Edit Code", `gotoLine` goes to the chosen line.
void OpenBreakpointsDialog(QWidget* parent, debugger::BreakpointManager& manager, std::function<void()> removeAll,
                           const std::function<void(const BreakpointLocation&)>& gotoLine);

} // namespace views
