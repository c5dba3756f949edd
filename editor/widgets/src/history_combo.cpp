#include "editor/history_combo.h"

#include "editor/code_page_936.h"
#include "editor/search_history.h"

#include <QCompleter>
#include <QLineEdit>

namespace editor {

HistoryCombo::HistoryCombo(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMinimumContentsLength(32);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // A search with Match case must get the letters as typed.
    completer()->setCaseSensitivity(Qt::CaseSensitive);
}

void HistoryCombo::Fill(const SearchHistory& history, std::string_view initial)
{
    clear();
    if (!initial.empty())
        addItem(DecodeCodePage936(initial));
    for (const std::string& entry : history.Entries())
        addItem(DecodeCodePage936(entry));
    if (count() > 0)
        setCurrentIndex(0);
    lineEdit()->selectAll();
}

std::string HistoryCombo::Text() const { return EncodeCodePage936(currentText()); }

} // namespace editor
