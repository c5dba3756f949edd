// An output that passes everything on and counts the line ends, so that a
// writer knows the number of the line its next text begins without reading
// the file back.
#pragma once

#include "output/text_output.h"

#include <algorithm>

namespace lubrik {

class LineCountingOutput : public TextOutput {
public:
    LineCountingOutput() = default;
    explicit LineCountingOutput(TextOutput& target) : target_(&target) {}

    void SetTarget(TextOutput& target)
    {
        target_ = &target;
        lineEnds_ = 0;
    }
    void Write(std::string_view bytes) override
    {
        lineEnds_ += std::count(bytes.begin(), bytes.end(), '\n');
        if (target_)
            target_->Write(bytes);
    }
    long LineEnds() const { return lineEnds_; }

private:
    TextOutput* target_ = nullptr;
    long lineEnds_ = 0;
};

} // namespace lubrik
