#include "checks/locate_label_names.h"

#include <gtest/gtest.h>

#include <string>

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
    for (const auto& testCase : cases) {
        EXPECT_EQ(DeclaredLocateLabels(testCase.text), testCase.names) << testCase.text;
        if (!testCase.names.empty()) {
            EXPECT_TRUE(HoldsLocateMarker(testCase.text)) << testCase.text;
        }
    }
}

// The marker is found wherever it lies in a line, and near misses are not
// taken for it.
TEST(LuLocateLabelNames, MarkerFoundAtEveryPlaceOfALine)
{
    for (size_t before = 0; before <= 20; ++before) {
        for (size_t after = 0; after <= 20; ++after) {
            const std::string around = std::string(before, 'E') + "%" + std::string(after, '_');
            for (std::string_view inside : {"LOCATE_", "LOCATEE_", "OCATE_", "LOCATE _"}) {
                std::string line = around;
                line.replace(before, 1, inside);
                EXPECT_EQ(HoldsLocateMarker(line), inside == "LOCATE_") << line;
            }
        }
    }
    for (std::string_view miss : {"", "_", "E_", "LOCATE", "LOCAT_E", "LOCATE E_", "L_OCATE_", "LOCATE-_"})
        EXPECT_FALSE(HoldsLocateMarker(miss)) << miss;
}

} // namespace
} // namespace lubrik
