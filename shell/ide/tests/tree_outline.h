// A workspace tree as lines a test compares: the root's text, then each
// folder under it with its items ("Source Files: a.asm b.asm").
#pragma once

#include <QTreeWidget>

#include <string>
#include <vector>

namespace shell::testing {

inline std::vector<std::string> Outline(const QTreeWidget& view)
{
    const QTreeWidgetItem* root = view.topLevelItem(0);
    if (!root)
        return {};
    std::vector<std::string> lines{root->text(0).toStdString()};
    for (int folder = 0; folder < root->childCount(); ++folder) {
        std::string line = root->child(folder)->text(0).toStdString() + ":";
        for (int item = 0; item < root->child(folder)->childCount(); ++item)
            line += " " + root->child(folder)->child(item)->text(0).toStdString();
        lines.push_back(line);
    }
    return lines;
}

} // namespace shell::testing
