// The archive of the window-layout files: 32-bit little-endian signed words,
// written in one direction or read in the other. Qt-free.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace views {

class LayoutArchive {
public:
    // An archive to store into.
    LayoutArchive() = default;
    // An archive that loads from `bytes`.
    explicit LayoutArchive(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)), loading_(true) {}

    bool IsStoring() const { return !loading_; }
    void Write(std::int32_t value);
    // False at the end of the data (the value is left alone).
    bool Read(std::int32_t& value);
    // Stores `value`, or loads into it; false when a load ran out of data.
    bool Exchange(std::int32_t& value);

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
    size_t position_ = 0;
    bool loading_ = false;
};

} // namespace views
