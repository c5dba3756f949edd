// The lines a read-only view shows: bytes of code page 936 text, each
// without its line end.
#pragma once

#include <string>

namespace shell {

class TextLines {
public:
    virtual ~TextLines() = default;
    virtual int LineCount() const = 0;
    virtual std::string LineText(int line) const = 0;
};

} // namespace shell
