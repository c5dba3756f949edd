/*
 * Shows stored byte strings as text in an editable drop-down and hands the current text back as
 * bytes.
 */
#include "editor/history_combo.h"

#include "editor/search_history.h"
#include "editor/text_codec.h"

#include <QCompleter>
#include <QLineEdit>

namespace editor {

HistoryCombo::HistoryCombo(TextEncoding encoding, QWidget* parent) : QComboBox(parent), encoding_(encoding)
{
    setEditable(true);
    // Pressing Enter adds nothing to the list; entries come in through Fill alone.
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
        addItem(DecodeText(initial, encoding_));
    // Entries carry no encoding of their own, so each one's is detected from its bytes, while
    // initial is decoded with encoding_.
    for (const std::string& entry : history.Entries())
        addItem(DecodeText(entry, DetectedEncoding(entry)));
    if (count() > 0)
        setCurrentIndex(0);
    lineEdit()->selectAll();
}

std::string HistoryCombo::Text(TextEncoding encoding) const { return EncodeText(currentText(), encoding); }

} // namespace editor
