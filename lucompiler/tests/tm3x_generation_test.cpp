/*
 * Checks the assembly text that the generator writes and the codes that its command pass prepares.
 * The first tests fill the compiler's lists by hand, run one writing pass into a string and
 * compare the header, the voice table or the paths. The later ones run the command pass over
 * hand-made paths and compare the codes and reported errors. Both rest on the command list: paths,
 * output states and repeat bodies name their commands by one-based first and last numbers. Key and
 * random limits must be set before the header is written, and an output must be given before each
 * writing pass.
 */
#include "commands/configure_equates.h"
#include "tm3x_test_support.h"

namespace lubrik::testing {
namespace {

// Catches what a writing pass puts out. Each helper gives the generator an output of its own that
// ends with the helper, so a further pass needs SetOutput again. Lines end in a plain \n here, not
// in the \r\n of a compiled file.
class Tm3xGenerationTest : public Tm3xTest {
protected:
    // The voices are added to those already listed; 40 is their script line.
    void AddVoices(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            compiler.GetVoiceFileList().emplace_back(name, 40).labelName = name;
    }
    std::string Header(Tm3xGenerator& generator)
    {
        StringOutput out;
        generator.SetOutput(out, "");
        generator.WriteAsmHeader();
        return out.Text();
    }
    // The key equates: what stands between the configuration and the random ranges.
    std::string KeyEquates(Tm3xGenerator& generator)
    {
        // The configuration text is written separately to learn where it ends in the header. The
        // cut therefore relies on the header holding that text word for word, and on Rand0Max
        // coming right after the key equates.
        StringOutput configure;
        EmitConfigureEquates(configure);
        const std::string header = Header(generator);
        const size_t from = header.find(configure.Text()) + configure.Text().size();
        return header.substr(from, header.find("Rand0Max") - from);
    }
    // Takes the pass as a member pointer, so that one helper serves both the voice table and the
    // paths.
    std::string Generated(void (Tm3xGenerator::*pass)(), Tm3xGenerator& generator)
    {
        StringOutput out;
        generator.SetOutput(out, "");
        (generator.*pass)();
        return out.Text();
    }
};

TEST_F(Tm3xGenerationTest, HeaderListsTheVoicesAndTheEquates)
{
    AddVoices({"A.WAV", "B.MLD", "C.WAV"});
    Tm3xGenerator& generator = Make(Tm37(), "TM37LU.ASM");
    generator.CheckKeys(1, 6);
    // The argument packs one maximum into each byte, RAND0 in the low one: 0x0703 gives 3 for
    // Rand0Max, #0011B, and 7 for Rand1Max, #0111B.
    generator.CheckRandom(0x0703);
    StringOutput configure;
    EmitConfigureEquates(configure);
    EXPECT_EQ(Header(generator), "DEV1\nQV0#XO.WAV\nQV1#XO.WAV\nSIL#XO.WAV\nA.WAV\nC.WAV\nB.MLD\nPROGRAM\n" +
                                     configure.Text() +
                                     "MRX\tEQU\t#1111B\nMRXB\tEQU\t#0000B\nKeyP2\tEQU\t#1111B\nKeyP3\tEQU\t#0011B\n"
                                     "Rand0Max\tEQU\t#0011B\nRand1Max\tEQU\t#0111B\n");

    // Sixteen characters cover the device line and the first voice, 5 and 11 with their line ends.
    // The four-pin template leaves out QV0, but only when its name is in upper case and the family
    // is the TM37 one.
    EXPECT_EQ(Header(Make(Tm37(), "TM35_4LU.ASM")).substr(0, 16), "DEV1\nSIL#XO.WAV\n");
    EXPECT_EQ(Header(Make(Tm37(), "tm35_4lu.asm")).substr(0, 16), "DEV1\nQV0#XO.WAV\n");
    EXPECT_EQ(Header(Make(Tm383(), "TM35_4LU.ASM")).substr(0, 16), "DEV1\nQV0#XO.WAV\n");

    // The two-channel families list the files in order and mark word-list files.
    const std::string tm380 = Header(Make(Tm380()));
    EXPECT_NE(tm380.find("SIL#XO.WAV\nA.WAV\nB.MLD\nC.WAV\nPROGRAM\n\\tIR"), 0u);
    EXPECT_NE(tm380.find("SIL#XO.WAV\nA.WAV\nB.MLD\nC.WAV\nPROGRAM\n"), std::string::npos);
    EXPECT_EQ(tm380.find("@@_LU_IO_@@"), std::string::npos);
    EXPECT_NE(tm380.find("Rand2Max\tEQU\t#0000B\n"), std::string::npos);
    // The new file joins the three already listed; its ending brings in the @@_LU_IO_@@ equate,
    // which the header before it had to lack.
    AddVoices({"X.eio"});
    EXPECT_NE(Header(Make(Tm383())).find("X.eio\nPROGRAM\n\n@@_LU_IO_@@\tEQU\t1\n"), std::string::npos);
}

// Direct keys fill the ports four at a time: 7 keys give KeyP2 #1111B and KeyP3 #0111B, and MRX
// stays all ones. Scanned keys, the rows with 0 direct keys, leave the port masks at zero and set
// one MRXB bit for each started group of four, with MRX as the complement: 5 keys make two groups,
// #0011B and #1100B, and 16 make four.
TEST_F(Tm3xGenerationTest, KeyEquatesByKeyType)
{
    struct Case {
        const GeneratorClass& family;
        const char* codeTemplate;
        int directKeys;
        int keyCount;
        std::string equates;
    } const cases[] = {
        {Tm37(), "TM37LU.ASM", 1, 4, "MRX\tEQU\t#1111B\nMRXB\tEQU\t#0000B\nKeyP2\tEQU\t#1111B\nKeyP3\tEQU\t#0000B\n"},
        {Tm37(), "TM37LU.ASM", 1, 0, "MRX\tEQU\t#1111B\nMRXB\tEQU\t#0000B\nKeyP2\tEQU\t#0000B\nKeyP3\tEQU\t#0000B\n"},
        // More keys than pins are cut to the pins.
        {Tm37(), "TM37LU.ASM", 1, 8, "MRX\tEQU\t#1111B\nMRXB\tEQU\t#0000B\nKeyP2\tEQU\t#1111B\nKeyP3\tEQU\t#0011B\n"},
        {Tm37(), "TM37LU.ASM", 0, 5, "MRXB\tEQU\t#0011B\nMRX\tEQU\t#1100B\nKeyP2\tEQU\t#0000B\nKeyP3\tEQU\t#0000B\n"},
        {Tm380(), "TM38_12X.ASM", 1, 12,
         "MRX\tEQU\t#1111B\nMRXB\tEQU\t#0000B\nKeyP1\tEQU\t#1111B\nKeyP2\tEQU\t#1111B\nKeyP3\tEQU\t#1111B\n"},
        {Tm380(), "TM38_12X.ASM", 0, 16,
         "MRXB\tEQU\t#1111B\nMRX\tEQU\t#0000B\nKeyP1\tEQU\t#0000B\nKeyP2\tEQU\t#0000B\nKeyP3\tEQU\t#0000B\n"},
        {Tm383(), "TM383LU.ASM", 1, 7, "MRX\tEQU\t#1111B\nMRXB\tEQU\t#0000B\nKeyP2\tEQU\t#1111B\nKeyP3\tEQU\t#0111B\n"},
    };
    for (const Case& c : cases) {
        Tm3xGenerator& generator = Make(c.family, c.codeTemplate);
        // The count must be set before the header is written, since the masks are built from it.
        generator.CheckKeys(c.directKeys, c.keyCount);
        EXPECT_EQ(KeyEquates(generator), c.equates) << c.family.className << " " << c.keyCount;
    }
}

TEST_F(Tm3xGenerationTest, MixedKeysScanFirstThenTheDirectPorts)
{
    CompileContext& context = Context();
    context.mixedKeyMode = 1;
    const std::string head = "@_key_type_@\tEQU\t#1\n";
    const std::tuple<int, int, std::string> cases[] = {
        {4, 3, head + "MRXB\tEQU\t#0001B\nMRX\tEQU\t#1110B\nKeyP2\tEQU\t#0111B\nKeyP3\tEQU\t#0000B\n"},
        // Past four direct keys the next port takes the rest.
        {6, 6, head + "MRXB\tEQU\t#0011B\nMRX\tEQU\t#1100B\nKeyP2\tEQU\t#1111B\nKeyP3\tEQU\t#0011B\n"},
        {5, 0, head + "MRXB\tEQU\t#0011B\nMRX\tEQU\t#1100B\nKeyP3\tEQU\t#0000B\n"},
    };
    for (const auto& [scan, direct, equates] : cases) {
        // CheckKeys is handed only the sum, so the split must already stand in the context. For 4
        // scanned and 3 direct keys the sum is 7: one group of four sets MRXB to #0001B, and the
        // three direct keys set KeyP2 to #0111B.
        context.mixedScanKeyCount = scan;
        context.mixedDirectKeyCount = direct;
        Tm3xGenerator& generator = Make(Tm383());
        generator.CheckKeys(2, scan + direct);
        EXPECT_EQ(KeyEquates(generator), equates) << scan << " " << direct;
    }
}

// The ending is compared in exact case: Song.MLD gets a melody entry with PLAY2 and the jump to
// @@MELODY_START, while Song.mld is written like a wave file.
TEST_F(Tm3xGenerationTest, VoiceTable)
{
    AddVoices({"Hi.wav", "Song.MLD", "Song.mld"});
    EXPECT_EQ(Generated(&Tm3xGenerator::EmitVoiceTable, Make(Tm383())),
              "@@_Hi.wav:\n\tPLAY1\tHi.wav\n\tJMP\t@@SCANKEY1\n"
              "@@_Song.MLD:\n\tPAGE1\n\tPLAY2\tSong.MLD\n\tJMP\t@@MELODY_START\n"
              "@@_Song.mld:\n\tPLAY1\tSong.mld\n\tJMP\t@@SCANKEY1\n");
    // The 24 characters are the label line, 11, and the play line, 13. The play command of this
    // family carries no channel number.
    EXPECT_EQ(Generated(&Tm3xGenerator::EmitVoiceTable, Make(Tm37())).substr(0, 24), "@@_Hi.wav:\n\tPLAY\tHi.wav\n");
    // The two-channel family plays its voices by name.
    Context().familyCode = 1;
    EXPECT_EQ(Generated(&Tm3xGenerator::EmitVoiceTable, Make(Tm380())), "");
    // The family code alone does not drop the table: with the same context the TM383 family still
    // writes it.
    EXPECT_NE(Generated(&Tm3xGenerator::EmitVoiceTable, Make(Tm383())), "");
}

TEST_F(Tm3xGenerationTest, PathsEndInTheScanUnlessTheyJump)
{
    // Three paths for three endings: p1 closes with END, p2 with a command that has no code, and
    // p3 with a jump. The first two must get exactly one jump to the scan, and p3 none, because
    // nothing after its own jump would be reached.
    CommandList& commands = compiler.GetCommandList();
    commands.emplace_back("M1=1", 2, 1, 5, Code(3, "M1@1@@"));
    commands.emplace_back("END", 3, 1, 4, Code(7));
    commands.emplace_back("V", 4, 1, 2, Code(9, "V.WAV"));
    commands.emplace_back("", 5, 1, 1, "");
    commands.emplace_back("p1", 6, 1, 3, Code(19, "p1"));
    PathList& paths = compiler.GetPathList();
    // The arguments after the name are the script line, the first and last command numbers,
    // counted from 1, and the flags; p1 thus holds M1=1 and END.
    paths[0] = CPath("p1", 1, 1, 2, 0);
    paths[1] = CPath("p2", 2, 3, 4, CPath::kBackground);
    paths[2] = CPath("p3", 3, 5, 5, CPath::kBackground);
    // p3 is a background path as well, but this trigger starts it, which keeps the ENTER_B lines
    // out of it in the last check.
    compiler.GetTriggerList().emplace_back("p3", 9, 0, 1);
    const std::string tail = "@@CHKBGROUND:\n\tJMP\t@@CHKBGROUND_BACK\n";
    const std::string p1 = "@@_p1:\n\tPAGE1\n\tMOV\tA\t#0001B\n\tMOV\tM1\tA\n\tJMP\t@@SCANKEY1\n";
    const std::string p3 = "@@_p3:\n\tJMP\t@@_p1\n";
    // A background path plays on the second channel; a command without
    // code still ends the path.
    EXPECT_EQ(Generated(&Tm3xGenerator::EmitPaths, Make(Tm37())),
              p1 + "@@_p2:\n\tCALL2\t@@CHK_VOC2\n\tCALL2\t@@SPEECH_START\n\tCALL2\t@@_V.WAV\n\tJMP\t@@SCANKEY1\n" + p3 +
                  tail);
    // The mark must be down again after the pass, even though the last path written is a
    // background one.
    EXPECT_EQ(Context().backgroundPathActive, 0);

    // The two-channel family lets a background path that no trigger starts
    // enter the background.
    Context().familyCode = 1;
    const std::string text = Generated(&Tm3xGenerator::EmitPaths, Make(Tm380()));
    EXPECT_NE(text.find("@@_p2:\n\tPAGE2\n\tMOV\tA #1100B\n\tOR\tA ENTER_B\n\tMOV\tENTER_B A\n"), std::string::npos);
    EXPECT_NE(text.find(p3), std::string::npos);
}

// A command met again stands for the text of its first writing in the same
// state only: a voice in plain paths, then in background paths, then in
// plain ones again; each still begins on the line after its path's label.
TEST_F(Tm3xGenerationTest, CommandsMetAgainKeepTheTextOfTheirState)
{
    CommandList& commands = compiler.GetCommandList();
    PathList& paths = compiler.GetPathList();
    // Only the paths made below may be written, or the text and the line numbers would shift.
    paths.clear();
    const std::string plain = "\tCALL1\t@@CHK_VOC1\n\tCALL1\t@@SPEECH_START\n\tCALL1\t@@_V.WAV\n";
    const std::string background = "\tCALL2\t@@CHK_VOC2\n\tCALL2\t@@SPEECH_START\n\tCALL2\t@@_V.WAV\n";
    std::string expected;
    for (int n = 1; n <= 9; ++n) {
        // Paths 4 to 6 are the background ones, so the state changes twice and each form is met
        // again after its first writing.
        const bool inBackground = n >= 4 && n <= 6;
        const std::string name = "q" + std::to_string(n);
        commands.emplace_back("V", n, 1, 2, Code(9, "V.WAV"));
        paths.emplace_back(name, n, n, n, inBackground ? CPath::kBackground : 0);
        expected += "@@_" + name + ":\n" + (inBackground ? background : plain) + "\tJMP\t@@SCANKEY1\n";
    }
    EXPECT_EQ(Generated(&Tm3xGenerator::EmitPaths, Make(Tm37())),
              expected + "@@CHKBGROUND:\n\tJMP\t@@CHKBGROUND_BACK\n");
    for (int n = 1; n <= 9; ++n)
        EXPECT_EQ(commands[n - 1].asmLine, 5 * n - 3) << n;
}

// An output state called again writes the text of its first writing where
// its commands' texts follow from their codes; a state holding a repeat,
// whose loop labels are new every time, is written anew by its handler.
// The path commands after either still begin on their own lines, and the
// states' commands keep the lines of their first writing.
TEST_F(Tm3xGenerationTest, OutputStateCallsMetAgainCopyOnlyTextsThatFollowFromTheirCodes)
{
    CommandList& commands = compiler.GetCommandList();
    commands.emplace_back("P2=5", 2, 1, 5, Code(20, "P2@5"));
    commands.emplace_back("", 0, 0, 0, Code(18, "B"));
    commands.emplace_back("3*[B]", 3, 1, 6, Bytes({26, 3, 0xFF, 1, 1}) + "3");
    // The body of the repeat: a generated path that covers command 2 alone, whose code writes the
    // label line @@_B:.
    compiler.GetGeneratedPathList().emplace_back("", 0, 2, 2, 0);
    std::vector<COutputState>& states = compiler.GetOutputStateList();
    states.clear();
    // S1 holds command 1, the port output, and S2 holds command 3, the repeat.
    states.emplace_back("S1", 2, 1, 1, 0, 0);
    states.emplace_back("S2", 3, 3, 3, 0, 0);
    PathList& paths = compiler.GetPathList();
    paths.clear();
    const std::string port = "\tPAGE1\n\tMOV\tP2_GO1\t#0101B\n\tMOV\tP2_GO2\t#0000B\n";
    std::string expected;
    for (int n = 1; n <= 4; ++n) {
        const int first = static_cast<int>(commands.size()) + 1;
        commands.emplace_back("S1", 10 + n, 1, 3, Code(31, "S1"));
        commands.emplace_back("S2", 10 + n, 4, 6, Code(31, "S2"));
        commands.emplace_back("S1", 10 + n, 7, 9, Code(31, "S1"));
        paths.emplace_back("q" + std::to_string(n), 10 + n, first, first + 2, 0);
        // Each path writes one repeat, the one in S2, so the loop labels count up by one per path,
        // starting from 0.
        const std::string label = std::to_string(n - 1);
        // The loop counter has four bits and counts upward: for 3 rounds it starts at 16-3=13,
        // #1101B, goes through 14 and 15, and the third INCA brings it to 0, where CAJE leaves the
        // loop.
        const std::string loop = "\tPAGE1\n\tMOV\tA\t#1101B\n\tMOV\tLOOP\tA\n@@LOOP_" + label + ":\n@@_B:\n" +
                                 "\tPAGE1\t\n\tMOV\tA\tLOOP\n\tINCA\n\tMOV\tLOOP\tA\n" + "\tCAJE\t#0000B\t@@EXIT_LOOP_" +
                                 label + "\n\tJMP\t@@LOOP_" + label + "\n@@EXIT_LOOP_" + label + ":\n";
        expected += "@@_q" + std::to_string(n) + ":\n" + port + loop + port + "\tJMP\t@@SCANKEY1\n";
    }
    EXPECT_EQ(Generated(&Tm3xGenerator::EmitPaths, Make(Tm37())),
              expected + "@@CHKBGROUND:\n\tJMP\t@@CHKBGROUND_BACK\n");
    // Each path: its label, 3 lines of S1, 12 of S2, 3 of S1 and the jump.
    for (int n = 1; n <= 4; ++n) {
        // Three commands stand in the list before those of the paths, so path n owns the indexes
        // 3n to 3n+2.
        const int label = 20 * (n - 1) + 1;
        EXPECT_EQ(commands[3 * n].asmLine, label + 1) << n;
        EXPECT_EQ(commands[3 * n + 1].asmLine, label + 4) << n;
        EXPECT_EQ(commands[3 * n + 2].asmLine, label + 16) << n;
    }
    EXPECT_EQ(commands[0].asmLine, 2);
    EXPECT_EQ(commands[1].asmLine, 9);
    EXPECT_EQ(commands[2].asmLine, 5);
}

// Runs the command pass over paths built by hand. Their commands start without code, so a code
// found afterwards was put there by the pass.
class Tm3xCommandPassTest : public Tm3xTest {
protected:
    // A path of these command texts, on lines 10, 11, ...
    void AddPath(const std::string& name, std::initializer_list<const char*> texts, int flags = 0)
    {
        CommandList& commands = compiler.GetCommandList();
        const int first = static_cast<int>(commands.size()) + 1;
        for (const char* text : texts)
            commands.emplace_back(text, 10 + static_cast<int>(commands.size()), 1, 1, "");
        compiler.GetPathList().emplace_back(name, 5, first, static_cast<int>(commands.size()), flags);
    }
    std::vector<ErrorEntry> Check(const GeneratorClass& family, const std::string& codeTemplate = "TM3XLU.ASM")
    {
        Tm3xGenerator& generator = Make(family, codeTemplate);
        // Make comes first because it chooses the model whose pin count is read here; a model with
        // fewer than four pins gets only as many keys as it has.
        generator.CheckKeys(1, std::min(Context().model.ioPinCount, 4));
        generator.CheckCommands();
        return Errors();
    }
    // Takes the one-based numbers that paths and states use.
    std::string_view CodeOf(size_t number) { return compiler.GetCommandList()[number - 1].code; }

    Tm3xCommandPassTest()
    {
        // The fixture's own paths and output states go, so that only names added by a test can be
        // found; its label L1 stays.
        compiler.GetPathList().clear();
        compiler.GetOutputStateList().clear();
    }
};

TEST_F(Tm3xCommandPassTest, GroupsOverLinesAreEncodedOnce)
{
    // The target list runs over commands 1 and 2. The first is left without code and the second
    // takes the code of the joined text. The path has four commands, so 5 and 6 are those the pass
    // adds for the body of the repeat.
    AddPath("INIT", {"M1:[INIT/", "X]", "X", "2*[M1=1/M2=2]"});
    EXPECT_EQ(Check(Tm37()), std::vector<ErrorEntry>{});
    EXPECT_EQ(CodeOf(1), "");
    EXPECT_EQ(CodeOf(2), Code(10, "M1@" + Bytes({2}) + "P1@P/@"));
    EXPECT_EQ(CodeOf(3), Code(19, "X"));
    EXPECT_EQ(CodeOf(4), Bytes({26, 3, 0xFF, 1, 2}) + "2");
    // The body of the repeat keeps its code.
    EXPECT_EQ(CodeOf(5), Code(3, "M1@1@@"));
    EXPECT_EQ(CodeOf(6), Code(3, "M2@2@@"));
}

// The group left open in INIT gives a single error, on its last command, and the pass still goes
// on to P. There each bad command is reported on its own line, a repeat count of 0 included.
TEST_F(Tm3xCommandPassTest, OpenGroupsAndUnknownCommands)
{
    AddPath("INIT", {"{A", "[B", "C"});
    AddPath("P", {"0*A.wav", "SLEEP", "M1=16"});
    EXPECT_EQ(Check(Tm37()), (std::vector<ErrorEntry>{
                                 {12, "error LU0061: syntax error - mismatched '{''}' pair."},
                                 {13, "error LU0141: invalid command \"0*A.wav\"."},
                                 {14, "error LU0141: invalid command \"SLEEP\"."},
                                 {15, "error LU0141: invalid command \"M1=16\"."},
                             }));
}

TEST_F(Tm3xCommandPassTest, LabelsOutputStatesAndPaths)
{
    AddPath("INIT", {"LOCATE_A", "2*[M1=1/LOCATE_B]"});
    AddPath("Bg", {"STOP", "STOP"}, CPath::kBackground);
    AddPath("Empty", {});
    AddPath("Again", {"LOCATE_A"});
    CommandList& commands = compiler.GetCommandList();
    // The paths above hold five commands, so these are numbers 6 to 8, the range given to OS. None
    // runs from 9 to 8 and is therefore empty.
    commands.emplace_back("M1=1", 20, 1, 1, "");
    commands.emplace_back("HELLO.WAV", 21, 1, 1, "");
    commands.emplace_back("HELLO.WAV", 22, 1, 1, "");
    compiler.GetOutputStateList().emplace_back("OS", 19, 6, 8, 0, 0);
    compiler.GetOutputStateList().emplace_back("None", 23, 9, 8, 0, 0);
    compiler.GetVoiceFileList().emplace_back("HELLO.WAV", 3).labelName = "HELLO.WAV";
    // The declared labels are reported first, then the output states, then the paths. A state's
    // error carries the state's line, and the two voices in OS, like the two stops in Bg, give one
    // error only.
    EXPECT_EQ(Check(Tm37()), (std::vector<ErrorEntry>{
                                 {14, "The label name A is re-declared."},
                                 {19, "error LU0065: syntax error - sound command is unsupported in "
                                      "[output_states] section."},
                                 {23, "error LU0064: syntax error - expected command in the label \"None\"."},
                                 {5, "It is not allowed to set any stop command."},
                                 {5, "error LU0123: syntax error - expected commands in the path \"Empty\"."},
                             }));
    EXPECT_EQ(compiler.GetLabelList().size(), 3u); // L1, A, B
}

TEST_F(Tm3xCommandPassTest, WithoutInit)
{
    AddPath("Main", {"END"});
    EXPECT_EQ(Check(Tm37()), (std::vector<ErrorEntry>{{0, "error LU0122: error - expected init label name."}}));
}

TEST_F(Tm3xCommandPassTest, WithoutInitTheTwoChannelFamilyAsksTheCompiler)
{
    AddPath("Main", {"END"});
    EXPECT_EQ(Check(Tm380()), (std::vector<ErrorEntry>{{0, "error LU0122: Undefined \"init:\" path."}}));
}

TEST_F(Tm3xCommandPassTest, SmallModelsHaveNoBackgroundPaths)
{
    AddPath("INIT", {"END"});
    AddPath("Bg", {"END"}, CPath::kBackground);
    // Under the default template an empty path is an error of its own; here the refused background
    // path must be the only one reported.
    AddPath("Empty", {});
    EXPECT_EQ(Check(Tm37(), "TM35_4LU.ASM"),
              (std::vector<ErrorEntry>{{5, "It is not allowed to use background path."}}));
}

// Only the ending in upper case counts as a melody, as in the voice table, so tune.mld passes
// without an error.
TEST_F(Tm3xCommandPassTest, TheTwoPinModelPlaysNoMelody)
{
    AddPath("INIT", {"END"});
    compiler.GetVoiceFileList().emplace_back("TUNE.MLD", 3).labelName = "TUNE.MLD";
    compiler.GetVoiceFileList().emplace_back("tune.mld", 4).labelName = "tune.mld";
    EXPECT_EQ(Check(Tm37(), "TM35_2LU.ASM"), (std::vector<ErrorEntry>{{3, "TM35004 not support TUNE.MLD file"}}));
}

} // namespace
} // namespace lubrik::testing
