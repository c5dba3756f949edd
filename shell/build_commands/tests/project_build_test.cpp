// Project builds: modules into OBJ/<name>.LIB, then the link.
#include "project_fixture.h"

#include "assembler/message_log.h"
#include "assembler/module_files.h"
#include "platform/no_case.h"
#include "testsupport/first_difference.h"

#include <cstring>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <span>
#include <sstream>
#include <tuple>
#include <utility>

namespace shell::testing {
namespace {

constexpr const char* kDemoHead = ".NEW_SYNTAX\nCHIP DEMO16A\nProgram\n";

// A project whose modules name each other: each module is the head and one
// of the bodies, in LINK order. Without an error, the project's image, size
// summary, counts of errors and warnings and build report are those of its
// joined source: the head and every body, without the bodies' EXTERN and
// PUBLIC lines. With one, the build fails with that text in its log
// ("{name}" standing for the path of that file of the source folder) and
// writes no image.
struct LinkRow {
    const char* what;
    std::vector<std::string> bodies;
    std::string error = {};
    std::string head = kDemoHead;
};

class ProjectBuildTest : public ProjectRoadTest {
protected:
    using ProjectRoadTest::ProjectRoadTest;

    // The lines without their figures.
    static std::vector<std::string> Figureless(std::vector<std::string> lines)
    {
        for (std::string& line : lines)
            line.erase(line.rfind(" : "));
        return lines;
    }

    // The counts that end a build log: " - N error(s), M warning(s)".
    static std::string Counts(const std::string& log)
    {
        const size_t at = log.rfind(" - ");
        return at == std::string::npos ? std::string() : log.substr(at, log.find('\n', at) - at);
    }

    // The build report's text but for the lines that name the program and
    // the image files, with their dates and lengths.
    static std::string ReportFigures(const std::string& report)
    {
        std::string kept;
        std::istringstream in(report);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("Program:", 0) != 0 && line.rfind("EPROM:", 0) != 0)
                kept += line + "\n";
        return kept;
    }

    // A body without its lines that name other modules' names.
    static std::string WithoutLinkage(const std::string& body)
    {
        std::string kept;
        std::istringstream lines(body);
        for (std::string line, word; std::getline(lines, line);) {
            word.clear();
            std::istringstream(line) >> word;
            if (!platform::EqualsNoCase(word, "EXTERN") && !platform::EqualsNoCase(word, "PUBLIC"))
                kept += line + "\n";
        }
        return kept;
    }

    // The error text with each "{name}" made the path of that file.
    std::string Expanded(std::string text) const
    {
        for (size_t open; (open = text.find('{')) != std::string::npos;) {
            const size_t close = text.find('}', open);
            text.replace(open, close - open + 1, (sources / text.substr(open + 1, close - open - 1)).string());
        }
        return text;
    }

    void BuildRow(const LinkRow& row, int optimization)
    {
        fs::remove_all(sources / "OBJ");
        fs::remove(sources / "p.BIN");
        std::vector<std::string> modules, joinedBodies;
        for (const std::string& body : row.bodies) {
            modules.push_back(row.head + body);
            joinedBodies.push_back(WithoutLinkage(body));
        }
        std::string image, joinedLog;
        if (row.error.empty()) {
            std::tie(joinedLog, image) = Joined(row.head, joinedBodies);
            ASSERT_FALSE(image.empty()) << joinedLog;
        }
        Project(modules);
        commands.optimization = optimization;
        const std::string log = LogOf(ID_BUILD);
        const bool built = commands.flags.buildOk;
        if (row.error.empty()) {
            EXPECT_TRUE(built) << log;
            EXPECT_EQ(testsupport::FirstDifference(ReadFile(sources / "p.BIN"), image), std::string::npos) << log;
            EXPECT_EQ(SizeLines(log), SizeLines(joinedLog)) << log;
            EXPECT_EQ(Counts(log), Counts(joinedLog)) << log;
            EXPECT_EQ(ReportFigures(ReadFile(sources / "p.RPT")), ReportFigures(ReadFile(sources / "whole.RPT")));
            return;
        }
        EXPECT_FALSE(built) << log;
        EXPECT_NE(log.find(Expanded(row.error)), std::string::npos) << log;
        EXPECT_FALSE(fs::exists(sources / "p.BIN"));
    }
    // Each row in both settings.
    void BuildRows(std::span<const LinkRow> rows)
    {
        for (const int optimization : {0, 1}) {
            for (const LinkRow& row : rows) {
                SCOPED_TRACE(std::string(row.what) + (optimization ? ", optimized" : ", absolute"));
                BuildRow(row, optimization);
            }
        }
    }
    // The TQ40K sample chip in the program folder, beside the demo chip.
    void AddSampleChip() { AddChips({"TQ40K"}); }
    // Sample chips (their .SYM and .H) in the program folder.
    void AddChips(std::initializer_list<const char*> chips)
    {
        for (const std::string chip : chips)
            for (const std::string& name : {chip + ".SYM", chip + ".H"})
                fs::copy_file(fs::path(testsupport::kSourceDir) / "samples" / name, programFolder.Path() / name);
    }
    // DEMO68A, a user's device whose chip description DEMO68.SYM is the
    // demo chip's with these operand classes and instructions added.
    void AddUserChip(const std::string& classes, const std::string& instructions)
    {
        std::ofstream(programFolder / "VARLO40K.INI", std::ios::binary | std::ios::app)
            << "\r\n[DEMO68A]\r\nCPU_TYPE=DEMO68\r\nRAM_SIZE=256\r\nROM_SIZE=64K\r\nCODE_SIZE=4K\r\n"
               "TEST_CODE=DEMO16.H\r\nPLAY_USED=0\r\nBODY=DEMO16A-EVB\r\n";
        std::string sym = ReadFile(fs::path(testsupport::kSourceDir) / "samples" / "DEMO16.SYM");
        sym.insert(sym.find("[SYNTAX]"), classes);
        std::ofstream(programFolder / "DEMO68.SYM", std::ios::binary) << sym << instructions;
    }
    // DEMO16L, a user's device of the demo chip whose ROM reaches past the
    // code table (0x40000 words): 512K words, 4K of them code.
    void AddWideRomDevice()
    {
        std::ofstream(programFolder / "VARLO40K.INI", std::ios::binary | std::ios::app)
            << "\r\n[DEMO16L]\r\nCPU_TYPE=DEMO16\r\nRAM_SIZE=256\r\nROM_SIZE=512K\r\nCODE_SIZE=4K\r\n"
               "TEST_CODE=DEMO16.H\r\nPLAY_USED=0\r\nBODY=DEMO16A-EVB\r\n";
    }
};

constexpr const char* kWideRomHead = ".NEW_SYNTAX\nCHIP DEMO16L\nProgram\n";
constexpr const char* kUserChipHead = ".NEW_SYNTAX\nCHIP DEMO68A\nProgram\n";

std::string Lines(const std::string& line, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += line;
    return text;
}

TEST_F(ProjectBuildTest, BuildsEachModuleThenLinks)
{
    Project(kGood, kOther);
    EXPECT_TRUE(commands.OnCommand(ID_BUILD));
    EXPECT_TRUE(commands.flags.buildOk);
    EXPECT_TRUE(commands.flags.buildRan);
    EXPECT_TRUE(fs::exists(Lib("a.LIB")));
    EXPECT_TRUE(fs::exists(Lib("b.LIB")));
    EXPECT_TRUE(fs::exists(sources / "p.BIN"));
    EXPECT_EQ(commands.flags.lastBin, (sources / "p.BIN").string());
}

// The Build pane shows one log for the project: its header, each module by
// name (assembled or current), and the counts once at the end.
TEST_F(ProjectBuildTest, OneBuildLogNamesEachModule)
{
    Project(kGood, kOther);
    const std::string prj = (sources / "p.PRJ").string();
    const std::string start = "-------------------------" + prj + "-------------------------\nCompile ...\n" +
                              (sources / "a.asm").string() + "\n";
    for (const char* pass : {"assembled", "current"}) {
        SCOPED_TRACE(pass);
        ::testing::internal::CaptureStdout();
        EXPECT_TRUE(commands.BuildProjectModules(false, true, false));
        const std::string log = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(log.rfind(start, 0), 0u) << log;
        EXPECT_NE(log.find("\n" + (sources / "b.asm").string() + "\n"), std::string::npos) << log;
        EXPECT_EQ(log.find("Compile ...", start.size()), std::string::npos) << log;
        const size_t counts = log.find(prj + " - ");
        ASSERT_NE(counts, std::string::npos) << log;
        EXPECT_EQ(log.find('\n', counts), log.size() - 1) << log; // the last line, and the only one
    }
}

// The build goes on behind a module that failed, as one source goes on
// behind an error, and reports the errors of the modules behind it; an
// absolute module behind it begins where the failed one ended and is not
// written.
TEST_F(ProjectBuildTest, FailingFirstModuleLeavesTheNextUnwrittenButWithOptimization)
{
    for (int optimization : {0, 1}) {
        SCOPED_TRACE(optimization);
        fs::remove_all(sources / "OBJ");
        Project(kBad, kGood + std::string(" ALSO_JUNK\n"));
        commands.optimization = optimization;
        ::testing::internal::CaptureStdout();
        EXPECT_FALSE(commands.BuildProjectModules(false, true, false));
        const std::string log = ::testing::internal::GetCapturedStdout();
        EXPECT_NE(log.find((sources / "a.asm").string() + "(4): error"), std::string::npos) << log;
        EXPECT_NE(log.find((sources / "b.asm").string() + "(7): error"), std::string::npos) << log;
        EXPECT_NE(log.find(" - 2 error(s)"), std::string::npos) << log;
        EXPECT_FALSE(fs::exists(Lib("a.LIB")));
        EXPECT_FALSE(fs::exists(Lib("b.LIB")));
        EXPECT_FALSE(fs::exists(sources / "p.BIN"));

        Project(kBad, kGood);
        EXPECT_FALSE(commands.BuildProjectModules(false, true, false));
        EXPECT_FALSE(fs::exists(Lib("a.LIB")));
        EXPECT_EQ(fs::exists(Lib("b.LIB")), optimization != 0);
        EXPECT_FALSE(fs::exists(sources / "p.BIN"));
    }
}

// With the optimization on, each module is assembled from 0 and placed by the
// link behind the one before it, its jumps patched there: one module, or
// several laid one after another, give the image of one source holding them
// all, at the first build and at the next in the same run.
TEST_F(ProjectBuildTest, OptimizedModulesWriteTheImageOfTheWholeSource)
{
    const std::string head = ".NEW_SYNTAX\nCHIP DEMO16A\nProgram\n";
    const std::vector<std::string> bodies = {
        "First:\n JMP Ahead\n MOV R0, #0\nAhead:\n JMP First\n",
        "Second:\n MOV R1, #1\n JMP Later\n MOV R2, #2\nLater:\n JMP Second\n JMP Later\n",
    };
    for (size_t count : {1u, 2u}) {
        SCOPED_TRACE(count);
        std::string whole = head;
        std::vector<std::string> modules;
        for (size_t i = 0; i < count; ++i) {
            whole += bodies[i];
            modules.push_back(head + bodies[i]);
        }
        project = ProjectLists{};
        hosts.focusedAsm = Source("whole.asm", whole);
        ASSERT_TRUE(commands.OnCommand(ID_ASSEMBLY));
        ASSERT_TRUE(commands.flags.buildOk);
        const std::string image = ReadFile(sources / "whole.BIN");
        ASSERT_FALSE(image.empty());

        fs::remove_all(sources / "OBJ");
        Project(modules);
        commands.optimization = 1;
        for (const bool edited : {false, true}) {
            SCOPED_TRACE(edited ? "after an edit" : "first build");
            if (edited)
                fs::last_write_time(project.link.front(), Time(Lib("a.LIB")) + std::chrono::seconds(2));
            EXPECT_TRUE(commands.OnCommand(ID_BUILD));
            EXPECT_TRUE(commands.flags.buildOk);
            EXPECT_EQ(testsupport::FirstDifference(ReadFile(sources / "p.BIN"), image), std::string::npos);
        }
        fs::remove(sources / "p.BIN");
    }
}

// Absolute modules are assembled where the module before them ends,
// relocatable ones from 0 and placed there by the link: either way two
// modules give the image of one source holding both, at the first build and
// at each later one in the same run, where only what is out of date is
// assembled again. An absolute module whose predecessor changed its size
// no longer starts where it ended and is assembled anew.
TEST_F(ProjectBuildTest, TwoModulesWriteTheImageOfTheWholeSourceBuildAfterBuild)
{
    const std::string head = ".NEW_SYNTAX\nCHIP DEMO16A\nProgram\n";
    const std::string first = "First:\n JMP Ahead\n MOV R0, #0\nAhead:\n JMP First\n";
    const std::string longer = "First:\n MOV R3, #3\n JMP Ahead\n MOV R0, #0\nAhead:\n JMP First\n";
    const std::string second = "Second:\n MOV R1, #1\n JMP Later\n MOV R2, #2\nLater:\n JMP Second\n JMP Later\n";
    enum Step { kFirstBuild, kSecondTouched, kFirstLonger, kFirstTouched };
    struct Case {
        Step step;
        bool secondAssembled[2]; // absolute, optimized
    };
    const Case cases[] = {
        {kFirstBuild, {true, true}},
        {kSecondTouched, {true, true}},
        {kFirstLonger, {true, false}},
        {kFirstTouched, {false, false}},
    };
    for (const int optimization : {0, 1}) {
        SCOPED_TRACE(optimization);
        fs::remove_all(sources / "OBJ");
        fs::remove(sources / "p.BIN");
        Project({head + first, head + second});
        std::string firstBody = first;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.step);
            // A touched source is newer than its module.
            const auto touch = [&](const char* module, const std::string& source) {
                fs::last_write_time(Lib(module), Time(source) - std::chrono::seconds(2));
            };
            if (c.step == kSecondTouched)
                touch("b.LIB", project.link[1]);
            if (c.step == kFirstLonger) {
                firstBody = longer;
                touch("a.LIB", Source("a.asm", head + firstBody));
            }
            if (c.step == kFirstTouched)
                touch("a.LIB", project.link[0]);
            const fs::file_time_type secondBefore =
                fs::exists(Lib("b.LIB")) ? Time(Lib("b.LIB")) : fs::file_time_type::min();

            const ProjectLists projectBuilt = project;
            project = ProjectLists{};
            hosts.focusedAsm = Source("whole.asm", head + firstBody + second);
            ASSERT_TRUE(commands.OnCommand(ID_ASSEMBLY));
            const std::string image = ReadFile(sources / "whole.BIN");
            ASSERT_FALSE(image.empty());

            project = projectBuilt;
            commands.optimization = optimization;
            EXPECT_TRUE(commands.OnCommand(ID_BUILD));
            EXPECT_TRUE(commands.flags.buildOk);
            EXPECT_EQ(testsupport::FirstDifference(ReadFile(sources / "p.BIN"), image), std::string::npos);
            EXPECT_EQ(Time(Lib("b.LIB")) != secondBefore, c.secondAssembled[optimization]);
        }
    }
}

// A file that changes between two builds of one session is seen by the
// second, whatever the first learnt of it: an include that both modules
// list, made newer with another value, has both assembled again, and the
// image takes the new value.
TEST_F(ProjectBuildTest, AnIncludeChangedBetweenTwoBuildsIsSeenByTheNext)
{
    const std::string head = kDemoHead + std::string("INCLUDE values.inc\n");
    const std::vector<std::string> bodies = {"Start:\n MOV R0, #FIRST\n JMP Start\n",
                                             "Other:\n MOV R1, #FIRST\n JMP Other\n"};
    for (const int optimization : {0, 1}) {
        SCOPED_TRACE(optimization ? "optimized" : "absolute");
        fs::remove_all(sources / "OBJ");
        for (const char* value : {"1", "2"}) {
            SCOPED_TRACE(value);
            Source("values.inc", std::string("FIRST EQU ") + value + "\n");
            const auto [joinedLog, image] = Joined(head, bodies);
            ASSERT_FALSE(image.empty()) << joinedLog;
            Project({head + bodies[0], head + bodies[1]});
            if (fs::exists(Lib("b.LIB"))) {
                fs::last_write_time(sources / "values.inc", Time(Lib("b.LIB")) + std::chrono::seconds(2));
                for (const char* name : {"a.asm", "b.asm"})
                    fs::last_write_time(sources / name, Time(Lib("a.LIB")) - std::chrono::seconds(2));
            }
            commands.optimization = optimization;
            const std::string log = LogOf(ID_BUILD);
            EXPECT_TRUE(commands.flags.buildOk) << log;
            EXPECT_EQ(testsupport::FirstDifference(ReadFile(sources / "p.BIN"), image), std::string::npos) << log;
        }
    }
}

// A file that changes while a module assembles, after the module read it
// and before its module file is written (a save in another editor, a
// checkout), leaves the module out of date, however much newer its file
// is: the next build assembles it again and writes Rebuild All's image.
// Either the module's own source changes, or an include that both modules
// read (the module before it was built from the old text too).
TEST_F(ProjectBuildTest, AFileChangedWhileItsModuleAssemblesIsAssembledAgainByTheNextBuild)
{
    const std::string head = kDemoHead + std::string("INCLUDE values.inc\n");
    const std::string first = "Start:\n MOV R0, #FIRST\n JMP Start\n";
    const std::string second = "Other:\n MOV R1, #FIRST\n JMP Other\n";
    const struct {
        const char* what;
        const char* file;
        std::string text;
    } rows[] = {
        {"the module's source", "b.asm", head + "Other:\n MOV R2, #FIRST\n MOV R3, #3\n JMP Other\n"},
        {"an include both modules read", "values.inc", "FIRST EQU 2\n"},
    };
    for (const int optimization : {0, 1}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.what) + (optimization ? ", optimized" : ", absolute"));
            fs::remove_all(sources / "OBJ");
            Source("values.inc", "FIRST EQU 1\n");
            Project({head + first, head + second});
            commands.optimization = optimization;
            state.build.moduleAssembled = [&](const fs::path& source) {
                if (platform::PathEqualsNoCase(source.string(), project.link[1])) {
                    Source(row.file, row.text);
                    state.build.moduleAssembled = {};
                }
            };
            ASSERT_TRUE(commands.OnCommand(ID_BUILD) && commands.flags.buildOk);
            ASSERT_FALSE(state.build.moduleAssembled) << "no module was assembled";
            const std::string before = ReadFile(sources / "p.BIN");

            const std::string log = LogOf(ID_BUILD);
            EXPECT_TRUE(commands.flags.buildOk) << log;
            const std::string built = ReadFile(sources / "p.BIN");
            ASSERT_TRUE(commands.BuildProjectModules(true, true, false));
            const std::string rebuilt = ReadFile(sources / "p.BIN");
            EXPECT_NE(rebuilt, before);
            EXPECT_EQ(testsupport::FirstDifference(built, rebuilt), std::string::npos) << log;
        }
    }
}

// The first module of a project is written as the first: modules that
// change places in the LINK list are assembled again for their new places.
TEST_F(ProjectBuildTest, ModulesThatChangePlacesAreAssembledForTheirNewPlaces)
{
    for (const int optimization : {0, 1}) {
        SCOPED_TRACE(optimization);
        fs::remove_all(sources / "OBJ");
        Project(kGood, kOther);
        commands.optimization = optimization;
        ASSERT_TRUE(commands.OnCommand(ID_BUILD));
        std::swap(project.link[0], project.link[1]);
        ::testing::internal::CaptureStdout();
        const bool built = commands.OnCommand(ID_BUILD) && commands.flags.buildOk;
        const std::string log = ::testing::internal::GetCapturedStdout();
        EXPECT_TRUE(built) << log;
        EXPECT_EQ(log.find("format-struct"), std::string::npos) << log;
    }
}

// A module built alone from the File view begins where the module before it
// ends, as in a build of the whole project.
TEST_F(ProjectBuildTest, AModuleBuiltAloneBeginsWhereTheModuleBeforeItEnds)
{
    Project(kGood, kOther);
    ASSERT_TRUE(commands.OnCommand(ID_BUILD));
    fs::last_write_time(Lib("b.LIB"), Time(project.link[1]) - std::chrono::seconds(2));
    const fs::file_time_type firstBefore = Time(Lib("a.LIB"));
    EXPECT_FALSE(commands.BuildProjectModules(false, true, false, project.link[1]));
    EXPECT_EQ(Time(Lib("a.LIB")), firstBefore);
    const auto first = assembler::ReadCheckedObjHeader(state, Lib("a.LIB"));
    const auto second = assembler::ReadCheckedObjHeader(state, Lib("b.LIB"));
    ASSERT_EQ(first.fault, assembler::ModuleFileFault::kNone);
    ASSERT_EQ(second.fault, assembler::ModuleFileFault::kNone);
    ASSERT_TRUE(second.header.startCounters);
    EXPECT_NE(first.header.endCounters.programCounter, 0u);
    EXPECT_EQ(*second.header.startCounters, first.header.endCounters);
}

// "$" and the anonymous labels of an optimized module stand at the module's
// place in the image: the link patches what refers to them, in every module.
// Where the link could not patch them (a value that no operand field holds)
// they are refused at their line.
TEST_F(ProjectBuildTest, ProgramCounterAndAnonymousLabelsOfOptimizedModulesTakeTheModulesPlace)
{
    const std::string head = ".NEW_SYNTAX\nCHIP DEMO16A\nProgram\n";
    const std::string first = "First:\n JMP @F\n MOV R0, #0\n@@:\n JMP $\n";
    const char* const placed[] = {
        " JMP $\n",
        " MOV R1, #1\n JMP $+2\n MOV R1, #$\n DW $\n",
        "@@:\n MOV R1, #1\n JMP @B\n",
        " JMP @F\n MOV R1, #1\n@@:\n JMP @B\n JMP @F\n@@:\n",
        " JMP @F.x\n MOV R1, #1\n@@.x:\n JMP @B.x\n",
    };
    commands.optimization = 1;
    for (const char* second : placed) {
        SCOPED_TRACE(second);
        project = ProjectLists{};
        hosts.focusedAsm = Source("whole.asm", head + first + second);
        ASSERT_TRUE(commands.OnCommand(ID_ASSEMBLY));
        ASSERT_TRUE(commands.flags.buildOk);
        const std::string image = ReadFile(sources / "whole.BIN");

        Project({head + first, head + second});
        EXPECT_TRUE(commands.OnCommand(ID_BUILD));
        EXPECT_TRUE(commands.flags.buildOk);
        EXPECT_EQ(testsupport::FirstDifference(ReadFile(sources / "p.BIN"), image), std::string::npos);
        fs::remove(sources / "p.BIN");
    }

    const char* const refused[] = {"Here EQU $\n JMP Here\n", "@@:\nBack EQU @B\n JMP Back\n"};
    for (const char* second : refused) {
        SCOPED_TRACE(second);
        Project({head + first, head + second});
        ::testing::internal::CaptureStdout();
        commands.OnCommand(ID_BUILD);
        const std::string log = ::testing::internal::GetCapturedStdout();
        EXPECT_FALSE(commands.flags.buildOk);
        const std::string line = std::string(second).find("@@") == 0 ? "(5)" : "(4)";
        EXPECT_NE(log.find((sources / "b.asm").string() + line + ": error A0024: syntax error - expected a value."),
                  std::string::npos) << log;
        EXPECT_FALSE(fs::exists(sources / "p.BIN"));
    }
}

// The link counts the words it places as the assembly of one source holding
// every module does: instruction words as program (up to the last of them),
// data words as data, in both settings. A link that carries the program
// past CODE SIZE, or the words past ROM SIZE, stops with A0062 or A0063 at
// the line of the first word past the limit, and no image is written, as
// when the modules are one source. One source ends the instruction whose
// word first passes CODE SIZE at that word, so the words behind it stand
// lower until an ORG; an absolute build goes on behind the module that
// failed, as one source goes on behind its error.
TEST_F(ProjectBuildTest, TheLinkCountsAndBoundsTheImageAsOneSourceWould)
{
    const std::string overCode = "error A0062: error - program exceeds limited CODE SIZE";
    const std::string overRom = "error A0063: error - the summation of audio data and progaram exceeds limited ROM SIZE.";
    const std::string nops = " REPEAT 3000\n NOP\n ENDM\n";
    const std::string jumps = "L1:\n REPEAT 3000\n JMP L1\n ENDM\n";
    struct Case {
        const char* what;
        std::vector<std::string> bodies;
        std::string error; // the error that ends the build, with its place
        std::string head = kDemoHead;
    };
    const Case cases[] = {
        {"data words only", {" DW 1, 2, 3\n", " DW 4, 5\n"}, ""},
        {"code, then data", {" NOP\n NOP\n DW 1, 2\n", " DW 3, 4, 5\n"}, ""},
        {"data, code, data", {" DW 1, 2\n", " NOP\n DW 3, 4\n"}, ""},
        // 4,200 words on a chip of 4,096: the 4,097th is line 1300 of c.asm.
        {"past CODE SIZE", {Lines(" NOP\n", 1400), Lines(" NOP\n", 1400), Lines(" NOP\n", 1400)},
         "c.asm(1300): " + overCode},
        // 8,999 words, 4,903 past CODE SIZE: b.asm passes it alone too.
        {"past CODE SIZE in the second module alone", {Lines(" NOP\n", 3000), Lines(" NOP\n", 5999)},
         "b.asm(1100): " + overCode},
        // 5,000 words, 904 past CODE SIZE, most of them in a repeat block:
        // every pass counts. The block's words stand at its ENDM line.
        {"past CODE SIZE inside REPEAT", {Lines(" NOP\n", 3000), " REPEAT 2000\n NOP\n ENDM\n"},
         "b.asm(6): " + overCode},
        {"past CODE SIZE inside FOR",
         {Lines(" NOP\n", 3000), " FOR x, <" + Lines("x,", 39) + "x>\n" + Lines(" NOP\n", 50) + " ENDM\n"},
         "b.asm(55): " + overCode},
        {"past CODE SIZE inside FORC",
         {Lines(" NOP\n", 3000), " FORC c, <" + Lines("c", 40) + ">\n" + Lines(" NOP\n", 50) + " ENDM\n"},
         "b.asm(55): " + overCode},
        // 68,000 data words on a ROM of 65,536: word 65,537 is on line 196 of
        // q.asm, the 17th module.
        {"past ROM SIZE", std::vector<std::string>(17, Lines(" DW 1, 2, 3, 4, 5, 6, 7, 8\n", 500)),
         "q.asm(196): " + overRom},
        // 9,000 words, of which one source places 8,999: the JMP at 4,096
        // places its first word only, whichever module comes first.
        {"a two-word instruction at CODE SIZE, behind one-word ones", {nops, jumps}, "b.asm(7): " + overCode},
        {"a two-word instruction at CODE SIZE, before one-word ones", {jumps, nops}, "a.asm(7): " + overCode},
        {"a two-word instruction at CODE SIZE, then .ALIGN",
         {" REPEAT 2100\n JMP $\n ENDM\n", " NOP\n .ALIGN 8\n NOP\n"}, "a.asm(6): " + overCode},
        {"a two-word instruction at CODE SIZE, then ORG",
         {" REPEAT 2100\n JMP $\n ENDM\n", " NOP\n ORG 0x1400\n NOP\n"}, "a.asm(6): " + overCode},
        {"a two-word instruction at CODE SIZE of TQ40K",
         {" REPEAT 9000\n NOP\n ENDM\n", "L1:\n REPEAT 9000\n JMP L1\n ENDM\n"}, "b.asm(6): " + overCode,
         "TQ40K12S\nPROGRAM\n"},
        // Behind the error nothing is patched: the jumps do not reach past
        // TQ40K's 14 bits of address.
        {"jumps to a label past CODE SIZE of TQ40K",
         {" REPEAT 8200\n NOP\n ENDM\n", " REPEAT 8200\n JMP Far\n ENDM\nFar:\n NOP\n"}, "b.asm(5): " + overCode,
         "TQ40K12S\nPROGRAM\n"},
    };
    AddSampleChip();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [joinedLog, image] = Joined(c.head, c.bodies);
        ASSERT_EQ(image.empty(), !c.error.empty()) << joinedLog;
        std::vector<std::string> modules;
        for (const std::string& body : c.bodies)
            modules.push_back(c.head + body);
        for (const int optimization : {0, 1}) {
            SCOPED_TRACE(optimization);
            fs::remove_all(sources / "OBJ");
            fs::remove(sources / "p.BIN");
            Project(modules);
            commands.optimization = optimization;
            const std::string log = LogOf(ID_BUILD);
            if (c.error.empty()) {
                EXPECT_TRUE(commands.flags.buildOk) << log;
                EXPECT_EQ(SizeLines(log), SizeLines(joinedLog)) << log;
                EXPECT_EQ(testsupport::FirstDifference(ReadFile(sources / "p.BIN"), image), std::string::npos);
                continue;
            }
            EXPECT_FALSE(commands.flags.buildOk);
            EXPECT_NE(log.find((sources / c.error).string() + "\n"), std::string::npos) << log;
            EXPECT_NE(log.find(" - 1 error(s)"), std::string::npos) << log;
            EXPECT_FALSE(fs::exists(sources / "p.BIN"));
            // The summary names the limit that was passed. By how much: the
            // joined source counts the words behind a failed data statement
            // once, the link every word it placed.
            if (c.error.find("A0062") != std::string::npos)
                EXPECT_EQ(SizeLines(log), SizeLines(joinedLog));
            else
                EXPECT_EQ(Figureless(SizeLines(log)), Figureless(SizeLines(joinedLog))) << log;
        }
    }
}

// A device whose ROM reaches past the code table (0x40000 words): the words
// that an absolute module puts there end the ROM where the joined source
// ends it, and the speech test and the fill follow there, not at the end of
// the last 256-word block, nor behind the speech test that the module's own
// build merged for its report (which the next module's counters carry). The
// link places an optimized module's words below 0x40000 only: an ORG past
// it is refused.
TEST_F(ProjectBuildTest, WordsPastTheCodeTableEndTheRomWhereTheJoinedSourceDoes)
{
    AddWideRomDevice();
    const std::string head = kWideRomHead;
    const std::string code = "Start:\n JMP Start\n";
    const std::string data = " ORG 0x40000\n DW 1, 2, 3\n";
    const struct {
        LinkRow row;
        int optimization;
    } cases[] = {
        {{"code, then data past the code table", {code, data}, "", head}, 0},
        {{"data past the code table, then code", {data, " ORG 0\n" + code}, "", head}, 0},
        {{"code, then data past the code table, optimized", {code, data},
          "{OBJ/b.LIB} : code size over range, exist : 2, need : 262145, free : 262142 ...", head},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row.what);
        BuildRow(c.row, c.optimization);
    }
}

// The link holds 255 modules. A list of more is refused before anything is
// assembled, with the one message that names the limit; up to the limit
// the modules are named in the Build pane without spending its budget of
// errors, so the error that ends the link is still shown.
TEST_F(ProjectBuildTest, AProjectLinksAtMost255ModulesAndShowsTheErrorsOfTheLink)
{
    const std::string module = ".NEW_SYNTAX\nCHIP DEMO16A\nProgram\n" + Lines(" NOP\n", 17);
    std::vector<std::pair<std::string, std::string>> files;
    for (int i = 1; i <= 256; ++i)
        files.emplace_back("m" + std::to_string(i) + ".asm", module);
    NamedProject(files);
    commands.optimization = 1;
    EXPECT_FALSE(commands.BuildProjectModules(false, true, false));
    EXPECT_FALSE(commands.flags.buildOk);
    EXPECT_EQ(presenter->Texts(),
              std::vector<std::string>{"Too many files at source code : 256\n\nA project links at most 255 modules."});
    EXPECT_FALSE(fs::exists(Lib("m1.LIB")));
    EXPECT_FALSE(fs::exists(sources / "m1.ERR"));

    // 255 modules of 17 words pass CODE SIZE (4,096) at the last word of the 241st.
    files.pop_back();
    NamedProject(files);
    const std::string log = LogOf(ID_BUILD);
    EXPECT_FALSE(commands.flags.buildOk);
    EXPECT_EQ(presenter->Texts().size(), 1u);
    EXPECT_NE(log.find("\n" + (sources / "m255.asm").string() + "\nLink ...\n"), std::string::npos) << log;
    EXPECT_NE(log.find((sources / "m241.asm").string() + "(20): error A0062: error - program exceeds limited CODE SIZE"),
              std::string::npos) << log;
    EXPECT_EQ(log.find(std::string(assembler::kMessagesSuppressedText)), std::string::npos) << log;
    EXPECT_NE(log.find(" - 1 error(s)"), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(sources / "p.BIN"));
}

// Two LINK entries of one module file (a file listed twice, a.asm beside
// a.s, or one file reached through a linked folder) would overwrite each
// other's module: the list is refused before anything is assembled, naming
// both entries.
TEST_F(ProjectBuildTest, TwoEntriesOfOneModuleFileAreRefusedByName)
{
    struct Case {
        std::vector<std::string> names;
        size_t first, second; // the entries named, or the list builds when equal
    };
    const Case cases[] = {
        {{"a.asm", "b.asm", "a.asm"}, 0, 2},
        {{"a.asm", "a.s"}, 0, 1},
        {{"b.asm", "a.s", "A.ASM"}, 1, 2},
        {{"a.asm", "sub/a.asm"}, 0, 0}, // each in its own OBJ folder
        {{"sub/a.asm", "b.asm", "linked/a.asm"}, 0, 2},
    };
    fs::create_directory(sources / "sub");
    fs::create_directory_symlink(sources / "sub", sources / "linked");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names.back());
        fs::remove_all(sources / "OBJ");
        std::vector<std::pair<std::string, std::string>> files;
        for (const std::string& name : c.names)
            files.emplace_back(name, ".NEW_SYNTAX\nCHIP DEMO16A\nProgram\nL" + std::to_string(files.size()) + ":\n NOP\n");
        NamedProject(files);
        presenter->Clear();
        const bool built = commands.BuildProjectModules(false, true, false);
        if (c.first == c.second) {
            EXPECT_TRUE(built);
            EXPECT_TRUE(presenter->Texts().empty());
            continue;
        }
        EXPECT_FALSE(built);
        EXPECT_FALSE(commands.flags.buildOk);
        const auto entry = [&](size_t i) {
            return "[ " + project.link[i] + " ] from [LINK]->ITEM_" + std::to_string(i + 1);
        };
        EXPECT_EQ(presenter->Texts(), std::vector<std::string>{"The files " + entry(c.first) + " and " +
                                                               entry(c.second) + " are both assembled into [ " +
                                                               fs::path(project.link[c.second]).parent_path().string() +
                                                               "/OBJ/" + fs::path(project.link[c.second]).stem().string() +
                                                               ".LIB ].\n\nA project links each module once: "
                                                               "remove one of them from the project."});
        EXPECT_FALSE(fs::exists(sources / "OBJ"));
    }
}

TEST_F(ProjectBuildTest, OnlyFileAssemblesThatModuleWithoutLink)
{
    Project(kGood, kOther);
    EXPECT_FALSE(commands.BuildProjectModules(false, true, false, (sources / "B.ASM").string()));
    EXPECT_FALSE(fs::exists(Lib("a.LIB")));
    EXPECT_TRUE(fs::exists(Lib("b.LIB")));
    EXPECT_FALSE(fs::exists(sources / "p.BIN"));
}

TEST_F(ProjectBuildTest, EmptyLinkListIsReported)
{
    project.buildTarget = (sources / "p.PRJ").string();
    project.projectOpen = true;
    EXPECT_FALSE(commands.OnCommand(ID_REBUILD_ALL) && commands.flags.buildOk);
    EXPECT_EQ(presenter->Texts(), std::vector<std::string>{"No files at source code"});
}

TEST_F(ProjectBuildTest, BuildBeforeDebugAsksOnlyAfterChanges)
{
    Project(kGood, kOther);
    ASSERT_TRUE(commands.BuildProjectModules(false, true, false));
    hosts.sessionActive = true;
    const auto before = Time(Lib("a.LIB"));
    EXPECT_TRUE(commands.BuildBeforeDebug());
    EXPECT_TRUE(presenter->Messages().empty());

    commands.NoteChange();
    presenter->QueueAnswer(platform::kAnswerNo);
    EXPECT_TRUE(commands.BuildBeforeDebug());
    ASSERT_EQ(presenter->Messages().size(), 1u);
    EXPECT_EQ(presenter->Messages()[0].text,
              "One or more files are out of date or do not exist.\n\nWould you like to build them?");
    EXPECT_EQ(presenter->Messages()[0].style, platform::kMsgYesNoCancel | platform::kMsgIconQuestion);
    EXPECT_EQ(Time(Lib("a.LIB")), before);

    commands.NoteChange();
    presenter->QueueAnswer(platform::kAnswerCancel);
    EXPECT_FALSE(commands.BuildBeforeDebug());
    EXPECT_TRUE(commands.flags.cancelled);

    presenter->QueueAnswer(platform::kAnswerYes);
    EXPECT_TRUE(commands.BuildBeforeDebug());
    EXPECT_EQ(presenter->Messages().size(), 3u);
    EXPECT_FALSE(commands.Changed());
}

// An edit or a save while a build runs is not in what that build built:
// it stays counted, so the next debug start builds it, on the single-file
// road as in a project.
TEST_F(ProjectBuildTest, AnEditWhileABuildRunsIsBuiltByTheNextDebugStart)
{
    for (const bool inProject : {false, true}) {
        SCOPED_TRACE(inProject ? "project" : "single file");
        project = ProjectLists{};
        fs::remove_all(sources / "OBJ");
        if (inProject)
            Project(kGood, kOther);
        else
            hosts.focusedAsm = Source("a.asm", kGood);
        const fs::path image = sources / (inProject ? "p.BIN" : "a.BIN");
        hosts.whileBuilding = [&] { commands.NoteChange(); };
        ASSERT_TRUE(commands.OnCommand(ID_BUILD) && commands.flags.buildOk);
        ASSERT_FALSE(hosts.whileBuilding);
        EXPECT_TRUE(commands.Changed());
        fs::remove(image);
        EXPECT_TRUE(commands.BuildBeforeDebug());
        EXPECT_TRUE(fs::exists(image));
        // That build took it: the next start builds nothing.
        EXPECT_FALSE(commands.Changed());
        fs::remove(image);
        EXPECT_TRUE(commands.BuildBeforeDebug());
        EXPECT_FALSE(fs::exists(image));
    }
}

// EXTERN names what another module defines and makes PUBLIC: labels,
// variables and procedures, from an earlier module to a later one and back,
// absolute or optimized, link to the image of the source that joins them.
TEST_F(ProjectBuildTest, ModulesThatNameEachOtherLinkToTheImageOfTheJoinedSource)
{
    const LinkRow rows[] = {
        {"a call from the first module into the second and a jump back",
         {" Extern Beep\nStart:\n MOV R0, #0\n CALL Beep\n PUBLIC Back\nBack:\n JMP Start\n",
          " Extern Back\n PUBLIC Beep\nBeep:\n MOV R1, #1\n JMP Back\n"}},
        {"a variable of each module used in the other",
         {" PUBLIC Limit\nLimit EQU 0x12\n Extern BYTE Counter\nFirst:\n MOV R0, #Counter\n MOV R2, #Limit\n JMP First\n",
          " PUBLIC Counter\nCounter EQU 0x20\n Extern BYTE Limit\nSecond:\n MOV R3, #Limit\n JMP Second\n"}},
        {"Extern PROC calls with parameters",
         {" Extern PROC Beep (BYTE, WORD), Quiet ()\nStart:\n CALL Beep\n CALL Quiet\n JMP Start\n",
          " PUBLIC Beep, Quiet\nBeep:\n MOV R1, #1\n RET\nQuiet:\n RET\n"}},
        {"three modules",
         {" Extern Middle, Last\n PUBLIC First\nFirst:\n CALL Middle\n CALL Last\n JMP First\n",
          " Extern First, Last\n PUBLIC Middle\nMiddle:\n CALL Last\n JMP First\n",
          " Extern Middle\n PUBLIC Last\nLast:\n JMP Middle\n RET\n"}},
        // TQ40K places these constants in a two-word instruction's second
        // word, above a RAM field there, and above the jump's address bits.
        {"constants of each module in fields away from bit 0 of the first word",
         {" Extern BYTE LIMIT\n PUBLIC COUNT_END\nCOUNT_END EQU 9\nCount:\n MOV P2 #LIMIT\n SUB A #LIMIT\n"
          " CAJE #LIMIT Count\n MOV M0 #LIMIT\n JMP Count\n",
          " Extern BYTE COUNT_END\n PUBLIC LIMIT\nLIMIT EQU 10\nTally:\n MOV P2 #COUNT_END\n CAJE #COUNT_END Tally\n"
          " JMP Tally\n"},
         {}, "TQ40K12S\nPROGRAM\n"},
    };
    AddSampleChip();
    BuildRows(rows);
}

// A value crosses from the module that makes it PUBLIC to the modules that
// declare it EXTERN whole: the fields that take it check its range as the
// source joining the modules does, whichever module comes first.
TEST_F(ProjectBuildTest, AValueCrossesModulesWhole)
{
    const std::string overRange = "error A0055: error - the value is over range.";
    const std::string over16Bits = "error A0054: error - the value exceeds range(0~0xffff).";
    const std::string defined = " PUBLIC X\nX EQU ";
    const std::string immediate = " Extern BYTE X\nOther:\n MOV R0, #X\n";
    const std::string word = " Extern BYTE X\nOther:\n DW X\n";
    const LinkRow rows[] = {
        {"17 bits, an immediate after its definition", {defined + "0x10012\n", immediate}, "{b.asm}(6): " + overRange},
        {"17 bits, an immediate before its definition", {immediate, defined + "0x10012\n"}, "{a.asm}(6): " + overRange},
        {"32 bits, a data word", {defined + "0x12345678\n", word}, "{b.asm}(6): " + over16Bits},
        {"-1, an immediate after its definition", {defined + "-1\n", immediate}},
        {"-1, a data word after its definition", {defined + "-1\n", word}},
        {"-1, an immediate before its definition", {immediate, defined + "-1\n"}, "{a.asm}(6): " + overRange},
        {"-1, a data word before its definition", {word, defined + "-1\n"}, "{a.asm}(6): " + over16Bits},
        {"a small value", {defined + "0x12\n", immediate + " DW X\n"}},
        {"0xFFFF and an offset, a data word after its definition",
         {defined + "0xFFFF\n", " Extern BYTE X\nOther:\n DW X+1\n"}, "{b.asm}(6): " + over16Bits},
        {"0xFFFF and an offset, a data word before its definition",
         {" Extern BYTE X\nOther:\n DW X+1\n", defined + "0xFFFF\n"}, "{a.asm}(6): " + over16Bits},
        {"0xFFFE and an offset, a data word", {defined + "0xFFFE\n", " Extern BYTE X\nOther:\n DW X+1\n"}},
        {"-1 and an offset past 32 bits", {defined + "-1\n", " Extern BYTE X\nOther:\n DW X+1\n"},
         "{b.asm}(6): " + over16Bits},
        {"17 bits in TQ40K's second word",
         {" PUBLIC X\nX EQU 10005H\n", " Extern BYTE X\nOther:\n MOV P2 #X\n"},
         "{b.asm}(5): " + overRange, "TQ40K12S\nPROGRAM\n"},
    };
    AddSampleChip();
    BuildRows(rows);
}

// The forms the README lists as ones a module cannot carry, each refused at
// its line with the one message that names the value the link supplies,
// where the joined source builds it (but one, which it refuses too); without
// the optimization a module's own labels, "$" and "@B" are the image's and
// the module carries them. The README lists exactly these forms.
TEST_F(ProjectBuildTest, FormsAModuleCannotCarryGiveOneMessageAtTheirLine)
{
    const struct {
        const char* form;
        bool optimizedOnly;
        const char* name; // the first value the link supplies, which the message names
        const char* optimizedName = nullptr; // when the optimization makes "$" the first
        bool joinedBuilds = true;
    } rows[] = {
        {"DW X*2", false, "X"}, {"DW X|0x100", false, "X"}, {"DW X<<4", false, "X"}, {"DW 2*X", false, "X"},
        {"DW -X", false, "X"}, {"DW X-1", false, "X"}, {"DW X-Y", false, "X"}, {"DW X+Y", false, "X"},
        {"DW (X+1)*2", false, "X"}, {"MOV R1, #X-1", false, "X"}, {"MOV R1, #X*3+1", false, "X"},
        {"JMP Far-1", false, "Far"}, {"DW $-Far", false, "Far", "$"}, {"DW Far-$", false, "Far", nullptr, false},
        {"DW L*2", true, "L"}, {"DW $*2", true, "$"}, {"DW $&0xFF", true, "$"}, {"JMP $-2", true, "$"},
        {"JMP L-1", true, "L"}, {"DW E1-S1", true, "E1"}, {"DW @B*2", true, "@B"},
    };
    const std::string definer = " PUBLIC X, Y, Far\nX EQU 5\nY EQU 3\n NOP\n NOP\nFar:\n NOP\n";
    // The form stands on line 11.
    const auto user = [](const std::string& form) {
        return " Extern BYTE X, Y\n Extern Far\nS1:\nL:\n@@:\n NOP\nE1:\n " + form + "\n NOP\n";
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Joined(kDemoHead, {definer, WithoutLinkage(user(row.form))}).second.empty(), !row.joinedBuilds)
            << row.form;
        for (const int optimization : {0, 1}) {
            SCOPED_TRACE(std::string(row.form) + (optimization ? ", optimized" : ", absolute"));
            if (row.optimizedOnly && optimization == 0) {
                BuildRow({row.form, {definer, user(row.form)}}, optimization);
                continue;
            }
            const std::string name = optimization && row.optimizedName ? row.optimizedName : row.name;
            BuildRow({row.form, {definer, user(row.form)},
                      "{b.asm}(11): \"" + name + "\" : a value the link supplies takes only " + name + " or " +
                          name + "+number here.\n"},
                     optimization);
            // Once more: one message, no other.
            EXPECT_EQ(Counts(LogOf(ID_BUILD)), " - 1 error(s), 0 warning(s)");
        }
    }

    // The README's list: the code in its items.
    const std::string readme = ReadFile(fs::path(testsupport::kSourceDir) / "README.md");
    const size_t paragraph = readme.find("A project is not always the image of its joined source");
    ASSERT_NE(paragraph, std::string::npos);
    size_t at = readme.find("\n- ", paragraph);
    ASSERT_LT(at, readme.find("\n\n", paragraph));
    std::string items;
    for (; readme.compare(at, 3, "\n- ") == 0 || readme.compare(at, 3, "\n  ") == 0; at = readme.find('\n', at + 1))
        items += readme.substr(at + 3, readme.find('\n', at + 1) - at - 3) + " ";
    std::vector<std::string> listed;
    for (size_t open = items.find('`'); open != std::string::npos;) {
        const size_t close = items.find('`', open + 1);
        std::string code = items.substr(open + 1, close - open - 1);
        for (size_t spaces; (spaces = code.find("  ")) != std::string::npos;)
            code.erase(spaces, 1);
        listed.push_back(code);
        open = items.find('`', close + 1);
    }
    std::vector<std::string> tested;
    for (const auto& row : rows)
        tested.emplace_back(row.form);
    EXPECT_EQ(listed, tested) << items;
}

// ORG takes "$" in a module only as "$+number": the program counter of a
// module build is not the joined source's, so "ORG $" and "ORG $-1" are
// refused in either setting, and with the optimization, which leaves "$" to
// the link, so is every other form but "$+number". The joined source builds
// each. A step that the joined source refuses is refused at its line with
// the joined source's message, in the first module as in a later one, in
// either setting: a step back (a negative number, however written) wraps the
// sum past 32 bits (A0055), and one to the end of the ROM image or past it
// is A0063. In the first module "$+-3" behind two words steps back past
// address 0, which the joined source too reports as A0063.
TEST_F(ProjectBuildTest, OrgTakesTheProgramCounterOfAModuleOnlyPlusANumber)
{
    const std::string orgRule = "error A0090: error - only org $+value can be used.";
    const std::string expectedValue = "error A0024: syntax error - expected a value.";
    const struct {
        const char* form;
        std::string absoluteError; // empty: builds as the joined source
        std::string optimizedError;
    } rows[] = {
        {"ORG $", orgRule, orgRule}, {"ORG $-1", orgRule, orgRule}, {"ORG 2+$", "", expectedValue},
        {"ORG ($+1)", "", expectedValue}, {"ORG $+1", "", ""},
    };
    const std::string head = std::string(kDemoHead) + "STEP EQU -2\n";
    const std::string other = " NOP\n NOP\n";
    // The form stands on line 7 of its module.
    const auto with = [](const std::string& form) { return " NOP\n NOP\n " + form + "\n NOP\n"; };
    for (const auto& row : rows) {
        EXPECT_FALSE(Joined(head, {other, with(row.form)}).second.empty()) << row.form;
        for (const int optimization : {0, 1}) {
            SCOPED_TRACE(std::string(row.form) + (optimization ? ", optimized" : ", absolute"));
            const std::string& error = optimization ? row.optimizedError : row.absoluteError;
            BuildRow({row.form, {other, with(row.form)}, error.empty() ? "" : "{b.asm}(7): " + error, head},
                     optimization);
        }
    }

    const std::string overRange = "error A0055: error - the value is over range.";
    const std::string pastImage = "error A0063: error - the summation of audio data and progaram exceeds limited "
                                  "ROM SIZE.";
    const struct {
        const char* form;
        std::string later; // the message in the second module
        std::string first; // in the first
    } refused[] = {
        {"ORG $+-1", overRange, overRange},          {"ORG $+(-2)", overRange, overRange},
        {"ORG $+0xFFFFFFFF", overRange, overRange},  {"ORG $+STEP", overRange, overRange},
        {"ORG $+-3", overRange, pastImage},          {"ORG $+0xFFFFFE", pastImage, pastImage},
        {"ORG $+0x1000000", pastImage, pastImage},
    };
    for (const auto& row : refused) {
        for (const bool first : {false, true}) {
            const std::vector<std::string> bodies =
                first ? std::vector{with(row.form), other} : std::vector{other, with(row.form)};
            const std::string& error = first ? row.first : row.later;
            const auto [joinedLog, image] = Joined(head, bodies);
            EXPECT_NE(joinedLog.find("whole.asm(" + std::string(first ? "7" : "9") + "): " + error), std::string::npos)
                << joinedLog;
            EXPECT_TRUE(image.empty()) << row.form;
            for (const int optimization : {0, 1}) {
                SCOPED_TRACE(std::string(row.form) + (first ? ", first module" : ", second module")
                             + (optimization ? ", optimized" : ", absolute"));
                BuildRow({row.form, bodies, std::string(first ? "{a.asm}" : "{b.asm}") + "(7): " + error, head},
                         optimization);
                EXPECT_EQ(Counts(LogOf(ID_BUILD)), " - 1 error(s), 0 warning(s)");
            }
        }
    }
}

// A module file damaged after its build is built again by the next build,
// in either setting, and the image is that of Rebuild All: one whose
// checksum no longer holds (cut between two sections, its end section lost;
// a section lost or written twice; a byte of the first module's chip name
// or of its end counters changed), one whose start no longer reads (the
// length of its chip name changed, the checksum made to match), one of the
// format before, whose end section has no checksum, and one larger than any
// module (a sparse file of 1 TiB, which no read could hold: it is judged by
// its size alone). The build after it finds the module current. A module
// file whose checksum matches but which holds what no build writes (a
// reference field that would reach past bit 15 of its word, a record of an
// undefined name) is refused by the link with the format message, and no
// image is written, also after a good link in the same run.
TEST_F(ProjectBuildTest, ADamagedModuleFileIsBuiltAgainOrRefusedByTheLink)
{
    const std::vector<std::string> bodies = {" PUBLIC FAR_VALUE\nFAR_VALUE EQU 0x12\nStart:\n JMP Start\n",
                                             " Extern BYTE FAR_VALUE\nOther:\n MOV R0, #FAR_VALUE\n"};
    constexpr size_t kSection = 12;
    const auto endAt = [](const std::string& module) {
        const size_t at = module.size() - kSection;
        EXPECT_EQ(module.compare(at, 4, std::string("\0\0\0\x19", 4)), 0);
        return at;
    };
    const auto sealed = [&](std::string& module) {
        const uint32_t checksum = assembler::ModuleChecksum(std::string_view(module).substr(0, endAt(module)));
        std::memcpy(module.data() + endAt(module) + 4, &checksum, sizeof checksum);
    };
    const auto withoutEnd = [&](std::string& module) { module.resize(endAt(module)); };
    // The RAM top section (tag 10, no body) that follows the module's empty voice list.
    const auto ramTopAt = [](const std::string& module) {
        const std::string noVoices("\0\0\0\x04\0\0\0\0\0\0\0\0\0\0\0\x0a", 16);
        const size_t at = module.find(noVoices);
        EXPECT_NE(at, std::string::npos);
        EXPECT_EQ(module.rfind(noVoices), at);
        return at + kSection;
    };
    const auto sectionDropped = [&](std::string& module) { module.erase(ramTopAt(module), kSection); };
    const auto sectionTwice = [&](std::string& module) {
        const size_t at = ramTopAt(module);
        module.insert(at, module.substr(at, kSection));
    };
    // The chip section's text, behind which the first module's order
    // section holds its end counters, the program counter first.
    const auto chipAt = [](const std::string& module) {
        const size_t at = module.find("\x07" "DEMO16A");
        EXPECT_NE(at, std::string::npos);
        return at;
    };
    const auto chipNameChanged = [&](std::string& module) { module[chipAt(module) + 7] = 'B'; };
    const auto counterChanged = [&](std::string& module) { module[chipAt(module) + 8 + kSection + 1] ^= 0x01; };
    const auto chipLengthChanged = [&](std::string& module) {
        module[chipAt(module)] = 6;
        sealed(module);
    };
    const auto earlierFormat = [&](std::string& module) {
        std::memset(module.data() + endAt(module) + 4, 0, 4);
        module[0] = static_cast<char>(assembler::kModuleFormatVersion - 1);
    };
    // The one reference to FAR_VALUE: its descriptor made a 16-bit field
    // (kind 26) from bit 3, which neither lies within its word nor across
    // the two words of a 20-bit encoding.
    const auto fieldPastItsWord = [&](std::string& module) {
        const std::string name = "\x09" "FAR_VALUE";
        const size_t at = module.find(name);
        ASSERT_NE(at, std::string::npos);
        ASSERT_EQ(module.rfind(name), at);
        // The descriptor word behind the ordinal and the address: its kind,
        // then its bit in bits 8-11.
        const size_t descriptor = at + name.size() + 8;
        module[descriptor] = 26;
        module[descriptor + 1] = static_cast<char>((module[descriptor + 1] & 0xF0) | 3);
        sealed(module);
    };
    // A list of one variable of the undefined kind (40), whose value the
    // link would take for the list of its references.
    const auto undefinedName = [&](std::string& module) {
        std::string list("\0\0\0\x0d\x01\0\0\0\0\0\0\0", kSection);
        list += std::string("\0\0\x01\x28\0\0\xAD\xDE\0\0\0\0", 12) + "\x05" "GHOST" + std::string(4, '\0');
        module.insert(endAt(module), list);
        sealed(module);
    };
    constexpr uint64_t kTebibyte = uint64_t{1} << 40;
    static_assert(kTebibyte > assembler::kMaxModuleFileBytes);
    const struct {
        const char* what;
        std::function<void(std::string&)> damage;
        const char* damaged = "b.LIB";
        uint64_t size = 0; // a sparse file's, when not 0
        bool builtAgain = true;
    } cases[] = {
        {"cut between two sections", withoutEnd},
        {"a section dropped", sectionDropped},
        {"a section twice", sectionTwice},
        {"a byte of the first module's chip name", chipNameChanged, "a.LIB"},
        {"a byte of the first module's end counters", counterChanged, "a.LIB"},
        {"the length of the first module's chip name, sealed", chipLengthChanged, "a.LIB"},
        {"the format before, whose end section has no checksum", earlierFormat},
        {"larger than any module", [](std::string&) {}, "a.LIB", kTebibyte},
        {"a field past bit 15, sealed", fieldPastItsWord, "b.LIB", 0, false},
        {"a record of an undefined name, sealed", undefinedName, "b.LIB", 0, false},
    };
    std::vector<std::string> modules, joinedBodies;
    for (const std::string& body : bodies) {
        modules.push_back(kDemoHead + body);
        joinedBodies.push_back(WithoutLinkage(body));
    }
    const auto [joinedLog, image] = Joined(kDemoHead, joinedBodies);
    ASSERT_FALSE(image.empty()) << joinedLog;
    for (const int optimization : {0, 1}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (optimization ? ", optimized" : ", absolute"));
            fs::remove_all(sources / "OBJ");
            Project(modules);
            commands.optimization = optimization;
            ASSERT_TRUE(commands.BuildProjectModules(true, true, false));
            fs::remove(sources / "p.BIN");
            const std::string built = ReadFile(Lib(c.damaged));
            std::string module = built;
            c.damage(module);
            std::ofstream(Lib(c.damaged), std::ios::binary | std::ios::trunc) << module;
            if (c.size != 0)
                fs::resize_file(Lib(c.damaged), c.size);

            const std::string log = LogOf(ID_BUILD);
            if (!c.builtAgain) {
                EXPECT_FALSE(commands.flags.buildOk) << log;
                EXPECT_NE(log.find(Lib(c.damaged).string() + " : the format-struct happen error, please all rebuild ..."),
                          std::string::npos) << log;
                EXPECT_NE(log.find(" - 1 error(s)"), std::string::npos) << log;
                EXPECT_FALSE(fs::exists(sources / "p.BIN"));
                continue;
            }
            EXPECT_TRUE(commands.flags.buildOk) << log;
            EXPECT_EQ(ReadFile(Lib(c.damaged)), built);
            EXPECT_EQ(testsupport::FirstDifference(ReadFile(sources / "p.BIN"), image), std::string::npos) << log;
            const fs::file_time_type rebuilt = Time(Lib(c.damaged));
            EXPECT_TRUE(commands.OnCommand(ID_BUILD) && commands.flags.buildOk);
            EXPECT_EQ(Time(Lib(c.damaged)), rebuilt);
        }
    }
}

// A module file put in the place of one the build judged current or had
// just written, after that and before the link, by another sealed module of
// another length: without the optimization the module behind it was
// assembled where the one judged ended, fits behind no other and is refused
// by the link with the format message (no image; Rebuild All writes it
// again), where the link would otherwise have placed its words over the
// other's tail. With the optimization the link places each module behind
// the one before it, whatever its length: the image is that of the sources
// of the modules linked.
TEST_F(ProjectBuildTest, AModuleFileReplacedBeforeTheLinkIsRefusedOrPlacedByItsLength)
{
    const std::vector<std::string> bodies = {"Start:\n JMP Start\n", "Other:\n MOV R0, #1\n JMP Other\n"};
    const std::vector<std::string> longer = {" MOV R3, #3\n MOV R4, #4\n" + bodies[0], bodies[1]};
    for (const int optimization : {0, 1}) {
        SCOPED_TRACE(optimization ? "optimized" : "absolute");
        commands.optimization = optimization;
        fs::remove_all(sources / "OBJ");
        Project({kDemoHead + longer[0], kDemoHead + longer[1]});
        ASSERT_TRUE(commands.BuildProjectModules(true, true, false));
        const std::string replacement = ReadFile(Lib("a.LIB"));
        fs::remove(sources / "p.BIN");

        Project({kDemoHead + bodies[0], kDemoHead + bodies[1]});
        state.build.moduleAssembled = [&](const fs::path& source) {
            if (platform::PathEqualsNoCase(source.string(), project.link[1])) {
                std::ofstream(Lib("a.LIB"), std::ios::binary | std::ios::trunc) << replacement;
                state.build.moduleAssembled = {};
            }
        };
        const std::string log = LogOf(ID_REBUILD_ALL);
        ASSERT_FALSE(state.build.moduleAssembled) << log;
        if (optimization != 0) {
            EXPECT_TRUE(commands.flags.buildOk) << log;
            const auto [joinedLog, image] = Joined(kDemoHead, longer);
            EXPECT_EQ(testsupport::FirstDifference(ReadFile(sources / "p.BIN"), image), std::string::npos) << log;
            continue;
        }
        EXPECT_FALSE(commands.flags.buildOk) << log;
        EXPECT_NE(log.find(Lib("b.LIB").string() + " : the format-struct happen error, please all rebuild ..."),
                  std::string::npos) << log;
        EXPECT_NE(log.find(" - 1 error(s)"), std::string::npos) << log;
        EXPECT_FALSE(fs::exists(sources / "p.BIN"));
        ASSERT_TRUE(commands.BuildProjectModules(true, true, false));
        const auto [joinedLog, image] = Joined(kDemoHead, bodies);
        EXPECT_EQ(testsupport::FirstDifference(ReadFile(sources / "p.BIN"), image), std::string::npos);
    }
}

// The link takes its chip from the first module at every build, so a
// project whose chip changed links with the new one.
TEST_F(ProjectBuildTest, AProjectWhoseChipChangedLinksWithTheNewChip)
{
    AddSampleChip();
    for (const char* head : {kDemoHead, "TQ40K12S\nPROGRAM\n", kDemoHead}) {
        SCOPED_TRACE(head);
        Project({std::string(head) + "Start:\n JMP Start\n", std::string(head) + "Other:\n JMP Other\n"});
        const std::string log = LogOf(ID_BUILD);
        EXPECT_TRUE(commands.flags.buildOk) << log;
        EXPECT_EQ(log.find("Chip is different"), std::string::npos) << log;
    }
}

// A name no module defines fails at its reference (a procedure that only
// call statements use, at the first of them); a name declared twice, a
// code label used as another module's variable, a procedure that another
// module defines as an equate (also where only call statements use it), or
// a procedure that two modules declare with other parameters, is refused
// by name. None of them writes an image.
TEST_F(ProjectBuildTest, ModulesThatNameEachOtherWrongly)
{
    const LinkRow rows[] = {
        {"an external name no module defines",
         {" Extern Missing\nStart:\n MOV R0, #0\n JMP Missing\n", "Other:\n JMP Other\n"},
         "{a.asm}(7): error A0114: syntax error - unresolved external symbol  Missing."},
        {"an external procedure no module defines, used by call statements",
         {" Extern PROC Nowhere (BYTE)\nStart:\n Nowhere(1)\n Nowhere(2)\n JMP Start\n", "Other:\n JMP Other\n"},
         "{a.asm}(6): error A0114: syntax error - unresolved external symbol  Nowhere."},
        {"an external procedure no module defines, called in the second module that declares it",
         {" Extern PROC Nowhere (BYTE)\nStart:\n JMP Start\n",
          " Extern PROC Nowhere (BYTE)\nOther:\n MOV R0, #0\n Nowhere(1)\n JMP Other\n"},
         "{b.asm}(7): error A0114: syntax error - unresolved external symbol  Nowhere."},
        {"one procedure declared with other types",
         {" Extern PROC Beep (BYTE, WORD)\nStart:\n CALL Beep\n JMP Start\n",
          " Extern PROC Beep (BYTE, BYTE)\nOther:\n Beep(1, 2)\n JMP Other\n", " PUBLIC Beep\nBeep:\n RET\n"},
         "{b.asm}(4): error A0217: syntax error - unmatched parameter 2.\n"
         "{a.asm}(4): error A0219: see declaration of \"Beep\"."},
        {"one procedure declared with another count",
         {" PUBLIC Beep\nBeep:\n RET\n", " Extern PROC Beep (BYTE)\nOther:\n CALL Beep\n JMP Other\n",
          " Extern PROC Beep ()\nLast:\n CALL Beep\n JMP Last\n"},
         "{c.asm}(4): error A0214: error - unmatched parameter for PROC.\n"
         "{b.asm}(4): error A0219: see declaration of \"Beep\"."},
        {"an external name declared twice",
         {" Extern Beep\nStart:\n Extern BYTE Beep\n CALL Beep\n", " PUBLIC Beep\nBeep:\n RET\n"},
         "{a.asm}(6): error A0234: error - redefinition of LABEL extern name."},
        {"a code label used as another module's variable",
         {" PUBLIC Start\nStart:\n JMP Start\n", " Extern BYTE Start\nOther:\n MOV R0, #Start\n"},
         "error A0235: {OBJ/b.LIB} : the extern LABEL symbol 'Start' has other type ..."},
        {"a procedure that call statements use, defined as an equate behind them",
         {" Extern PROC Beep (BYTE)\nStart:\n Beep(1)\n JMP Start\n", " PUBLIC Beep\nBeep EQU 5\n"},
         "error A0235: {OBJ/b.LIB} : the public symbol 'Beep' has other type ..."},
        {"a procedure that call statements use, defined as an equate before them",
         {" PUBLIC Beep\nBeep EQU 5\n", " Extern PROC Beep (BYTE)\nStart:\n Beep(1)\n JMP Start\n"},
         "error A0235: {OBJ/b.LIB} : the extern PROC symbol 'Beep' has other type ..."},
        {"a procedure called, defined as an equate behind the call",
         {" Extern PROC Beep (BYTE)\nStart:\n CALL Beep\n JMP Start\n", " PUBLIC Beep\nBeep EQU 5\n"},
         "error A0235: {OBJ/b.LIB} : the public symbol 'Beep' has other type ..."},
    };
    BuildRows(rows);
}

// ORG and .ALIGN place a module's words where the source that joins the
// modules places them, absolute or optimized, and the link counts them as
// that source does: in the first module or a later one, with labels in
// front of them and behind, called from another module, at a module's end
// (the next module begins where it left the program counter), and in a
// project of one module, whose image is that of its source alone.
TEST_F(ProjectBuildTest, OrgAndAlignPlaceModuleWordsWhereTheJoinedSourceDoes)
{
    const LinkRow rows[] = {
        {"ORG in the first module", {" ORG 0x40\nStart:\n JMP Start\n", "Other:\n NOP\n JMP Other\n"}},
        {"ORG in the second module",
         {"Start:\n JMP Start\n",
          "Head:\n NOP\nTail:\n ORG 0x100\nOther:\n JMP Head\n JMP Tail\n JMP Other\n JMP $\n"}},
        {".ALIGN in the second module",
         {"Start:\n NOP\n JMP Start\n", "Before:\n NOP\n .ALIGN 16\nAligned:\n JMP Before\n JMP Aligned\n",
          "Last:\n JMP Last\n"}},
        {"ORG and .ALIGN after each other in one module",
         {"Start:\n JMP Start\n",
          " NOP\n .ALIGN 4\nOne:\n NOP\n ORG 0x81\nTwo:\n NOP\n .ALIGN 32\nThree:\n JMP One\n JMP Two\n JMP Three\n"}},
        {"a call into another module's ORG stretch",
         {" Extern Far\nStart:\n CALL Far\n JMP Start\n", " PUBLIC Far\n NOP\n ORG 0x200\nFar:\n RET\n"}},
        {"modules that end with .ALIGN, ORG and ORG $+",
         {" NOP\n .ALIGN 8\n", " NOP\n ORG 0x30\n", " NOP\n ORG $+4\n", "Last:\n JMP Last\n"}},
        {"ORG back over the module before, where overwriting is allowed",
         {"Start:\n NOP\n NOP\n NOP\n JMP Start\n", " ORG 2\nOther:\n JMP Other\n"}},
        {"one module with ORG", {" NOP\n ORG 0x40\nStart:\n JMP Start\n"}},
        {"an instruction placed past CODE SIZE", {"Start:\n JMP Start\n", " ORG 0x1000\n NOP\n"},
         "{b.asm}(5): error A0062: error - program exceeds limited CODE SIZE"},
    };
    BuildRows(rows);
}

// Code_OverWrite as the device settings give it: "Enable", "Disable" or "Warning".
class OverlappingStretchesTest : public ProjectBuildTest, public ::testing::WithParamInterface<int> {
protected:
    OverlappingStretchesTest() : ProjectBuildTest(GetParam()) {}
};

// Stretches that overlap meet the overwrite check of one source holding
// every module: its words are placed over the others unchecked ("Enable"),
// with the message as a warning ("Warning"), or refused with it as an error
// and no image; the message stands at the first word placed over another,
// in the module that placed it, whether the other is in a module before it
// or its own. Past CODE SIZE and past the code table (on a device whose ROM
// reaches past it) a data word is checked against a word that is not 0,
// which a DC word that keeps no record may have placed.
TEST_P(OverlappingStretchesTest, MeetTheOverwriteCheckOfTheJoinedSource)
{
    struct Case {
        const char* what;
        std::vector<std::string> bodies;
        std::string place; // of the message, "{name}(line)"
        std::string message;
        // On DEMO16L, absolute only: the link places an optimized module's
        // words below the code table only.
        bool pastTheCodeTable = false;
    };
    const std::string codes = "error A0060: too many codes here, please check it.";
    const std::string data = "error A0061: too much data here, please check it.";
    const Case cases[] = {
        {"an ORG stretch over one of the module before",
         {" ORG 0x40\nStart:\n JMP Start\n", " ORG 0x41\nOther:\n NOP\n JMP Other\n"}, "{b.asm}(6)", codes},
        {"an ORG stretch over the module's own words",
         {"Start:\n JMP Start\n", "Back:\n NOP\n NOP\n ORG 3\n NOP\n JMP Back\n"}, "{b.asm}(8)", codes},
        {"data over data", {" ORG 0x40\n DW 1, 2\n", " ORG 0x41\n DW 3\n"}, "{b.asm}(5)", data},
        {"data over a DC word past CODE SIZE",
         {" ORG 0x1000\n DC 1\n ORG 0\nStart:\n JMP Start\n", " ORG 0x1000\n DW 2\n"}, "{b.asm}(5)", data},
        {"data over data past the code table",
         {" ORG 0x40000\n DW 1\n ORG 0\nStart:\n JMP Start\n", " ORG 0x40000\n DW 2\n"}, "{b.asm}(5)", data, true},
    };
    AddWideRomDevice();
    const int protectWord = GetParam();
    for (const Case& c : cases) {
        const std::string head = c.pastTheCodeTable ? kWideRomHead : kDemoHead;
        const auto [joinedLog, joinedImage] = Joined(head, c.bodies);
        std::vector<std::string> modules;
        for (const std::string& body : c.bodies)
            modules.push_back(head + body);
        for (const int optimization : {0, 1}) {
            if (optimization && c.pastTheCodeTable)
                continue;
            SCOPED_TRACE(std::string(c.what) + (optimization ? ", optimized" : ", absolute"));
            fs::remove_all(sources / "OBJ");
            fs::remove(sources / "p.BIN");
            Project(modules);
            commands.optimization = optimization;
            const std::string log = LogOf(ID_BUILD);
            const std::string image = fs::exists(sources / "p.BIN") ? ReadFile(sources / "p.BIN") : std::string();
            const std::string counts = protectWord == 1 ? " - 1 error(s), 0 warning(s)" : " - 0 error(s), 1 warning(s)";
            if (protectWord == 0) {
                EXPECT_EQ(log.find(c.message), std::string::npos) << log;
                EXPECT_EQ(joinedLog.find(c.message), std::string::npos) << joinedLog;
            } else {
                EXPECT_NE(log.find(Expanded(c.place) + ": " + c.message), std::string::npos) << log;
                EXPECT_NE(log.find(counts), std::string::npos) << log;
                EXPECT_NE(joinedLog.find(counts), std::string::npos) << joinedLog;
                // The error logs of the link and of the joined source say it
                // alike, as the kind that the setting gives.
                std::string place = c.place;
                std::erase_if(place, [](char ch) { return ch == '{' || ch == '}'; });
                const std::string kind = protectWord == 1 ? " : error : " : " : warning : ";
                const std::string projectLog = ReadFile(sources / "p.ERR");
                const std::string joinedErrors = ReadFile(sources / "whole.ERR");
                EXPECT_NE(projectLog.find(place + kind + c.message), std::string::npos) << projectLog;
                EXPECT_NE(joinedErrors.find(kind + c.message), std::string::npos) << joinedErrors;
            }
            EXPECT_EQ(commands.flags.buildOk, protectWord != 1) << log;
            EXPECT_EQ(joinedImage.empty(), protectWord == 1) << joinedLog;
            EXPECT_EQ(testsupport::FirstDifference(image, joinedImage), std::string::npos) << log;
        }
    }
}

// A word that the link places over another before the program passes CODE
// SIZE is reported first, as in one source: under "Warning" the warning,
// then A0062; under "Disable" the error, behind which no size error follows
// (the words are counted all the same). Without the optimization the module
// fails in its own build, before the link.
TEST_P(OverlappingStretchesTest, AnOverwriteBeforeTheProgramPassesCodeSizeComesFirst)
{
    const std::vector<std::string> bodies = {" NOP\n NOP\n", " ORG 1\n NOP\n REPEAT 4200\n NOP\n ENDM\n"};
    const std::string overwrite = Expanded("{b.asm}(5): error A0060: too many codes here, please check it.");
    const std::string overCode = Expanded("{b.asm}(8): error A0062: error - program exceeds limited CODE SIZE");
    const int protectWord = GetParam();
    const auto [joinedLog, joinedImage] = Joined(kDemoHead, bodies);
    Project({kDemoHead + bodies[0], kDemoHead + bodies[1]});
    commands.optimization = 1;
    const std::string log = LogOf(ID_BUILD);
    const size_t overwritten = log.find(overwrite);
    const size_t passed = log.find(overCode);
    EXPECT_EQ(overwritten != std::string::npos, protectWord != 0) << log;
    EXPECT_EQ(passed != std::string::npos, protectWord != 1) << log;
    if (protectWord == 3) {
        EXPECT_LT(overwritten, passed) << log;
    }
    EXPECT_EQ(Counts(log), Counts(joinedLog)) << log << joinedLog;
    EXPECT_EQ(SizeLines(log), SizeLines(joinedLog)) << log;
}

// An optimized module that the link places past CODE SIZE leaves its
// instruction words there out of the image, as one source does: a later
// module's data word at one of their addresses meets no overwrite check.
// Without the optimization the module fails in its own build. Either way
// the messages and counts are the joined source's.
TEST_P(OverlappingStretchesTest, InstructionWordsPastCodeSizeMeetNoOverwriteCheck)
{
    // 4,200 instruction words on a chip of 4,096, a data word at 0x1010.
    const std::vector<std::string> bodies = {" REPEAT 3000\n NOP\n ENDM\n", " REPEAT 1200\n MOV R0, #1\n ENDM\n",
                                             " ORG 0x1010\n DW 5\n"};
    // The messages without their places, which name other files.
    const auto messages = [](const std::string& log) {
        std::vector<std::string> texts;
        std::istringstream in(log);
        for (std::string line; std::getline(in, line);)
            if (const size_t at = line.find("): "); at != std::string::npos)
                texts.push_back(line.substr(at + 3));
        return texts;
    };
    const auto [joinedLog, joinedImage] = Joined(kDemoHead, bodies);
    ASSERT_EQ(messages(joinedLog), std::vector<std::string>{"error A0062: error - program exceeds limited CODE SIZE"})
        << joinedLog;
    for (const int optimization : {0, 1}) {
        SCOPED_TRACE(optimization ? "optimized" : "absolute");
        fs::remove_all(sources / "OBJ");
        Project({kDemoHead + bodies[0], kDemoHead + bodies[1], kDemoHead + bodies[2]});
        commands.optimization = optimization;
        const std::string log = LogOf(ID_BUILD);
        EXPECT_NE(log.find(Expanded("{b.asm}(6): error A0062")), std::string::npos) << log;
        EXPECT_EQ(messages(log), messages(joinedLog)) << log;
        EXPECT_EQ(Counts(log), Counts(joinedLog)) << log;
    }
}

INSTANTIATE_TEST_SUITE_P(CodeOverWrite, OverlappingStretchesTest, ::testing::Values(0, 1, 3));

// Where words may be placed over others ("Enable", or "Warning"), a statement
// whose words another has written over patches none of them, also at the
// link: whatever its reference (another module's label, a later label of
// its own module, '$' and "@F", a data word), whether a later module or its
// own placed the other statement there, on the demo chip and on TQ40K. The
// statement placed over it keeps its own references. Under "Warning" the
// link reports the first word placed over another after each ORG or .ALIGN,
// whichever module placed it, as the joined source does.
class WordsPlacedOverOthersTest : public OverlappingStretchesTest {};

TEST_P(WordsPlacedOverOthersTest, KeepNoPatchOfTheStatementTheyReplaced)
{
    const std::string far = " PUBLIC Far\n ORG 0\n MOV R1, #5\nFar:\n RET\n";
    const std::string overSecond = " ORG 1\n MOV R1, #5\n";
    const std::string tq40k = ".NEW_SYNTAX\nTQ40K12S\nPROGRAM\n";
    const LinkRow rows[] = {
        {"an external label's JMP", {" Extern Far\nStart:\n JMP Far\n NOP\n", far}},
        {"an external label's JMP, by its own module",
         {" Extern Far\nStart:\n JMP Far\n NOP\n ORG 0\n MOV R1, #5\n ORG 3\n", " PUBLIC Far\nFar:\n RET\n"}},
        {"the second word of an external label's JMP, by its own module",
         {" Extern Far\nStart:\n JMP Far\n NOP\n ORG 1\n NOP\n ORG 3\n", " PUBLIC Far\nFar:\n RET\n"}},
        {"a JMP to a later label, one module", {"Start:\n JMP Later\nLater:\n NOP\n ORG 0\n MOV R1, #5\n"}},
        {"JMP $", {"Start:\n NOP\n JMP $\n NOP\n", overSecond}},
        {"JMP $, one module", {"Start:\n NOP\n JMP $\n NOP\n" + overSecond}},
        {"JMP @F", {"Start:\n NOP\n JMP @F\n@@:\n NOP\n", overSecond}},
        {"DW of an external label", {" Extern Far\nStart:\n DW Far\n NOP\n", far}},
        {"DW of a later label, one module", {"Start:\n DW Later\nLater:\n NOP\n ORG 0\n MOV R1, #5\n"}},
        {"an external label's JMP on TQ40K",
         {" Extern Far\nStart:\n JMP Far\n INCA\n", " PUBLIC Far\n ORG 0\n MOV M0 #5\nFar:\n RET\n"}, {}, tq40k},
        {"a JMP to a later label, one module on TQ40K",
         {"Start:\n JMP Later\nLater:\n INCA\n ORG 0\n MOV M0 #5\n"}, {}, tq40k},
        {"a statement with references, placed over another",
         {"Start:\n NOP\n JMP Start\n", " ORG 1\n JMP $\n JMP Later\nLater:\n RET\n"}},
        {"words of two modules behind one ORG", {Lines(" NOP\n", 4), " ORG 1\n NOP\n", Lines(" NOP\n", 2)}},
        {"words of two modules behind two ORGs", {Lines(" NOP\n", 6), " ORG 1\n NOP\n", " ORG 4\n NOP\n"}},
        {"words of two modules behind an ORG and an .ALIGN",
         {Lines(" NOP\n", 4), " ORG 0\n NOP\n", " .ALIGN 2\n NOP\n NOP\n"}},
        {"words of one module behind two ORGs", {Lines(" NOP\n", 6), " ORG 1\n NOP\n ORG 4\n NOP\n"}},
        {"a module going on behind the ORG of the module before it",
         {Lines(" NOP\n", 4) + " ORG 0\n NOP\n", " NOP\n"}},
        {"a module going on behind the ORG that ends the module before it",
         {Lines(" NOP\n", 4), " ORG 1\n NOP\n ORG 3\n", " NOP\n"}},
    };
    AddSampleChip();
    BuildRows(rows);
}

// A statement whose value was known before another statement replaced some
// of its words keeps the value in the rest, as in one source, which placed
// it with the value, or patched it when the value came, before the other
// statement came: '$', an earlier label of its module, a label of the module
// before it, a later label of its module or one of the next module defined
// before the words placed over it. A field that reads the word behind its
// statement (a width-1 relative target of a user's chip description) reads
// it as one source did when the value came.
TEST_P(WordsPlacedOverOthersTest, KeepTheValueKnownBeforeThem)
{
    const LinkRow rows[] = {
        {"JMP $, its first word under the next module's", {"Start:\n NOP\n JMP $\n NOP\n", " ORG 1\n NOP\n"}},
        {"a JMP back, its first word under a later stretch of its module",
         {"Start:\n NOP\nBack:\n NOP\n JMP Back\n ORG 2\n NOP\n"}},
        {"a JMP to the module before it, its first word under a later stretch of its module",
         {" PUBLIC Far\n NOP\nFar:\n RET\n", " Extern Far\n JMP Far\n NOP\n ORG 2\n NOP\n"}},
        {"a JMP to a later label, its first word under a word placed behind the label",
         {"Start:\n JMP Later\nLater:\n NOP\n ORG 0\n NOP\n"}},
        {"a JMP to the next module, its first word under a word that module placed behind the label",
         {" Extern Far\nStart:\n JMP Far\n NOP\n", " PUBLIC Far\nFar:\n RET\n ORG 0\n NOP\n"}},
        {"a field that reads the word behind its statement",
         {" Extern WORD Far\nStart:\n LJ Far\n DW 0x414\n", " PUBLIC Far\nFar EQU 0x10000\n"}, {}, kUserChipHead},
    };
    // A device of the demo chip with a width-1 relative target, whose field
    // takes bits 16 and up of the value where the word behind holds 0x414.
    AddUserChip("", "LJ ADR_OFS0(1)          #: DW 0x100 $1,0\n");
    BuildRows(rows);
}

// On the chips whose jump and call targets their field kinds place, a
// target known at its statement stays in the words of the statement that
// the first word of another leaves, whether that statement stands in the
// same module or the next, as one source keeps it: '$', an earlier label,
// an earlier label and a number.
TEST_P(WordsPlacedOverOthersTest, KeepAKnownTargetPastAReplacedFirstWord)
{
    const std::string before = " NOP\nL:\n NOP\n NOP\n NOP\n";
    const std::string over = " ORG 4\n MOV A #3\n";
    std::vector<LinkRow> rows;
    for (const char* device : {"TQ40K12S", "TM37S6", "TM380S8", "TM383S16"}) {
        const std::string head = std::string(".NEW_SYNTAX\n") + device + "\nPROGRAM\n";
        for (const char* form : {"CAJE #3 $", "JMP $", "JMP L", "JMP L+3", "CALL1 L"}) {
            const std::string statement = before + " " + form + "\n NOP\n";
            rows.push_back({form, {statement + over}, {}, head});
            rows.push_back({form, {statement, over}, {}, head});
        }
    }
    AddChips({"TQ40K", "TM37", "TM380", "TM383"});
    BuildRows(rows);
}

// A statement that REPEAT places twice at one address is two placements:
// each reference patches the words of its own placement once, a later
// label's or another module's (the first placement's words replaced by
// then), an earlier label's or '$' (the first's as it stood before the
// second came).
TEST_P(WordsPlacedOverOthersTest, PatchEachPlacementOfARepeatedStatementOnce)
{
    const std::string tq40k = ".NEW_SYNTAX\nTQ40K12S\nPROGRAM\n";
    const LinkRow rows[] = {
        {"a later label", {"Start:\n REPEAT 2\n ORG 0\n JMP Later\n ENDM\nLater:\n NOP\n"}},
        {"an earlier label", {" NOP\n DW $\naL0:\n REPEAT 2\n ORG 0\n JMP aL0\n ENDM\n"}},
        {"'$'", {" NOP\n NOP\n REPEAT 2\n ORG 1\n JMP $\n ENDM\n"}},
        {"a DW of a later label", {" NOP\n REPEAT 2\n ORG 1\n DW Later\n ENDM\nLater:\n NOP\n"}},
        {"another module's label",
         {" Extern Far\nStart:\n REPEAT 2\n ORG 0\n JMP Far\n ENDM\n", " PUBLIC Far\n NOP\nFar:\n RET\n"}},
        {"an earlier label on TQ40K", {" NOP\nBack:\n NOP\n REPEAT 2\n ORG 0\n JMP Back\n ENDM\n"}, {}, tq40k},
        {"a later label on TQ40K", {" NOP\n REPEAT 2\n ORG 1\n JMP Later\n ENDM\nLater:\n NOP\n"}, {}, tq40k},
    };
    AddSampleChip();
    BuildRows(rows);
}

INSTANTIATE_TEST_SUITE_P(CodeOverWrite, WordsPlacedOverOthersTest, ::testing::Values(0, 3));

// One source keeps no code record of a DC word past CODE SIZE, nor of any
// word past the code table (0x40000 words, on a device whose ROM reaches
// past it): it places such a word only where a statement places it, a data
// word over a word that is not 0 meeting the overwrite check, a DC word
// none. The link places the words that each module placed there, and no
// other word of their 256-word blocks, as the joined source does, and
// checks them as it does ("Enable", and "Warning", whose count the table
// compares). The link places an optimized module's words below the code
// table only: the rows past it are absolute.
class WordsWithoutRecordsTest : public OverlappingStretchesTest {};

TEST_P(WordsWithoutRecordsTest, LandAndMeetTheOverwriteCheckAsInTheJoinedSource)
{
    AddWideRomDevice();
    const std::string code = " ORG 0\nStart:\n JMP Start\n";
    const LinkRow pastCodeSize[] = {
        {"DC words past CODE SIZE", {code, " ORG 0x1000\n DC 1, 2, 3\n"}},
        {"DC words past CODE SIZE in the first module, a label's value among them",
         {" ORG 0x1000\n DC Later, 2\nLater:\n DC 3\n" + code, "Other:\n JMP Other\n"}},
        {"a DC word past CODE SIZE over another module's data word",
         {" ORG 0x1000\n DW 1\n" + code, " ORG 0x1000\n DC 2\n"}},
        // A DC statement leaves its mark on the statements behind it.
        {"a data word behind a DC statement, over another module's data word past CODE SIZE",
         {" ORG 0x1000\n DW 1\n" + code, " ORG 0x10\n DC 5\n ORG 0x1000\n DW 2\n"}},
    };
    BuildRows(pastCodeSize);
    const LinkRow pastTheCodeTable[] = {
        {"DC words", {code, " ORG 0x40000\n DC 1, 2, 3\n"}, {}, kWideRomHead},
        {"words of two modules in one block",
         {" ORG 0x40000\n DW 1, 2, 3\n" + code, " ORG 0x40010\n DW 4\n"}, {}, kWideRomHead},
        {"a DC word over another module's data word",
         {" ORG 0x40000\n DW 1\n" + code, " ORG 0x40000\n DC 2\n"}, {}, kWideRomHead},
    };
    for (const LinkRow& row : pastTheCodeTable) {
        SCOPED_TRACE(std::string(row.what) + ", past the code table");
        BuildRow(row, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(CodeOverWrite, WordsWithoutRecordsTest, ::testing::Values(0, 3));

// One source takes names of any length, a module file names of at most 255
// characters: a longer one fails its module, named at the statement that
// gives it to the module file (a public name at its PUBLIC line, an
// external one at its EXTERN line, any other at its definition).
TEST_F(ProjectBuildTest, ANameLongerThanAModuleFileHoldsIsRefusedByName)
{
    const std::string name(256, 'N');
    const std::string tooLong =
        ": the name \"" + name + "\" has 256 characters: a module file holds names of at most 255.";
    const LinkRow rows[] = {
        {"a public name",
         {" PUBLIC " + name + "\n" + name + ":\n JMP " + name + "\n", " Extern " + name + "\nOther:\n JMP " + name + "\n"},
         "{a.asm}(4)" + tooLong},
        {"a label of one module", {"Start:\n JMP Start\n", "Other:\n" + name + ":\n JMP " + name + "\n"},
         "{b.asm}(5)" + tooLong},
        {"an external name",
         {"Start:\n JMP Start\n", " Extern " + name + "\n JMP " + name + "\n", " PUBLIC " + name + "\n" + name + ":\n RET\n"},
         "{b.asm}(4)" + tooLong},
    };
    for (const LinkRow& row : rows) {
        std::vector<std::string> joinedBodies;
        for (const std::string& body : row.bodies)
            joinedBodies.push_back(WithoutLinkage(body));
        const auto [joinedLog, joinedImage] = Joined(row.head, joinedBodies);
        EXPECT_FALSE(joinedImage.empty()) << row.what << "\n" << joinedLog;
        for (const int optimization : {0, 1}) {
            SCOPED_TRACE(std::string(row.what) + (optimization ? ", optimized" : ", absolute"));
            BuildRow(row, optimization);
        }
    }
}

// A user's chip whose fields a later value reaches only where the
// instruction places them: classes nested two deep (P108 takes three C2 of
// six C1 of six constants; a C2 keeps only its first C1, so 30 of its 36
// operands go to no field), constants of 12, 16, 28 and 29 bits across the
// two words of a 20-bit encoding (operand 37, the first of the second C2,
// crosses them too), and 16-bit code addresses in one word and across two.
constexpr const char* kNestedClasses =
    "C1 : CONST(4) , CONST(4) , CONST(4) , CONST(4) , CONST(4) , CONST(4) #: 0x0 $1,8 $2,0 $3,4 $4,12 $5,16 $6,20\n"
    "C2 : C1 , C1 , C1 , C1 , C1 , C1 #: 0x0 $1,0\n";
constexpr const char* kFieldsAcrossWords =
    "P108 C2 , C2 , C2 #: DD 0x0 $1,2 \\\n    #: DD 0x0 $2,0 \\\n    #: DD 0x0 $3,0\n"
    "K12 CONST(12) #: DD 0x0 $1,4\n"
    "K16 CONST(16) #: DD 0x0 $1,2\n"
    "K28 CONST(28) #: DD 0x0 $1,2\n"
    "K29 CONST(29) #: DD 0x0 $1,1\n"
    "LJW ADR_ABS(16) #: DW 0x0 $1,0\n"
    "LJD ADR_ABS(16) #: DD 0x0 $1,2\n";

// P108 with `others` in each operand but `name` in operand `at`.
std::string P108(int at, const std::string& name, const std::string& others = "3")
{
    std::string statement = " P108 ";
    for (int i = 1; i <= 108; ++i)
        statement += (i > 1 ? ", " : "") + (i == at ? name : others);
    return statement + "\n";
}

// A name defined after its statement, in the source or in another module
// (EXTERN, or "$" that the link supplies with the optimization), writes the
// image of the name defined before; in an operand that no field takes, the
// statement says that the name must be defined before it.
TEST_F(ProjectBuildTest, ALaterNameInAFieldOfAUsersChipWritesTheImageOfOneDefinedBefore)
{
    AddUserChip(kNestedClasses, kFieldsAcrossWords);
    const struct {
        std::string statement; // of the name X
        const char* value;
        bool codeAddress = false; // another module's X is a label
    } forms[] = {
        {P108(1, "X"), "5"},       {P108(37, "X"), "5"},       {P108(38, "X"), "5"},      {P108(73, "X"), "5"},
        {" K12 X\n", "0xABC"},     {" K16 X\n", "0xBEEF"},     {" K28 X\n", "0xA5"},      {" K29 X\n", "0x5A"},
        {" LJW X\n", "0x1234", true}, {" LJD X\n", "0xF00D", true},
    };
    std::vector<LinkRow> rows;
    std::vector<std::string> whats; // of the rows, kept for them
    whats.reserve(std::size(forms));
    for (const auto& form : forms) {
        SCOPED_TRACE(form.statement.substr(0, 8));
        whats.push_back("X imported into" + form.statement.substr(0, 8));
        const std::string definition = std::string("X EQU ") + form.value + "\n";
        const std::string before = Joined(kUserChipHead, {definition + "Start:\n" + form.statement + " JMP Start\n"}).second;
        const std::string later = Joined(kUserChipHead, {"Start:\n" + form.statement + " JMP Start\n" + definition}).second;
        ASSERT_FALSE(before.empty());
        EXPECT_EQ(testsupport::FirstDifference(later, before), std::string::npos);
        const std::string imported = form.codeAddress ? " Extern X\n" : " Extern WORD X\n";
        const std::string other = form.codeAddress ? " NOP\nX:\n RET\n" : definition;
        rows.push_back({whats.back().c_str(), {imported + "Start:\n" + form.statement + " JMP Start\n",
                                                " PUBLIC X\n" + other}, {}, kUserChipHead});
    }
    rows.push_back({"$ of the next module", {" PUBLIC Start\nStart:\n NOP\n", " Extern Start\n K16 $+3\n JMP Start\n"},
                    {}, kUserChipHead});
    rows.push_back({"X in an operand that no field takes", {" Extern WORD X\nStart:\n" + P108(7, "X"), " PUBLIC X\nX EQU 5\n"},
                    "{a.asm}(6): \"X\" must be defined before this statement: its operand takes no value that comes "
                    "later, from a later definition or from the link.", kUserChipHead});
    BuildRows(rows);
}

// A constant field of a user's chip, with every other bit of its words set:
// CONST(n) at the top of the bits the image keeps of one word (CONST(17) in
// a 20-bit encoding behind another word), and at bit 0 and bit 3 of a 20-bit
// encoding (bit 0 in its second word, bit 3 across both for the wider ones).
// CONST(17) is a data address of 8 bits; CONST(28) and CONST(29) hold a
// byte and reach bit 2 and bit 1 at most; CONST(26) and CONST(27) have no
// patch.
struct FieldAt {
    const char* words; // "DW", "DD", or "DW DD" with the field in the DD
    int bit;
};
struct ConstantField {
    int n;
    const char* value;
    std::vector<FieldAt> places;
};
const ConstantField kConstantFields[] = {
    {1, "1", {{"DW", 13}, {"DD", 0}, {"DD", 3}}},       {2, "2", {{"DW", 12}, {"DD", 0}, {"DD", 3}}},
    {3, "5", {{"DW", 11}, {"DD", 0}, {"DD", 3}}},       {12, "0xA5C", {{"DW", 2}, {"DD", 0}, {"DD", 3}}},
    {17, "0xA5", {{"DW DD", 12}, {"DD", 0}, {"DD", 3}}}, {28, "0xA5", {{"DD", 0}, {"DD", 2}}},
    {29, "0x5A", {{"DD", 0}, {"DD", 1}}},                {26, "0x1234", {{"DD", 0}, {"DD", 3}}},
    {27, "0x1234", {{"DD", 0}, {"DD", 3}}},
};

// K<n>_<place>: CONST(n) at its place.
std::string ConstantFieldMnemonic(const ConstantField& field, size_t place)
{
    return "K" + std::to_string(field.n) + "_" + std::to_string(place);
}
std::string ConstantFieldInstructions()
{
    std::string instructions = "P108 C2 , C2 , C2 #: DW 0x0 $1,0 \\\n    #: DW 0x0 $2,0 \\\n    #: DW 0x0 $3,0\n";
    for (const ConstantField& field : kConstantFields)
        for (size_t i = 0; i < field.places.size(); ++i) {
            const FieldAt& at = field.places[i];
            const bool dw = std::string_view(at.words) == "DW";
            const uint32_t others = ~(((1u << field.n) - 1) << at.bit) & (dw ? 0xFFFF : 0x3FFFFFF);
            char encoding[64];
            std::snprintf(encoding, sizeof encoding, "%s 0x%X $1,%d\n", dw ? "DW" : "DD", others, at.bit);
            instructions += ConstantFieldMnemonic(field, i) + " CONST(" + std::to_string(field.n) + ") #: "
                            + (std::string_view(at.words) == "DW DD" ? "DW 0x5 \\\n    #: " : "") + encoding;
        }
    return instructions;
}

// A constant operand behind five words takes a name defined later, or
// imported from another module, as the name defined before: its field
// gets the value a known one gets, wherever the chip description places
// it. CONST(26) and CONST(27) have no patch: there the statement says the
// name must be defined before it. The issue's P108: six CONST(1) in C1,
// six C1 in C2 (the first kept), X in operand 1 (the first word) and in
// operand 37 (the second).
TEST_F(ProjectBuildTest, AConstantFieldTakesALaterOrImportedNameAsOneDefinedBefore)
{
    AddUserChip("C1 : CONST(1) , CONST(1) , CONST(1) , CONST(1) , CONST(1) , CONST(1) #: 0x0 $1,0 $2,1 $3,2 $4,3 "
                "$5,4 $6,5\nC2 : C1 , C1 , C1 , C1 , C1 , C1 #: 0x0 $1,0\n",
                ConstantFieldInstructions());
    const std::string nops = Lines(" NOP\n", 5);
    struct Form {
        std::string what;
        std::string statement;
        const char* value;
        bool patched = true;
    };
    std::vector<Form> forms = {{"P108 operand 1", P108(1, "X", "1"), "1"}, {"P108 operand 37", P108(37, "X", "1"), "1"}};
    for (const ConstantField& field : kConstantFields)
        for (size_t i = 0; i < field.places.size(); ++i) {
            const std::string mnemonic = ConstantFieldMnemonic(field, i);
            forms.push_back({mnemonic, " " + mnemonic + " X\n", field.value, field.n != 26 && field.n != 27});
        }
    const std::string mustComeFirst = ": \"X\" must be defined before this statement: its operand takes no value that "
                                      "comes later, from a later definition or from the link.";
    std::vector<LinkRow> rows;
    std::vector<std::string> whats; // of the rows, kept for them
    whats.reserve(forms.size());
    for (const Form& form : forms) {
        SCOPED_TRACE(form.what);
        const std::string definition = std::string("X EQU ") + form.value + "\n";
        const std::string code = "Start:\n" + nops + form.statement + " JMP Start\n";
        const auto [beforeLog, before] = Joined(kUserChipHead, {definition + code});
        ASSERT_FALSE(before.empty()) << beforeLog;
        const auto [laterLog, later] = Joined(kUserChipHead, {code + definition});
        if (form.patched)
            EXPECT_EQ(testsupport::FirstDifference(later, before), std::string::npos) << laterLog;
        else
            EXPECT_NE(laterLog.find(sources.Path().string() + "/whole.asm(10)" + mustComeFirst), std::string::npos)
                << laterLog;
        whats.push_back("X imported into " + form.what);
        rows.push_back({whats.back().c_str(), {" Extern WORD X\n" + code, " PUBLIC X\n" + definition},
                        form.patched ? "" : "{a.asm}(11)" + mustComeFirst, kUserChipHead});
    }
    BuildRows(rows);
}

// A field that a user's chip places past the bits the image keeps of its
// words (bits 0-13 of a word: of a DW bits 0-13, of a DD bits 0-23), with
// every other bit of its words set: past bit 25 of a DD (KS, and KT wholly
// there), past bit 23 (QG), across a DD's words up to bit 24 (KA), in a DD
// behind a word (KB), and at bits 14 and 15 of a DW (KW, K12). A value
// whose bits the field keeps writes them; one with a bit beyond is A0055,
// whether it is known at the statement, defined later or imported from a
// later or an earlier module, in either setting.
struct KeptField {
    const char* name;
    const char* words; // "DW", "DD", or "DW DD" with the field in the DD
    int n;
    int bit;
    std::vector<const char*> fits;
    std::vector<const char*> lost;
};
const KeptField kKeptFields[] = {
    {"KS", "DD", 16, 11, {"0x1FFF"}, {"0x2000", "0x8001", "-1"}},
    {"QG", "DD", 4, 22, {"3"}, {"4", "8", "-1"}},
    {"KT", "DD", 2, 28, {"0"}, {"1", "-2"}},
    {"KA", "DD", 16, 9, {"0x7FFF"}, {"0x8000"}},
    {"KB", "DW DD", 8, 20, {"0xF"}, {"0x10"}},
    {"KW", "DW", 2, 14, {"0"}, {"1"}},
    {"K12", "DW", 12, 4, {"0x3FF"}, {"0x400"}},
};

// The encoding's value with every bit but the field's set.
uint32_t OtherBits(const KeptField& field)
{
    const uint32_t all = std::string_view(field.words) == "DW" ? 0xFFFF : 0x3FFFFFFF;
    return all & ~uint32_t(((uint64_t(1) << field.n) - 1) << field.bit);
}

std::string KeptFieldInstructions()
{
    std::string instructions;
    for (const KeptField& field : kKeptFields) {
        const bool dw = std::string_view(field.words) == "DW";
        char encoding[64];
        std::snprintf(encoding, sizeof encoding, "%s 0x%X $1,%d\n", dw ? "DW" : "DD", OtherBits(field), field.bit);
        instructions += std::string(field.name) + " CONST(" + std::to_string(field.n) + ") #: "
                        + (std::string_view(field.words) == "DW DD" ? "DW 0x5 \\\n    #: " : "") + encoding;
    }
    return instructions;
}

// The words the image keeps of the field's statement with `value` (a
// non-negative number that fits the field), from the .BIN's 14-bit words.
std::vector<uint16_t> KeptWords(const KeptField& field, uint32_t value)
{
    const uint32_t encoding = OtherBits(field) | value << field.bit;
    std::vector<uint16_t> words;
    if (std::string_view(field.words) == "DW DD")
        words.push_back(0x5);
    if (std::string_view(field.words) == "DW") {
        words.push_back(encoding & 0x3FFF);
    } else {
        words.push_back((encoding >> 10) & 0x3FFF);
        words.push_back(encoding & 0x3FF);
    }
    return words;
}
std::vector<uint16_t> ImageWords(const std::string& image, size_t count)
{
    std::vector<uint16_t> words;
    for (size_t i = 0; i < count && 2 * i + 1 < image.size(); ++i) {
        const unsigned packed = uint8_t(image[2 * i]) | unsigned(uint8_t(image[2 * i + 1])) << 8;
        words.push_back(static_cast<uint16_t>(((packed >> 8) & 0x7F) | (packed & 0x7F) << 7));
    }
    return words;
}

TEST_F(ProjectBuildTest, AValueWhoseBitsTheImageWouldNotKeepIsRefusedKnownLaterOrImported)
{
    AddUserChip("", KeptFieldInstructions() + "KL CONST(4) #: DD 0x0 $1,2\n");
    const std::string overRange = "error A0055: error - the value is over range.";
    std::vector<LinkRow> rows;
    std::vector<std::string> whats; // of the rows, kept for them
    whats.reserve(64);
    for (const KeptField& field : kKeptFields) {
        for (const bool fits : {true, false}) {
            for (const char* value : fits ? field.fits : field.lost) {
                const std::string what = std::string(field.name) + " X, X EQU " + value;
                SCOPED_TRACE(what);
                const std::string definition = std::string("X EQU ") + value + "\n";
                const std::string code = "Start:\n " + std::string(field.name) + " X\n JMP Start\n";
                const auto [beforeLog, before] = Joined(kUserChipHead, {definition + code});
                const auto [laterLog, later] = Joined(kUserChipHead, {code + definition});
                if (fits) {
                    const std::vector<uint16_t> kept = KeptWords(field, std::stoul(value, nullptr, 0));
                    EXPECT_EQ(ImageWords(before, kept.size()), kept) << beforeLog;
                    EXPECT_EQ(testsupport::FirstDifference(later, before), std::string::npos) << laterLog;
                } else {
                    EXPECT_NE(beforeLog.find("whole.asm(6): " + overRange), std::string::npos) << beforeLog;
                    EXPECT_NE(laterLog.find("whole.asm(5): " + overRange), std::string::npos) << laterLog;
                    EXPECT_TRUE(later.empty());
                }
                const std::string error = fits ? "" : overRange;
                whats.push_back(what + " in a later module");
                rows.push_back({whats.back().c_str(), {" Extern WORD X\n" + code, " PUBLIC X\n" + definition},
                                error, kUserChipHead});
                whats.push_back(what + " in an earlier module");
                rows.push_back({whats.back().c_str(), {" PUBLIC X\n" + definition, " Extern WORD X\n" + code},
                                error, kUserChipHead});
            }
        }
    }
    BuildRows(rows);

    // A constant operand makes its name a data symbol, which JMP refuses,
    // whether the name stands before the statement or comes later, in
    // whichever word the field stands: the first (QG), the second of a DD
    // (KL), one behind a word (KB).
    for (const char* name : {"QG", "KL", "KB"}) {
        SCOPED_TRACE(name);
        const std::string statement = "Start:\n " + std::string(name) + " X\n";
        for (const std::string& source : {"X EQU 1\n" + statement + " JMP X\n", statement + "X EQU 1\n JMP X\n"})
            EXPECT_NE(Joined(kUserChipHead, {source}).first.find("whole.asm(7): error A0119"), std::string::npos)
                << source;
    }
}

} // namespace
} // namespace shell::testing
