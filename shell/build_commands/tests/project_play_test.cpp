// Voices played from the modules of a project: the link places every voice
// of the project and patches each module's PLAY operands there, so the
// project writes the image of the joined source in both settings, whichever
// module plays; and the segment check judges the image the link writes.
#include "voice_fixture.h"

#include "assembler/module_files.h"
#include "testsupport/first_difference.h"

namespace shell::testing {
namespace {

// A module body of the TQ40K sample chip and the voices it plays.
struct Body {
    std::string text;
    std::vector<std::string> voices = {};
};

// The demo's code: 31 words that play HELLO.WAV.
Body Demo()
{
    std::ifstream in(fs::path(testsupport::kSourceDir) / "samples" / "demo" / "demo.asm", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    text = text.substr(text.find("PROGRAM\n") + 8);
    text.replace(text.find("..\\lu\\HELLO.WAV"), 15, "HELLO.WAV");
    return {text, {"HELLO.WAV"}};
}

// The demo behind 24 words more: its words 32 to 47 are code.
Body LongDemo()
{
    Body demo = Demo();
    std::string pad = "Pad:\r\n";
    for (int i = 0; i < 24; ++i)
        pad += "        NOP\r\n";
    demo.text = pad + demo.text;
    return demo;
}

// Three words of code that play nothing.
Body Quiet(const std::string& label)
{
    return {label + ":\r\n        PAGE3\r\n        JMP     " + label + "\r\n"};
}

Body Player(const std::string& label, const std::vector<std::string>& voices)
{
    std::string text = label + ":\r\n";
    for (const std::string& voice : voices)
        text += "        PLAY    " + voice + "\r\n";
    return {text + "        JMP     " + label + "\r\n", voices};
}

// The head of a source that lists `voices`.
std::string Head(const std::vector<std::string>& voices)
{
    std::string head = "TQ40K12S\r\n";
    for (const std::string& voice : voices)
        head += voice + "\r\n";
    return head + "PROGRAM\r\n";
}

// A wave of the samples of `wave` played `times` over.
std::string Repeated(const std::string& wave, int times)
{
    constexpr size_t kHeader = 44; // up to the samples of a plain PCM wave
    const std::string samples = wave.substr(kHeader);
    std::string repeated = wave.substr(0, kHeader);
    for (int i = 0; i < times; ++i)
        repeated += samples;
    const auto setSize = [&repeated](size_t at, size_t size) {
        for (int i = 0; i < 4; ++i)
            repeated[at + i] = static_cast<char>(size >> (8 * i));
    };
    setSize(4, repeated.size() - 8);
    setSize(40, repeated.size() - kHeader);
    return repeated;
}

class ProjectPlayTest : public VoiceRoadTest {
protected:
    ProjectPlayTest()
    {
        for (const char* name : {"HELLO.WAV", "BEEP.WAV"})
            fs::copy_file(fs::path(testsupport::kSourceDir) / "samples" / "lu" / name, sources / name);
        // With HELLO.WAV behind it, LONG.WAV leaves 2,032 words of the
        // ROM: too few for the speech-test image and HELLO.WAV once more.
        sources.Write("LONG.WAV", Repeated(ReadFile(sources / "HELLO.WAV"), 21));
    }
};

constexpr const char* kSegmentError =
    "There are some segment data error, please modify it according to FILE_FORMAT_ERROR.LOG file.";
constexpr const char* kWaveWarning = "There are some warning massages for wave encoding";

// How often `text` stands in `log`.
size_t Occurrences(const std::string& log, const std::string& text)
{
    size_t count = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
        ++count;
    return count;
}

// The counts of the summary line that ends the log of `path`.
std::string Counts(const std::string& log, const std::string& path)
{
    const size_t at = log.rfind(path + " - ");
    return at == std::string::npos ? std::string() : log.substr(at + path.size(), log.find('\n', at) - at - path.size());
}

TEST_F(ProjectPlayTest, AProjectWritesTheImageOfTheJoinedSourceWhicheverModulePlays)
{
    const struct {
        const char* what;
        std::vector<Body> modules;
    } rows[] = {
        {"PLAY in the first module", {Demo(), Quiet("Wait")}},
        {"PLAY in the second module", {Quiet("Wait"), Demo()}},
        {"PLAY in a second module of 55 words", {Quiet("Wait"), LongDemo()}},
        {"PLAY in both, two voices", {Demo(), Player("Chime", {"BEEP.WAV"})}},
        {"PLAY in both, one voice", {Player("Again", {"HELLO.WAV"}), Demo()}},
        {"PLAY in the second of three", {Quiet("Wait"), Demo(), Quiet("Idle")}},
        // BEEP.WAV gives the wave encoder's warning: counted and shown once.
        {"PLAY BEEP.WAV in the second module", {Quiet("Wait"), Player("Chime", {"BEEP.WAV"})}},
        {"PLAY BEEP.WAV in both", {Player("Chime", {"BEEP.WAV"}), Player("Ring", {"BEEP.WAV"})}},
        // Each absolute module is assembled where the one before it ended,
        // not where its voices did.
        {"PLAY near ROM SIZE in both, one voice",
         {Player("Chime", {"LONG.WAV", "HELLO.WAV"}), Player("Again", {"HELLO.WAV"})}},
    };
    for (const int optimization : {0, 1}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.what) + (optimization ? ", optimized" : ", absolute"));
            std::vector<std::string> voices;
            std::string joinedBodies;
            std::vector<std::string> modules;
            for (const Body& body : row.modules) {
                for (const std::string& voice : body.voices)
                    if (std::find(voices.begin(), voices.end(), voice) == voices.end())
                        voices.push_back(voice);
                joinedBodies += body.text;
                modules.push_back(Head(body.voices) + body.text);
            }
            const auto [joinedLog, image] = Joined(Head(voices), {joinedBodies});
            ASSERT_TRUE(commands.flags.buildOk) << joinedLog;
            EXPECT_EQ(joinedLog.find(kSegmentError), std::string::npos) << joinedLog;
            ASSERT_FALSE(image.empty());

            fs::remove_all(sources / "OBJ");
            fs::remove(sources / "p.BIN");
            Project(modules);
            commands.optimization = optimization;
            const std::string log = LogOf(ID_BUILD);
            EXPECT_TRUE(commands.flags.buildOk) << log;
            EXPECT_EQ(testsupport::FirstDifference(ReadFile(sources / "p.BIN"), image), std::string::npos) << log;
            EXPECT_EQ(log.find(kSegmentError), std::string::npos) << log;
            // The project counts and shows the warnings the joined source does.
            EXPECT_EQ(Occurrences(log, kWaveWarning), Occurrences(joinedLog, kWaveWarning)) << log;
            const std::string counts = Counts(joinedLog, (sources / "whole.asm").string());
            EXPECT_EQ(counts.rfind(" - 0 error(s), ", 0), 0u) << joinedLog;
            EXPECT_EQ(Counts(log, (sources / "p.PRJ").string()), counts) << log;
        }
    }
}

// The line of a build report that counts its voices.
std::string VoiceSections(const std::string& report)
{
    const size_t at = report.find("Number of Voice Sections:");
    return at == std::string::npos ? std::string() : report.substr(at, report.find('\n', at) - at);
}

// One voice that two modules name each from its own folder, as HELLO.WAV
// and as .\HELLO.WAV, or as ..\HELLO.WAV from a subfolder: the link places
// it once, as the joined source that names it HELLO.WAV does.
TEST_F(ProjectPlayTest, OneVoiceUnderTwoNamesIsPlacedOnce)
{
    const struct {
        const char* module;
        const char* voice;
    } rows[] = {
        {"b.asm", ".\\HELLO.WAV"},
        {"sub/b.asm", "..\\HELLO.WAV"},
    };
    const Body first = Demo();
    const auto [joinedLog, image] = Joined(Head({"HELLO.WAV"}), {first.text, Player("Again", {"HELLO.WAV"}).text});
    ASSERT_FALSE(image.empty()) << joinedLog;
    const std::string sections = VoiceSections(ReadFile(sources / "whole.RPT"));
    ASSERT_EQ(sections.rfind("Number of Voice Sections: 1", 0), 0u) << sections;
    for (const int optimization : {0, 1}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.voice) + (optimization ? ", optimized" : ", absolute"));
            for (const char* folder : {"OBJ", "sub/OBJ"})
                fs::remove_all(sources / folder);
            fs::remove(sources / "p.BIN");
            NamedProject({{"a.asm", Head({"HELLO.WAV"}) + first.text},
                          {row.module, Head({row.voice}) + Player("Again", {row.voice}).text}});
            commands.optimization = optimization;
            const std::string log = LogOf(ID_BUILD);
            EXPECT_TRUE(commands.flags.buildOk) << log;
            EXPECT_EQ(testsupport::FirstDifference(ReadFile(sources / "p.BIN"), image), std::string::npos) << log;
            EXPECT_EQ(VoiceSections(ReadFile(sources / "p.RPT")), sections);
        }
    }
}

// A voice that the link places past ROM SIZE fails at the line of the
// module that lists it, in both settings, as in the joined source.
TEST_F(ProjectPlayTest, AVoicePastRomSizeFailsAtTheLineThatListsIt)
{
    // The second module's 64,000 data words leave room for the speech-test
    // image in the ROM's 65,536 words, not for the voice's 2,896 behind it.
    std::string data;
    for (int i = 0; i < 8000; ++i)
        data += "        DW      0, 0, 0, 0, 0, 0, 0, 0\r\n";
    const Body player = Player("Chime", {"HELLO.WAV"});
    const std::string error = "(2): error A0063: error - the summation of audio data and progaram exceeds limited ROM SIZE.";
    const auto [joinedLog, image] = Joined(Head({"HELLO.WAV"}), {player.text, data});
    ASSERT_NE(joinedLog.find((sources / "whole.asm").string() + error + "\n"), std::string::npos) << joinedLog;
    for (const int optimization : {0, 1}) {
        SCOPED_TRACE(optimization ? "optimized" : "absolute");
        fs::remove_all(sources / "OBJ");
        Project({Head({"HELLO.WAV"}) + player.text, Head({}) + data});
        commands.optimization = optimization;
        const std::string log = LogOf(ID_BUILD);
        EXPECT_FALSE(commands.flags.buildOk) << log;
        EXPECT_NE(log.find((sources / "a.asm").string() + error + "\n"), std::string::npos) << log;
        EXPECT_FALSE(fs::exists(sources / "p.BIN"));
    }
}

// An absolute module begins where the words of the module before it end,
// not its voices, which the link places: the sizes of a module that fails
// are those of the joined source.
TEST_F(ProjectPlayTest, AModuleThatFailsCountsTheWordsOfTheJoinedSource)
{
    const Body player = Demo();
    const std::string broken = "Broken:\r\n        NOP\r\n        JUNK\r\n";
    const auto [joinedLog, image] = Joined(Head(player.voices), {player.text, broken});
    ASSERT_TRUE(image.empty()) << joinedLog;
    fs::remove_all(sources / "OBJ");
    Project({Head(player.voices) + player.text, Head({}) + broken});
    commands.optimization = 0;
    const std::string log = LogOf(ID_BUILD);
    EXPECT_FALSE(commands.flags.buildOk) << log;
    EXPECT_EQ(SizeLines(log), SizeLines(joinedLog)) << log;
}

// A data word with a segment field among the code words: the project says
// so once, for the image the link writes, as a note that fails nothing and
// keeps its log.
TEST_F(ProjectPlayTest, TheSegmentNoteOfAProjectComesOnceFromTheLinkAndCountsNoError)
{
    for (const int optimization : {0, 1}) {
        SCOPED_TRACE(optimization ? "optimized" : "absolute");
        fs::remove_all(sources / "OBJ");
        fs::remove(sources / "FILE_FORMAT_ERROR.log");
        Project({Head({}) + Quiet("Wait").text, Head({}) + "Table:\r\n        DW      0x3C00\r\n"});
        commands.optimization = optimization;
        const std::string log = LogOf(ID_BUILD);
        EXPECT_TRUE(commands.flags.buildOk) << log;
        const size_t note = log.find(kSegmentError);
        ASSERT_NE(note, std::string::npos) << log;
        EXPECT_EQ(log.find(kSegmentError, note + 1), std::string::npos) << log;
        EXPECT_GT(note, log.find("Link ...")) << log;
        EXPECT_NE(log.find((sources / "p.PRJ").string() + " - 0 error(s), 0 warning(s)"), std::string::npos) << log;
        EXPECT_TRUE(fs::exists(sources / "FILE_FORMAT_ERROR.log"));
    }
}

// A module file that the program wrote before play references travelled in
// it (format version 8, no tag 23) is never linked: the project build sees
// it as out of date and assembles its module again.
TEST_F(ProjectPlayTest, AModuleFileOfTheEarlierLayoutIsBuiltAgain)
{
    const std::vector<Body> bodies = {Quiet("Wait"), Demo()};
    const auto [joinedLog, image] = Joined(Head({"HELLO.WAV"}), {bodies[0].text, bodies[1].text});
    ASSERT_FALSE(image.empty()) << joinedLog;
    for (const int optimization : {0, 1}) {
        SCOPED_TRACE(optimization ? "optimized" : "absolute");
        fs::remove_all(sources / "OBJ");
        Project({Head({}) + bodies[0].text, Head({"HELLO.WAV"}) + bodies[1].text});
        commands.optimization = optimization;
        ASSERT_TRUE(commands.OnCommand(ID_BUILD) && commands.flags.buildOk);

        // One play reference, of the module's first resource.
        const std::string playSection("\0\0\0\x17\x01\0\0\0\0\0\0\0", 12);
        std::string module = ReadFile(Lib("b.LIB"));
        const size_t at = module.find(playSection);
        ASSERT_NE(at, std::string::npos);
        module.erase(at, playSection.size() + 16 + 8);
        module[0] = 8;
        std::ofstream(Lib("b.LIB"), std::ios::binary | std::ios::trunc) << module;

        const std::string log = LogOf(ID_BUILD);
        EXPECT_TRUE(commands.flags.buildOk) << log;
        EXPECT_EQ(ReadFile(Lib("b.LIB"))[0], static_cast<char>(assembler::kModuleFormatVersion));
        EXPECT_EQ(testsupport::FirstDifference(ReadFile(sources / "p.BIN"), image), std::string::npos) << log;
    }
}

} // namespace
} // namespace shell::testing
