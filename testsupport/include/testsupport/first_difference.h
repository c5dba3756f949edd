// Where two byte strings (images, files) first differ: a failing comparison
// names that place instead of printing both.
#pragma once

#include <algorithm>
#include <string>

namespace testsupport {

// The index of the first byte that differs (the shorter length when one is
// the start of the other); npos when they are equal.
inline size_t FirstDifference(const std::string& a, const std::string& b)
{
    if (a == b)
        return std::string::npos;
    return static_cast<size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
}

} // namespace testsupport
