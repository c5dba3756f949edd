// A drop-down that a search history fills: the entries in order, an initial
// text on top (it may then stand twice), the top item selected; its text
// read back as the bytes of an encoding (the searched document's, or UTF-8
// for names of the file system). Entries show in the encoding their bytes
// tell.
#pragma once

#include "editor/text_encoding.h"

#include <QComboBox>

#include <string>
#include <string_view>

namespace editor {

class SearchHistory;

class HistoryCombo : public QComboBox {
public:
    explicit HistoryCombo(TextEncoding encoding, QWidget* parent = nullptr);
    // `initial` is in the combo's encoding.
    void Fill(const SearchHistory& history, std::string_view initial = {});
    std::string Text() const { return Text(encoding_); }
    std::string Text(TextEncoding encoding) const;

private:
    TextEncoding encoding_;
};

} // namespace editor
