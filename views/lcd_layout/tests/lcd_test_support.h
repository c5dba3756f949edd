// Helpers of the LCD layout tests: fixture pictures and byte strings.
#pragma once

#include "testsupport/test_folders.h"
#include "platform/regular_file.h"

#include <cstdint>
#include <string>
#include <vector>

namespace views::testing {

// A file that cannot be read comes back as an empty string, so a caller cannot tell it from an
// empty fixture.
inline std::string FixtureBytes(const std::string& name)
{
    return platform::ReadRegularFile(std::string(testsupport::kTestFixtures) + "/tests/fixtures/" + name).value_or("");
}

inline std::vector<std::uint8_t> Repeat(std::vector<std::uint8_t> unit, size_t times)
{
    std::vector<std::uint8_t> bytes;
    for (size_t i = 0; i < times; ++i)
        bytes.insert(bytes.end(), unit.begin(), unit.end());
    return bytes;
}

// `bytes` must not be `to` itself: a vector cannot insert a range of its own elements.
inline void AppendBytes(std::vector<std::uint8_t>& to, const std::vector<std::uint8_t>& bytes)
{
    to.insert(to.end(), bytes.begin(), bytes.end());
}

} // namespace views::testing
