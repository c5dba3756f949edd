// The entries of a view's context menu as the GUI tests compare them.
#pragma once

#include <QAction>
#include <QMenu>
#include <QStringList>

#include <string>

namespace testsupport {

// "text*" when checked, "" for a separator, joined by '|'.
inline std::string MenuTexts(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions())
        texts << (action->isSeparator() ? QString() : action->text() + (action->isChecked() ? "*" : ""));
    return texts.join('|').toStdString();
}

} // namespace testsupport
