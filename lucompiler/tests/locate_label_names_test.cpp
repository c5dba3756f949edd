#include "checks/locate_label_names.h"

#include <gtest/gtest.h>

namespace lubrik {
namespace {

// Only LOCATE_ at the start or behind '[' or '/' declares; the name runs to ']', '/' or the end.
TEST(LuLocateLabelNames, DeclaredWhereTheMarkerStartsAnItem)
{
    const struct {
        std::string_view text;
        std::vector<std::string_view> names;
    } cases[] = {
        {"LOCATE_A", {"A"}},
        {"P1?[0000]:[LOCATE_B/LOCATE_C]", {"B", "C"}},
        {"JUMP_LOCATE_A", {}},
        {"XLOCATE_A", {}},
        {"LOCATE_", {}},
        {"[LOCATE_/LOCATE_D", {"D"}},
        {"LOCATE__E_F/G", {"_E_F"}},
        {"LOCATE_A[LOCATE_B]", {"A[LOCATE_B"}},
        {"LOCATELOCATE_A", {}},
        {"_/LOCATE_Z", {"Z"}},
        {"", {}},
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(DeclaredLocateLabels(testCase.text), testCase.names) << testCase.text;
}

} // namespace
} // namespace lubrik
