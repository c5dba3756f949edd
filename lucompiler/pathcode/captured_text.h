// Text written aside instead of into the .ASM, so that it can be copied
// there as often as it recurs.
#pragma once

#include "output/text_output.h"

#include <string>
#include <string_view>

namespace lubrik {

class CapturedText : public TextOutput {
public:
    // The text goes into `text`, which keeps its room from earlier captures.
    explicit CapturedText(std::string& text) : text_(text)
    {
        text_.clear();
        SetBuffer(buffer_, sizeof buffer_);
    }
    CapturedText(const CapturedText&) = delete;
    CapturedText& operator=(const CapturedText&) = delete;

    // Everything written so far is in the text.
    void Finish() { Flush(); }

private:
    void Take(std::string_view bytes) override { text_.append(bytes); }

    char buffer_[1024];
    std::string& text_;
};

} // namespace lubrik
