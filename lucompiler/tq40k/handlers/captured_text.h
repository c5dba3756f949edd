// Text written aside instead of into the .ASM, so that it can be copied
// there as often as it recurs.
#pragma once

#include "output/text_output.h"

#include <string>
#include <string_view>

namespace lubrik {

class CapturedText : public TextOutput {
public:
    CapturedText() { SetBuffer(buffer_, sizeof buffer_); }
    CapturedText(const CapturedText&) = delete;
    CapturedText& operator=(const CapturedText&) = delete;

    // Everything written so far; the capture is empty afterwards.
    std::string TakeText()
    {
        Flush();
        return std::move(text_);
    }

private:
    void Take(std::string_view bytes) override { text_.append(bytes); }

    char buffer_[1024];
    std::string text_;
};

} // namespace lubrik
