/*
 * Checks how line numbers kept by an assembly follow an edit of the source. Each test builds the
 * same seven-line sample, then passes RemapSourceLines a map whose index is the old line and whose
 * entry is the new one, 0 for a deleted line. Code records, symbol definitions and pending
 * references are looked at separately, because the file index, the build result and the last
 * argument decide which of them move.
 */
#include "../../statements/tests/statement_fixture.h"

#include "assembler/source_line_remap.h"
#include "assembler/symbol_definitions.h"

namespace assembler {
namespace {

class SourceLineRemapTest : public StatementFixture {
protected:
    // Lines 1-7; code at lines 3, 5 and 7, constants defined on lines 4 and 6.
    void BuildSample()
    {
        ASSERT_TRUE(Build("CHIP DEMO16A\nProgram\nNOP\nX EQU 5\nNOP\nY EQU 6\nNOP\n")) << ::testing::PrintToString(Errors());
        file = state.sourceFiles.Find((sourceFolder / "t.asm").string());
        ASSERT_GE(file, 0);
        ASSERT_EQ(GetCodeRecord(state, 1).line, 5u);
    }
    std::vector<uint32_t> CodeLines() { return {GetCodeRecord(state, 0).line, GetCodeRecord(state, 1).line, GetCodeRecord(state, 2).line}; }

    int file = -1;
    // Lines 4 and 5 deleted: 6 and 7 become 4 and 5.
    const std::vector<uint32_t> map{0, 1, 2, 3, 0, 0, 4, 5};
};

TEST_F(SourceLineRemapTest, CodeRecordsAndSymbolsFollowTheEditedLines)
{
    BuildSample();
    // Flipping the lowest bit gives an index that is sure to differ from the sample's file, so
    // nothing may move.
    const uint32_t otherFile = GetCodeRecord(state, 0).file ^ 1;
    RemapSourceLines(state, static_cast<int>(otherFile), map, false);
    EXPECT_EQ(CodeLines(), (std::vector<uint32_t>{3, 5, 7}));

    RemapSourceLines(state, file, map, false);
    EXPECT_EQ(CodeLines(), (std::vector<uint32_t>{3, kLineRemovedByEdit, 5}));
    EXPECT_EQ(Symbol("X")->definition, PackSourcePosition(static_cast<uint32_t>(file), 0xFFFFE));
    EXPECT_EQ(Symbol("Y")->definition, PackSourcePosition(static_cast<uint32_t>(file), 4));
}

TEST_F(SourceLineRemapTest, AfterAFailedBuildOnlySymbolsMove)
{
    BuildSample();
    // Stands in for a failed build: the code records keep their lines although the map is the
    // same.
    state.buildResult = 0;
    RemapSourceLines(state, file, map, false);
    EXPECT_EQ(CodeLines(), (std::vector<uint32_t>{3, 5, 7}));
    EXPECT_EQ(Symbol("Y")->definition, PackSourcePosition(static_cast<uint32_t>(file), 4));
}

TEST_F(SourceLineRemapTest, PendingReferencesMoveWhileABuildRuns)
{
    BuildSample();
    // A name used on line 7 and not defined yet.
    SymbolRecord* later = state.syntax.symbols.Create("LATER");
    later->value = AppendReference(state, 0, [this](FixupRecord& fixup) {
        fixup.file = static_cast<uint16_t>(file);
        fixup.line = 7;
    });
    auto lines = [&] {
        std::vector<uint32_t> found;
        WalkReferences(state, ReferencesOf(*later), [&](FixupRecord& fixup) { found.push_back(fixup.line); }, false);
        return found;
    };
    RemapSourceLines(state, file, map, false);
    EXPECT_EQ(lines(), std::vector<uint32_t>{7});
    RemapSourceLines(state, file, map, true);
    EXPECT_EQ(lines(), std::vector<uint32_t>{5});
}

} // namespace
} // namespace assembler
