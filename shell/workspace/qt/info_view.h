// Info_View, the "InfoView" tab: the code and data labels of the last
// build; a double-click shows a label's line.
#pragma once

#include "workspace_tree_view.h"

#include "workspace/label_tree.h"

namespace shell {

class Info_View : public CFileView {
public:
    explicit Info_View(WorkspaceHost& host, QWidget* parent = nullptr);

    // `built` is the assembler's state after a successful build, else null.
    void Rebuild(std::string_view buildTarget, const assembler::AsmState* built);
    LabelOrder Order() const { return order_; }

protected:
    WorkspaceMenuState MenuState() override;
    void RunCommand(int id, const NodePath& context) override;
    void OpenItem(const TreeNode& item) override;

private:
    LabelOrder order_ = LabelOrder::ByName;
};

// Call_View, the "CallTree" tab: the procedure calls of the last build. The
// frame's options leave it uncreated.
class Call_View : public CFileView {
public:
    explicit Call_View(WorkspaceHost& host, QWidget* parent = nullptr);
    void Rebuild(std::string_view buildTarget, assembler::AsmState* built);

protected:
    void OpenItem(const TreeNode& item) override;
};

} // namespace shell
