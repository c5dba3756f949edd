// Project builds: modules into OBJ/<name>.LIB, then the link.
#include "build_fixture.h"

#include "assembler/module_files.h"
#include "platform/no_case.h"
#include "testsupport/first_difference.h"

#include <sstream>

namespace shell::testing {
namespace {

constexpr const char* kDemoHead = ".NEW_SYNTAX\nCHIP DEMO16A\nProgram\n";

// A project whose modules name each other: each module is the head and one
// of the bodies, in LINK order. Without an error, the project's image is
// that of its joined source: the head and every body, without the bodies'
// EXTERN and PUBLIC lines. With one, the build fails with that text in its
// log ("{name}" standing for the path of that file of the source folder)
// and writes no image.
struct LinkRow {
    const char* what;
    std::vector<std::string> bodies;
    std::string error = {};
    std::string head = kDemoHead;
};

class ProjectBuildTest : public BuildRoadTest {
protected:
    void Project(const std::string& first, const std::string& second) { Project({first, second}); }
    // The project p.PRJ of the modules a.asm, b.asm, ... with these texts.
    void Project(const std::vector<std::string>& texts)
    {
        std::string items = "[LINK]\r\n";
        project.link.clear();
        for (size_t i = 0; i < texts.size(); ++i) {
            const std::string name = std::string(1, static_cast<char>('a' + i)) + ".asm";
            project.link.push_back(Source(name, texts[i]));
            items += "ITEM_" + std::to_string(i + 1) + "=" + name + "\r\n";
        }
        Source("p.PRJ", items);
        project.buildTarget = (sources / "p.PRJ").string();
        project.projectFolder = sources.Path().string() + "/";
        project.firstFile = project.link.front();
        project.projectOpen = true;
    }
    fs::path Lib(const char* name) const { return sources / "OBJ" / name; }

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
        std::string joined = row.head;
        std::vector<std::string> modules;
        for (const std::string& body : row.bodies) {
            modules.push_back(row.head + body);
            joined += WithoutLinkage(body);
        }
        std::string image;
        if (row.error.empty()) {
            project = ProjectLists{};
            hosts.focusedAsm = Source("joined.asm", joined);
            ::testing::internal::CaptureStdout();
            const bool built = commands.OnCommand(ID_ASSEMBLY) && commands.flags.buildOk;
            const std::string log = ::testing::internal::GetCapturedStdout();
            ASSERT_TRUE(built) << log;
            image = ReadFile(sources / "joined.BIN");
            ASSERT_FALSE(image.empty()) << log;
        }
        Project(modules);
        commands.optimization = optimization;
        ::testing::internal::CaptureStdout();
        const bool built = commands.OnCommand(ID_BUILD) && commands.flags.buildOk;
        const std::string log = ::testing::internal::GetCapturedStdout();
        if (row.error.empty()) {
            EXPECT_TRUE(built) << log;
            EXPECT_EQ(testsupport::FirstDifference(ReadFile(sources / "p.BIN"), image), std::string::npos) << log;
            return;
        }
        EXPECT_FALSE(built) << log;
        EXPECT_NE(log.find(Expanded(row.error)), std::string::npos) << log;
        EXPECT_FALSE(fs::exists(sources / "p.BIN"));
    }
};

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

TEST_F(ProjectBuildTest, FailingFirstModuleStopsOrGoesOnWithOptimization)
{
    for (int optimization : {0, 1}) {
        fs::remove_all(sources / "OBJ");
        Project(kBad, kGood);
        commands.optimization = optimization;
        EXPECT_FALSE(commands.BuildProjectModules(false, true, false));
        EXPECT_FALSE(fs::exists(Lib("a.LIB")));
        EXPECT_EQ(fs::exists(Lib("b.LIB")), optimization != 0) << optimization;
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
    const auto first = assembler::ReadObjHeader(state, Lib("a.LIB"));
    const auto second = assembler::ReadObjHeader(state, Lib("b.LIB"));
    ASSERT_TRUE(first && second && second->startCounters);
    EXPECT_NE(first->endCounters.programCounter, 0u);
    EXPECT_EQ(*second->startCounters, first->endCounters);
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
    };
    for (const int optimization : {0, 1}) {
        for (const LinkRow& row : rows) {
            SCOPED_TRACE(std::string(row.what) + (optimization ? ", optimized" : ", absolute"));
            BuildRow(row, optimization);
        }
    }
}

// A name no module defines fails at its reference; a name declared twice,
// or a code label used as another module's variable, is refused by name.
// None of them writes an image.
TEST_F(ProjectBuildTest, ModulesThatNameEachOtherWrongly)
{
    const LinkRow rows[] = {
        {"an external name no module defines",
         {" Extern Missing\nStart:\n MOV R0, #0\n JMP Missing\n", "Other:\n JMP Other\n"},
         "{a.asm}(7): error A0114: syntax error - unresolved external symbol  Missing."},
        {"an external name declared twice",
         {" Extern Beep\nStart:\n Extern BYTE Beep\n CALL Beep\n", " PUBLIC Beep\nBeep:\n RET\n"},
         "{a.asm}(6): error A0234: error - redefinition of LABEL extern name."},
        {"a code label used as another module's variable",
         {" PUBLIC Start\nStart:\n JMP Start\n", " Extern BYTE Start\nOther:\n MOV R0, #Start\n"},
         "error A0235: {OBJ/b.LIB} : the extern LABEL symbol 'Start' has other type ..."},
    };
    for (const int optimization : {0, 1}) {
        for (const LinkRow& row : rows) {
            SCOPED_TRACE(std::string(row.what) + (optimization ? ", optimized" : ", absolute"));
            BuildRow(row, optimization);
        }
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

} // namespace
} // namespace shell::testing
