// A debug session start's walk over the chip's keyword tables: every head's
// start function in chain order, and none after a start that ended the
// session.
#include "assembler/debug_chip_tables.h"

#include "../../tests/asm_fixture.h"
#include "assembler/keyword_record.h"

#include <string>
#include <vector>

namespace assembler {
namespace {

// The start functions are plain functions without an object of their own, so they log into this
// shared list.
std::vector<std::string>& Started()
{
    static std::vector<std::string> started;
    return started;
}

class RecordedSession : public DebugChipSession {
public:
    bool SimulatorMode() const override { return false; }
    bool Active() const override { return active; }
    void EndSession() override { active = false; }
    bool BindSimSupportLibrary(std::string_view) override { return false; }
    bool active = true;
};

void StartFirst(AsmState&, DebugChipSession&) { Started().push_back("first"); }
// Ends the session from inside the walk, which looks at Active() again before it takes the next
// table.
void StartEnding(AsmState&, DebugChipSession& session)
{
    Started().push_back("ending");
    session.EndSession();
}
void StartLast(AsmState&, DebugChipSession&) { Started().push_back("last"); }

// Chains 40 -> 41 -> 42 and 43 -> 42; the ids are free in the assembler's own tables.
KeywordRecord gFirst[] = {KeywordRecord::Head(40, "FIRST", 41, StartFirst), KeywordRecord::End()};
KeywordRecord gEnding[] = {KeywordRecord::Head(41, "ENDING", 42, StartEnding), KeywordRecord::End()};
// The next id of -1 ends the walk, which stops at a negative id.
KeywordRecord gLast[] = {KeywordRecord::Head(42, "LAST", -1, StartLast), KeywordRecord::End()};
// No start function is given, so the walk has nothing to call here and moves on to 42.
KeywordRecord gPlain[] = {KeywordRecord::Head(43, "PLAIN", 42), KeywordRecord::End()};

class DebugChipTablesTest : public AsmFixture {
protected:
    DebugChipTablesTest()
    {
        for (const KeywordRecord* head : {gFirst, gEnding, gLast, gPlain})
            RegisterKeywordTableHead(head);
        // The list is static and outlives the fixture; without this the second test would also see
        // the entries of the first.
        Started().clear();
    }
    std::vector<std::string> Walk(uint32_t chipDefined)
    {
        state.chip.chipDefined = chipDefined;
        ApplyDebugChipTables(state, session);
        return Started();
    }
    RecordedSession session;
};

TEST_F(DebugChipTablesTest, StartsRunInChainOrderUntilOneEndsTheSession)
{
    // After 41 the next id is already 42, but the session is no longer active, so "last" is
    // missing.
    EXPECT_EQ(Walk(40), (std::vector<std::string>{"first", "ending"}));
    EXPECT_FALSE(session.active);
}

TEST_F(DebugChipTablesTest, AHeadWithoutAStartIsPassedOver)
{
    EXPECT_EQ(Walk(43), std::vector<std::string>{"last"});
}

} // namespace
} // namespace assembler
