// Find in Files without threads: the folders searched, the patterns, the
// pane lines, the limit, a stop, and trees with a FIFO and a link loop.
#include "editor/find_in_files.h"

#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <set>

namespace editor {
namespace {

namespace fs = std::filesystem;

// Keeps the pane lines in the order they arrive and, apart from them, the set of (path, line)
// places. The list checks exact text and order; the set is for comparisons where neither matters.
// Two hits at one place would leave two lines but one place.
struct Recorder : FindInFilesOutput {
    std::vector<std::string> lines;
    std::set<std::pair<std::string, int>> places;
    void Hit(std::string_view path, int line, std::string_view paneLine) override
    {
        lines.emplace_back(paneLine);
        places.emplace(path, line);
    }
};

// Runs a request with a stop flag that nobody sets, so the walk ends by itself or at the hit
// limit. A test of stopping has to call RunFindInFiles with its own flag.
FindInFilesResult Search(const FindInFilesRequest& request, Recorder& output)
{
    std::atomic<bool> stop{false};
    return RunFindInFiles(request, stop, output);
}

TEST(FindInFilesTest, SearchesTheTypesInTheFolderTreeAndCountsTheHits)
{
    platform::TemporaryFolder folder;
    const std::string m = folder.Path().string();
    folder.Write("a.asm", "x\r\n\r\n  call\t foo\r\n");
    folder.Write("A.TXT", "foo\r\n");
    fs::create_directory(folder.Path() / "sub");
    folder.Write("sub/b.inc", "foo\nbar\rbaz\nfoo");
    folder.Write("sub/c.SCR", "foo\r\n"); // not a listed type

    // The additional folder lies inside the main one, which is searched with its subfolders; b.inc
    // must still give its two hits once, not twice.
    FindInFilesRequest request{"foo", "foo", {}, true, m, {m + "/sub"}, "*.asm;*.inc"};
    Recorder output;
    const FindInFilesResult result = Search(request, output);
    EXPECT_EQ(output.lines, (std::vector<std::string>{m + "/a.asm(3):  call foo", m + "/sub/b.inc(1): foo",
                                                      m + "/sub/b.inc(4): foo"}));
    EXPECT_EQ(result.hits, 3);
    EXPECT_EQ(ClosingLine(result, "foo"), "3 occurrence(s) have been found.");
    EXPECT_EQ(SearchingLine("foo"), "Searching for 'foo' ...");
    EXPECT_EQ(ClosingLine({}, "zzz"), "Cannot find the string 'zzz'.");
    // A canceled run says so even though it has two hits to report.
    EXPECT_EQ(ClosingLine({2, true}, "zzz"), "Canceled");

    // With the subfolders and the additional folder gone, b.inc drops out, while the wider pattern
    // brings in A.TXT: one hit there and one in a.asm.
    request.subfolders = false;
    request.additional.clear();
    request.fileTypes = "*.*;*.asm";
    Recorder flat;
    EXPECT_EQ(Search(request, flat).hits, 2) << "a.asm once although two patterns take it";
}

TEST(FindInFilesTest, PatternsMatchAsTheFileFinderDoes)
{
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // Case is ignored, *.* also takes a name without a dot, a pattern has to cover the whole name
    // (a.asm.bak fails *.asm), and ? stands for exactly one character.
    for (const Case& c : std::vector<Case>{{"A.ASM", "*.asm", true},
                                           {"Makefile", "*.*", true},
                                           {"a.asm.bak", "*.asm", false},
                                           {"b.inc", "?.INC", true},
                                           {"ab.inc", "?.inc", false},
                                           {"x.h", "*.asm", false}})
        EXPECT_EQ(MatchesFilePattern(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
}

TEST(FindInFilesTest, EachFolderIsSearchedOnce)
{
    struct Case {
        bool subfolders;
        std::string main;
        std::vector<std::string> additional;
        std::vector<std::string> searched;
    };
    // Folders are compared without case. Of /X and /x the later spelling stays, but the main
    // folder's /m wins over /M. With subfolders on, a folder below another one is dropped, even
    // the main folder when an additional one contains it. /mx is not below /m: a shared prefix
    // counts only up to a separator. Backslashes become slashes and the trailing one goes.
    const std::vector<Case> cases{
        {false, "/m", {"/X", "/M", "/x"}, {"/m", "/x"}},
        {true, "/m", {"/m/sub", "/n"}, {"/m", "/n"}},
        {true, "/m/sub", {"/M"}, {"/M"}},
        {true, "/m", {"/n", "/N/deep", "/n"}, {"/m", "/n"}},
        {true, "/m", {"/mx"}, {"/m", "/mx"}},
        {false, "C:\\m\\", {}, {"C:/m"}},
    };
    for (const Case& c : cases) {
        FindInFilesRequest request{"x", "x", {}, c.subfolders, c.main, c.additional, "*.*"};
        EXPECT_EQ(SearchFolders(request), c.searched) << c.main;
    }
}

TEST(FindInFilesTest, TheLimitAndAStopEndTheWalk)
{
    platform::TemporaryFolder folder;
    std::string many;
    // 300 matching lines in one file, more than the limit, so the walk has to end inside a file
    // and not just between files.
    for (int i = 0; i < 300; ++i)
        many += "hit\n";
    folder.Write("many.asm", many);
    FindInFilesRequest request{"hit", "hit", {}, false, folder.Path().string(), {}, "*.asm"};
    Recorder output;
    EXPECT_EQ(Search(request, output).hits, kFindInFilesHitLimit);
    EXPECT_EQ(output.lines.size(), 255u);

    // The flag is set before the run starts, so not one of the 300 matches may be reported.
    std::atomic<bool> stop{true};
    Recorder stopped;
    const FindInFilesResult result = RunFindInFiles(request, stop, stopped);
    EXPECT_TRUE(result.canceled);
    EXPECT_TRUE(stopped.lines.empty());
}

TEST(FindInFilesTest, AFifoAndALinkLoopDoNotStallTheWalk)
{
    platform::TemporaryFolder folder;
    folder.Write("a.asm", "foo\n");
    // Opening a FIFO for reading normally blocks until a writer comes, and here none does. A walk
    // that opened it would hang the test instead of failing it.
    ASSERT_EQ(mkfifo((folder.Path() / "pipe.asm").c_str(), 0600), 0);
    fs::create_directory(folder.Path() / "sub");
    // Following this link leads back to the root, where a.asm would be found again as
    // sub/loop/a.asm; the single expected hit rules that out.
    fs::create_directory_symlink(folder.Path(), folder.Path() / "sub" / "loop");
    // A link to itself never resolves to a file, so asking for its target gives an error that the
    // walk has to survive.
    fs::create_symlink(folder.Path() / "self.asm", folder.Path() / "self.asm");
    // The pattern takes any name, so the pipe and the links are not kept out by their names.
    FindInFilesRequest request{"foo", "foo", {}, true, folder.Path().string(), {}, "*.*"};
    Recorder output;
    EXPECT_EQ(Search(request, output).hits, 1);
}

// Folder names are the file system's UTF-8; each file is searched with the
// bytes of its own encoding, characters starting where that encoding says.
TEST(FindInFilesTest, Utf8FoldersAndFilesOfBothEncodings)
{
    platform::TemporaryFolder folder;
    const std::string root = folder.Path().string();
    // The literals are split because a hex escape takes in as many hex digits as follow: the f of
    // fung and the e after \x9F would otherwise become part of it.
    folder.Write("pr\xC3\xBC" "fung/a.asm", "; gr\xC3\xBC\xC3\x9F" "e\r\n\tmov a,#1 ; \xE4\xB8\xADmov\r\n");
    folder.Write("cp936/b.asm", "; \xD6\xD0mov\r\n");
    const std::string text = "\xD6\xD0mov"; // as code page 936
    const std::string utf8 = "\xE4\xB8\xADmov";
    // The same text in both encodings, code page 936 first, then UTF-8. Each of the two files
    // matches only through its own form.
    FindInFilesRequest request{text, utf8, {}, true, root, {}, "*.asm"};
    Recorder output;
    EXPECT_EQ(Search(request, output).hits, 2);
    // The pane lines carry the bytes of the file they come from, without conversion to a common
    // encoding.
    EXPECT_EQ(output.lines, (std::vector<std::string>{root + "/cp936/b.asm(1): ; \xD6\xD0mov",
                                                      root + "/pr\xC3\xBC" "fung/a.asm(2):  mov a,#1 ; " + utf8}));

    // After a UTF-8 character an ASCII text is still found.
    FindInFilesRequest ascii{"mov", "mov", {}, false, root + "/pr\xC3\xBC" "fung", {}, "*.asm"};
    Recorder asciiOutput;
    EXPECT_EQ(Search(ascii, asciiOutput).hits, 1);
    EXPECT_EQ(asciiOutput.places.size(), 1u);
}

TEST(FindInFilesTest, AGeneratedTreeGivesThePlacesThatGrepGives)
{
    platform::TemporaryFolder folder;
    // For a given file one line in 13 matches, which makes 3 or 4 of its 40 lines and 93 hits in
    // all 30 files. The other lines hold a lower-case needle, which must not count because the
    // request matches case, as grep does.
    for (int f = 0; f < 30; ++f) {
        std::string text;
        for (int line = 0; line < 40; ++line)
            text += (line * 7 + f) % 13 == 0 ? "\tCALL Needle_" + std::to_string(line) + "\r\n" : "\tNOP needle\n";
        folder.Write("d" + std::to_string(f % 3) + "/f" + std::to_string(f) + ".asm", text);
    }
    FindInFilesRequest request{"Needle", "Needle", {true, false, true}, true, folder.Path().string(), {}, "*.asm"};
    Recorder output;
    const FindInFilesResult result = Search(request, output);
    ASSERT_GT(result.hits, 50);
    // At the limit the walk would be cut short and could not be compared with grep's full list.
    ASSERT_LT(result.hits, kFindInFilesHitLimit);

    std::set<std::pair<std::string, int>> grep;
    const std::string command = "grep -rnF Needle '" + folder.Path().string() + "'";
    std::FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        const std::string line = buffer;
        // grep prints path:line:text. The split at the first two colons relies on a folder path
        // without a colon.
        const size_t first = line.find(':');
        const size_t second = line.find(':', first + 1);
        grep.emplace(line.substr(0, first), std::stoi(line.substr(first + 1, second - first - 1)));
    }
    pclose(pipe);
    // Compared as sets, since grep may visit the files in another order.
    EXPECT_EQ(output.places, grep);
}

} // namespace
} // namespace editor
