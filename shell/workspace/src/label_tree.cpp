#include "workspace/label_tree.h"

#include "assembler/procedures.h"
#include "assembler/symbol_walks.h"
#include "platform/no_case.h"

#include <algorithm>
#include <cstdint>

namespace shell {
namespace {

TreeNode Folder(std::string text, uint32_t code) { return TreeNode{std::move(text), code, {}, {}}; }

// The walks' parents are the folders' nodes, passed as their addresses.
uintptr_t Handle(TreeNode& node) { return reinterpret_cast<uintptr_t>(&node); }
TreeNode& NodeOf(uintptr_t handle) { return *reinterpret_cast<TreeNode*>(handle); }

class LabelCollector : public assembler::LabelTreeSink {
public:
    void AppendItem(uintptr_t parent, std::string_view text, uint32_t data, int /*image*/) override
    {
        NodeOf(parent).children.push_back(TreeNode{std::string(text), data, {}, {}});
    }
};

// The call walk names an item's parent by the handle it answered for it.
// Items are kept flat (handle = index + 1, 0 = the folder) and put under
// their parents at the end, since a growing child list would move them.
class CallCollector : public assembler::CallTreeVisitor {
public:
    explicit CallCollector(TreeNode& folder) : folder_(folder) {}

    uintptr_t InsertItem(uintptr_t parent, const assembler::CallTreeItem& item, int /*image*/) override
    {
        items_.push_back({parent, TreeNode{item.name, item.data, {}, {}}});
        return items_.size();
    }
    void CollapseItem(uintptr_t) override {} // items start collapsed

    // Children come after their parents: from the last item back, each goes
    // to the front of its parent's list, which keeps the walk's order.
    void Finish()
    {
        for (size_t i = items_.size(); i-- > 0;) {
            const uintptr_t parent = items_[i].parent;
            std::vector<TreeNode>& siblings = parent == 0 ? folder_.children : items_[parent - 1].node.children;
            siblings.insert(siblings.begin(), std::move(items_[i].node));
        }
        items_.clear();
    }

private:
    struct Item {
        uintptr_t parent;
        TreeNode node;
    };
    TreeNode& folder_;
    std::vector<Item> items_;
};

std::string_view LabelRootSuffix(bool built) { return built ? " infomatiom" : " information"; }

} // namespace

TreeNode BuildLabelTree(std::string_view buildTarget, const assembler::AsmState* built, LabelOrder order)
{
    if (buildTarget.empty())
        return Folder(kNoProjectText, kRootFolder);
    TreeNode root = Folder(RootText(buildTarget, LabelRootSuffix(built != nullptr)), kRootFolder);
    root.children.push_back(Folder("Code Label", kFirstFolder));
    root.children.push_back(Folder("Data Label", kSecondFolder));
    if (built) {
        LabelCollector collector;
        assembler::AddCodeLabelsToTree(*built, collector, Handle(root.children[0]), kFileImage);
        assembler::AddDataLabelsToTree(*built, collector, Handle(root.children[1]), kFileImage);
        SortLabelFolders(root, order);
    }
    return root;
}

void SortLabelFolders(TreeNode& root, LabelOrder order)
{
    for (TreeNode& folder : root.children) {
        std::vector<TreeNode>& items = folder.children;
        if (order == LabelOrder::ByLocation) {
            std::stable_sort(items.begin(), items.end(),
                             [](const TreeNode& a, const TreeNode& b) { return a.data < b.data; });
        } else {
            std::stable_sort(items.begin(), items.end(), [](const TreeNode& a, const TreeNode& b) {
                return platform::ToUpperAscii(a.text) < platform::ToUpperAscii(b.text);
            });
        }
    }
}

TreeNode BuildCallTree(std::string_view buildTarget, assembler::AsmState* built)
{
    if (buildTarget.empty())
        return Folder(kNoProjectText, kRootFolder);
    TreeNode root = Folder(RootText(buildTarget, " Call_Tree"), kRootFolder);
    root.children.push_back(Folder("Main Code", kFirstFolder));
    root.children.push_back(Folder("Interrupt", kSecondFolder));
    if (built) {
        for (size_t i = 0; i < 2; ++i) {
            CallCollector collector(root.children[i]);
            if (i == 0)
                assembler::BuildCallTreeMain(*built, collector, 0, kFileImage);
            else
                assembler::BuildCallTreeInterrupt(*built, collector, 0, kFileImage);
            collector.Finish();
        }
    }
    return root;
}

} // namespace shell
