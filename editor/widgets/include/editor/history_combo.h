// A drop-down that a search history fills: the entries in order, an initial
// text on top (it may then stand twice), the top item selected; its text
// read back as the bytes of code page 936.
#pragma once

#include <QComboBox>

#include <string>
#include <string_view>

namespace editor {

class SearchHistory;

class HistoryCombo : public QComboBox {
public:
    explicit HistoryCombo(QWidget* parent = nullptr);
    void Fill(const SearchHistory& history, std::string_view initial = {});
    std::string Text() const;
};

} // namespace editor
