#include "bars/layout_archive.h"

namespace views {

void LayoutArchive::Write(std::int32_t value)
{
    const auto word = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        bytes_.push_back(static_cast<std::uint8_t>(word >> shift));
}

bool LayoutArchive::Read(std::int32_t& value)
{
    if (bytes_.size() - position_ < 4)
        return false;
    std::uint32_t word = 0;
    for (int i = 0; i < 4; ++i)
        word |= static_cast<std::uint32_t>(bytes_[position_ + i]) << (8 * i);
    position_ += 4;
    value = static_cast<std::int32_t>(word);
    return true;
}

bool LayoutArchive::Exchange(std::int32_t& value)
{
    if (IsStoring()) {
        Write(value);
        return true;
    }
    return Read(value);
}

} // namespace views
