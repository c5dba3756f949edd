/*
 * Checks the stored form of the bar layout word by word, and how far a load gets when the data
 * does not fit the bars. FakeBar stands in for a docking bar, so no window is needed; its one data
 * word shows whether SerializeLayout was reached. Archives are written and then read back through
 * a second LayoutArchive built from the bytes.
 */
#include "bars/bar_registry.h"

#include <gtest/gtest.h>

namespace views {
namespace {

// A bar whose own layout data is one word, and whose hook may refuse.
class FakeBar : public SizingBarLayout {
public:
    explicit FakeBar(int id) : id_(id) {}
    int ControlId() const override { return id_; }
    BarSize& HorzSize() override { return horz; }
    BarSize& VertSize() override { return vert; }
    BarSize& FloatSize() override { return floating; }
    // The word is exchanged before goOn is looked at, so a refusing bar still loads its data.
    bool SerializeLayout(LayoutArchive& archive) override { return archive.Exchange(data) && goOn; }

    BarSize horz{200, 200}, vert{200, 200}, floating{200, 200};
    std::int32_t data = 0;
    bool goOn = true;

private:
    int id_;
};

// Reads until fewer than four bytes are left, on a separate archive, so the one under test is not
// moved.
std::vector<std::int32_t> Words(const LayoutArchive& archive)
{
    LayoutArchive reader(archive.Bytes());
    std::vector<std::int32_t> words;
    std::int32_t word;
    while (reader.Read(word))
        words.push_back(word);
    return words;
}

TEST(BarRegistryTest, StoresVersionCountAndEachBarLittleEndian)
{
    FakeBar output(382), watch(383);
    output.horz = {300, 120};
    watch.data = -1;
    CBarRegistry registry;
    registry.Add(output);
    registry.Add(watch);
    LayoutArchive archive;
    registry.Serialize(archive);
    // Version 18 and 2 bars, then eight words per bar: id, docked across, docked upright and
    // floating as width and height, and the data word.
    EXPECT_EQ(Words(archive), (std::vector<std::int32_t>{18, 2, 382, 300, 120, 200, 200, 200, 200, 0, 383, 200, 200,
                                                         200, 200, 200, 200, -1}));
    EXPECT_EQ((std::vector<std::uint8_t>(archive.Bytes().begin(), archive.Bytes().begin() + 8)),
              (std::vector<std::uint8_t>{18, 0, 0, 0, 2, 0, 0, 0}));
}

// Loads the archive of `stored` into a registry of fresh bars with `ids`.
struct LoadCase {
    const char* what;
    std::vector<int> ids;
    std::vector<std::int32_t> words;
    std::vector<bool> changed; // per bar of the loading registry
    bool complete;
};

TEST(BarRegistryTest, LoadingStopsAtTheFirstMismatchAndSaysSo)
{
    // Sizes 1x2, 3x4 and 5x6 with data 7 all differ from the fresh bar's 200x200 and 0, so a
    // loaded bar is easy to tell.
    const std::vector<std::int32_t> bar382{382, 1, 2, 3, 4, 5, 6, 7};
    const std::vector<std::int32_t> bar383{383, 1, 2, 3, 4, 5, 6, 7};
    auto join = [](std::initializer_list<std::vector<std::int32_t>> parts) {
        std::vector<std::int32_t> all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    // A wrong version or count fails before any bar is touched, while a fault in the second record
    // leaves the first bar loaded. In "cut short" the 9 is a width with no height after it. The -5
    // is a floating width and the 40000 an upright height, so both come after good values of the
    // same record.
    const LoadCase cases[] = {
        {"matching", {382, 383}, join({{18, 2}, bar382, bar383}), {true, true}, true},
        {"other version", {382, 383}, join({{17, 2}, bar382, bar383}), {false, false}, false},
        {"other bar count", {382, 383, 384}, join({{18, 2}, bar382, bar383}), {false, false, false}, false},
        {"other second id", {382, 384}, join({{18, 2}, bar382, bar383}), {true, false}, false},
        {"cut short", {382, 383}, join({{18, 2}, bar382, {383, 9}}), {true, false}, false},
        {"negative size", {382, 383}, join({{18, 2}, bar382, {383, 1, 2, 3, 4, -5, 6, 7}}), {true, false}, false},
        {"size past any screen", {382, 383}, join({{18, 2}, bar382, {383, 1, 2, 3, 40000, 5, 6, 7}}), {true, false},
         false},
        {"empty file", {382}, {}, {false}, false},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.what);
        LayoutArchive writer;
        for (std::int32_t word : c.words)
            writer.Write(word);
        // The registry keeps pointers to the bars; holding them by unique_ptr keeps their
        // addresses fixed while the vector grows.
        std::vector<std::unique_ptr<FakeBar>> bars;
        CBarRegistry registry;
        for (int id : c.ids) {
            bars.push_back(std::make_unique<FakeBar>(id));
            registry.Add(*bars.back());
        }
        LayoutArchive reader(writer.Bytes());
        EXPECT_EQ(registry.Serialize(reader), c.complete);
        for (size_t i = 0; i < bars.size(); ++i) {
            const bool changed = bars[i]->horz == BarSize{1, 2} && bars[i]->floating == BarSize{5, 6} &&
                                 bars[i]->data == 7;
            EXPECT_EQ(changed, c.changed[i]) << "bar " << i;
            if (!c.changed[i]) {
                // The bad records bring a docked size before they fail, so this shows that a
                // half-read record is dropped whole.
                EXPECT_EQ(bars[i]->horz, (BarSize{200, 200}));
            }
        }
    }
}

TEST(BarRegistryTest, AHookThatRefusesStopsTheLaterBars)
{
    FakeBar first(382), second(383);
    CBarRegistry stored;
    first.data = 4;
    second.data = 5;
    stored.Add(first);
    stored.Add(second);
    LayoutArchive archive;
    stored.Serialize(archive);

    FakeBar loadFirst(382), loadSecond(383);
    // The refusal comes at the end of the first bar's record, with the second bar's data intact
    // behind it.
    loadFirst.goOn = false;
    CBarRegistry loading;
    loading.Add(loadFirst);
    loading.Add(loadSecond);
    LayoutArchive reader(archive.Bytes());
    loading.Serialize(reader);
    EXPECT_EQ(loadFirst.data, 4);
    // Still the initial 0, since Serialize returned before reading the 5 stored for this bar.
    EXPECT_EQ(loadSecond.data, 0);
}

} // namespace
} // namespace views
