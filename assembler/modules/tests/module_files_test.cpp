#include "module_fixture.h"

#include "../module_bytes.h"
#include "../module_symbols.h"
#include "../module_types.h"
#include "../../structures/tests/type_builders.h"

#include "assembler/procedures.h"

#include <array>

namespace assembler {
namespace {

class ModuleFilesTest : public ModuleFixture {
protected:
    // The bytes of a module with a section of each kind: code, a label, an
    // external name, a procedure, a carried list, a voice played, a type and
    // a typed variable.
    std::string ModuleOfEverySection();
    // A link of the first module, as a project build starts it.
    static void StartLink(Assembler& link)
    {
        ResetAsmCore(link.state);
        link.state.link = LinkState{};
        link.state.link.linkChipName = "DEMO16A";
        link.state.link.linkMode = true;
        link.state.link.firstModule = true;
        link.host.located.clear();
        link.state.log.messageCount = 0; // each read is a build of its own
    }
};
using Located = testing::RecordingHost::Located;

// Points the program folder elsewhere for one test.
struct ProgramFolderAt {
    explicit ProgramFolderAt(const std::filesystem::path& folder) : saved(platform::ProgramFolder())
    {
        platform::SetProgramFolder(folder);
    }
    ~ProgramFolderAt() { platform::SetProgramFolder(saved); }
    std::filesystem::path saved;
};

module_bytes::Writer ModuleStart(uint32_t version = kModuleFormatVersion, uint32_t mode = 0)
{
    module_bytes::Writer out;
    out.U32(version);
    out.U32(mode);
    return out;
}

// The order section of a module of an absolute build whose program counter
// ended at `end`: the first module's, or a later one's after its start
// counters.
void ModuleEndingAt(module_bytes::Writer& out, uint32_t end, bool first = false)
{
    out.Section(first ? kTagFirstModule : kTagLaterModule, 0);
    if (!first)
        for (int i = 0; i < 5; ++i)
            out.U32(0);
    for (uint32_t word : {end, end, 0u, 0u, 0u})
        out.U32(word);
}

// The bytes with the end section behind them, as the writer ends a module.
std::string Ended(module_bytes::Writer out)
{
    out.Section(kTagEnd, ModuleChecksum(out.Bytes()));
    return out.Bytes();
}

// The part of a symbol record that every list and label record shares:
// {scope, flags, kind}, value, definition, name and the ordinal of the
// definition.
void NameRecord(module_bytes::Writer& out, uint8_t kind, uint32_t value, std::string_view name)
{
    out.U16(0);
    out.U8(kSymbolReferenced);
    out.U8(kind);
    out.U32(value);
    out.U32(0);
    out.String(name);
    out.U32(0);
}

TEST_F(ModuleFilesTest, ARoundTripReproducesCodeRecordsAndPageWordsWithFilesTranslated)
{
    platform::TemporaryFolder programs;
    const std::filesystem::path program = programs / "program";
    programs.Write("program/INC/chip.inc", "");
    ProgramFolderAt at(program);

    Assembler module;
    const std::filesystem::path source = Source(module, "main");
    module.state.sourceFiles.Add((program / "INC/chip.inc").string());
    module.state.link.firstModule = true;
    module.Word(0x10, 0xAAAA, 3, 0, 0x0001);
    module.Word(0x11, 0xBBBB, 7, 1, kNoPageWord);
    module.Word(0x13, 0xCCCC, 9, 0, 0x0002);
    module.Word(0x40010, 0x1234, 0);
    module.state.link.scopeTable = {0, 1};
    SymbolRecord& proc = module.Label("SING", 0x10, 2, kKindProcedure);
    AddProcedure(module.state, proc, {{kByValue, 1, true, 5}, {kByReference, 2, false, 0}});
    SymbolRecord& chime = *CreateSymbol(module.state, "CHIME");
    chime.kind = kKindExternProcedure;
    chime.flags = kSymbolDeclaredOnly;
    chime.definition = PackSourcePosition(0, 6);
    AddProcedure(module.state, chime, {{kByValue, 3, false, 0}});
    module.state.procedures.procedures.back().firstCall = PackSourcePosition(1, 8);
    module.state.chip.resources.push_back({"HELLO.WAV", PackSourcePosition(1, 4), std::nullopt, 0});
    module.state.segments.simulationCommands.push_back({0x13, 4, "run.log"});
    module.state.segments.ranges[kCodeRanges].push_back({0x10, 4, 0});
    const std::filesystem::path path = Write(module, source);

    // Linked on "another machine": the program folder moved, the build has other files first.
    const std::filesystem::path moved = programs / "moved";
    std::filesystem::rename(program, moved);
    ProgramFolderAt elsewhere(moved);
    Assembler link;
    link.state.sourceFiles.Add("first.asm");
    link.state.link.projectFolder = folder.Path();
    link.state.link.scopeTable = {0, 0, 0};
    link.state.link.firstModule = true;
    ASSERT_TRUE(ReadObjectFile(link.state, path)) << ::testing::PrintToString(link.Texts());

    EXPECT_EQ(link.state.sourceFiles.Path(1), source.string());
    EXPECT_EQ(link.state.sourceFiles.Path(2), (moved / "INC/chip.inc").string());
    const SimulatorMemory& memory = *link.memory;
    const std::vector<uint16_t> words(memory.codeWords + 0x10, memory.codeWords + 0x14);
    EXPECT_EQ(words, (std::vector<uint16_t>{0xAAAA, 0xBBBB, 0, 0xCCCC}));
    EXPECT_EQ(memory.codeRecords[0x10], (CodeRecord{3, 1, kMarkStatementStart, 4}));
    EXPECT_EQ(memory.codeRecords[0x11], (CodeRecord{7, 2, kMarkStatementStart, 4}));
    EXPECT_TRUE(memory.codeRecords[0x12].IsEmpty());
    EXPECT_EQ(memory.pageWords[0x10], 0x0001);
    EXPECT_EQ(memory.pageWords[0x11], kNoPageWord);
    EXPECT_EQ(memory.codeWords[0x40010], 0x1234);
    EXPECT_TRUE((memory.usedBlocks[0x40000 >> 13] >> ((0x40000 >> 8) & 31)) & 1);
    EXPECT_EQ(link.state.link.linkEnd, 0x40011u); // where the module's program counter ended
    EXPECT_EQ(link.state.link.sizes.RomEnd(), 0x40011u);  // the module's ROM top, not the end of its last block
    EXPECT_EQ(link.state.link.scopeTable, (std::vector<uint8_t>{0, 0, 0, 3, 4}));

    SymbolRecord* sing = LookupSymbol(link.state, "SING");
    ASSERT_NE(sing, nullptr);
    const ProcedureRecord* record = FindProcedure(link.state, *sing);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->start, 0x10u);
    EXPECT_EQ(record->parameters,
              (std::vector<FormalParameter>{{kByValue, 1, true, 5}, {kByReference, 2, false, 0}}));
    // A declaration is kept for the link's checks, as no symbol.
    EXPECT_EQ(link.state.link.procedureDeclarations,
              (std::vector<ProcedureDeclaration>{
                  {"CHIME", {{kByValue, 3, false, 0}}, PackSourcePosition(1, 6), PackSourcePosition(2, 8)}}));
    EXPECT_EQ(LookupSymbol(link.state, "CHIME"), nullptr);
    ASSERT_EQ(link.state.chip.resources.size(), 1u);
    EXPECT_EQ(link.state.chip.resources[0].position, PackSourcePosition(2, 4));
    EXPECT_EQ(link.state.segments.simulationCommands, (std::vector<SimulationCommand>{{0x13, 4, "run.log"}}));
    EXPECT_EQ(link.state.segments.ranges[kCodeRanges], (std::vector<SegmentRange>{{0x10, 4, 0}}));
}

TEST_F(ModuleFilesTest, StoredPathsAreRelativeToTheirBaseOrMarkedAsInTheProgramFolder)
{
    const std::filesystem::path program = folder / "prog";
    ProgramFolderAt at(program);
    const std::filesystem::path project = folder / "proj";
    const std::string p = platform::ToForwardSlashes(project.string());
    const std::string g = platform::ToForwardSlashes(program.string());
    const struct {
        std::string path;
        std::string stored;
    } cases[] = {
        {p + "/src/a.asm", "src/a.asm"},
        {p + "\\src\\b.asm", "src/b.asm"},
        {g + "/INC/x.inc", "\x01INC/x.inc"},
        {"/elsewhere/c.asm", "/elsewhere/c.asm"},
        {p + "x/d.asm", p + "x/d.asm"}, // a folder whose name only begins like the base
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StoredPathForm(c.path, project), c.stored) << c.path;
        EXPECT_EQ(ExpandStoredPath(c.stored, project), platform::ToForwardSlashes(c.path)) << c.path;
    }
    EXPECT_EQ(ExpandStoredPath("", project), "");
    EXPECT_EQ(ModuleFilePath(project / "src" / "a.asm"), project / "src" / "OBJ" / "a.LIB");
}

// Each case ends with its end section and the checksum of its bytes, as a
// module build writes it, so that the reader's checks of the sections meet
// it; then the record or count damaged since.
TEST_F(ModuleFilesTest, ADamagedModuleIsRefusedWithoutReadingPastItsEnd)
{
    const std::string format = " : the format-struct happen error, please all rebuild ...";
    auto section = [](uint8_t tag, uint32_t count, uint32_t address = 0) {
        module_bytes::Writer out = ModuleStart();
        out.Section(tag, count, address);
        return out;
    };
    // A section of one record of `kind` in a list that the writer never
    // gives that kind, and behind it a record of the same name that would
    // define it.
    auto listRecord = [](uint8_t tag, uint8_t kind) {
        module_bytes::Writer out = ModuleStart();
        ModuleEndingAt(out, 0x10, true);
        const bool typed = tag == kTagProcedureVariables;
        const bool procedure = tag == kTagProcedures;
        out.Section(tag, procedure ? 1 : 2);
        for (const uint8_t recordKind : {kind, uint8_t{kKindDataLabel}}) {
            if (typed) {
                out.U16(3); // BYTE
                out.U16(1);
            }
            NameRecord(out, recordKind, 0xDEAD0000, "GHOST");
            if (procedure) {
                for (uint32_t word : {0u, 0u, 0u, 0u}) // end, locals, first call, no parameters
                    out.U32(word);
                break;
            }
        }
        return Ended(out);
    };
    module_bytes::Writer resolvedLabel = ModuleStart();
    ModuleEndingAt(resolvedLabel, 0x10, true);
    NameRecord(resolvedLabel, kKindLinkedCode, 0x10, "PLACED"); // its header's place
    module_bytes::Writer typeWithKind = ModuleStart();
    ModuleEndingAt(typeWithKind, 0x10, true);
    typeWithKind.Section(kTagTypes, 1);
    typeWithKind.U16(0);
    typeWithKind.U8(kSymbolDeclaredOnly);
    typeWithKind.U8(kKindUndefined);
    typeWithKind.U32(0);
    typeWithKind.String("T");
    module_bytes::Writer longScopeTable = section(kTagScopeTable, 300);
    longScopeTable.Raw(std::string(300, '\1').data(), 300);
    module_bytes::Writer unsealed = ModuleStart();
    ModuleEndingAt(unsealed, 0x10, true);
    unsealed.Section(kTagEnd, 0);
    module_bytes::Writer unlistedFile = ModuleStart();
    unlistedFile.Section(kTagFiles, 0);
    unlistedFile.Section(kTagCodeRun, 1, 0x10);
    unlistedFile.U16(1);
    const CodeRecord record{5, 3, kMarkStatementStart, 0};
    unlistedFile.Raw(&record, sizeof record);
    unlistedFile.U16(0);
    module_bytes::Writer openReferences = ModuleStart();
    openReferences.U16(0);
    openReferences.U8(kSymbolNotFinal);
    openReferences.U8(kKindCodeLabel);
    openReferences.U32(0);
    openReferences.U32(0);
    openReferences.String("LOOP");
    openReferences.U32(0); // the ordinal of its definition
    openReferences.U32(0x10); // one reference item, then the file ends
    openReferences.U32(kDataField);
    // A type section of one type whose member table is `members`, or a typed
    // variable of type code `code` after a type without members.
    auto typeSection = [](std::vector<MemberRecord> members) {
        TypeRecord type;
        type.members = std::move(members);
        std::string table;
        MemberTableBytes(type, table);
        module_bytes::Writer out = ModuleStart();
        out.Section(kTagTypes, 1);
        out.U32(0);
        out.U32(0);
        out.String("T");
        out.U32(static_cast<uint32_t>(table.size()));
        out.Raw(table.data(), table.size());
        return out;
    };
    auto member = [](uint8_t depth, uint8_t kind, uint16_t typeCode) {
        MemberRecord record;
        record.depth = depth;
        record.kind = kind;
        record.typeCode = typeCode;
        return record;
    };
    module_bytes::Writer unlistedVoice = ModuleStart();
    unlistedVoice.Section(kTagResources, 0);
    unlistedVoice.Section(kTagPlayReferences, 1, 0);
    for (uint32_t word : {0x10u, 48u, 0u, 0u, 0u, 0u})
        unlistedVoice.U32(word);
    // Where the link places the words comes before any word is placed.
    module_bytes::Writer lateStretch = ModuleStart();
    ModuleEndingAt(lateStretch, 0x20, true);
    lateStretch.Section(kTagReferencesWithValue, 0, 0x10);
    lateStretch.U32(0);
    lateStretch.U32(0);
    lateStretch.Section(kTagOrgRanges, 1);
    for (uint32_t word : {5u, 1u, 0u, 0x40u})
        lateStretch.U32(word);
    module_bytes::Writer stretchesBackwards = ModuleStart();
    ModuleEndingAt(stretchesBackwards, 0x20, true);
    stretchesBackwards.Section(kTagOrgRanges, 2);
    for (uint32_t word : {5u, 1u, 0u, 0x40u, 3u, 1u, 0u, 0x80u})
        stretchesBackwards.U32(word);
    module_bytes::Writer alignmentOfOne = ModuleStart();
    ModuleEndingAt(alignmentOfOne, 0x20, true);
    alignmentOfOne.Section(kTagAlignments, 1);
    alignmentOfOne.U32(5);
    alignmentOfOne.U32(0);
    // The order of a module's words: a stretch, or a word placed over
    // another, that no build writes.
    auto stretch = [](uint32_t start, uint32_t length, uint32_t flags) {
        module_bytes::Writer out = ModuleStart();
        ModuleEndingAt(out, 0x20, true);
        out.Section(kTagEmissionOrder, 1);
        for (const uint32_t word : {start, length, flags})
            out.U32(word);
        return out;
    };
    auto replacedWord = [](uint32_t address, uint32_t line, bool behindCode) {
        module_bytes::Writer out = ModuleStart();
        ModuleEndingAt(out, 0x20, true);
        if (behindCode)
            out.Section(kTagCodeRun, 0, 0);
        out.Section(kTagReplacedWords, 1);
        out.U32(address);
        out.U32(1);
        const CodeRecord record{line, 0, kMarkStatementStart, 0};
        out.Raw(&record, sizeof record);
        out.U32(0);
        return out;
    };
    module_bytes::Writer variableOfUnknownType = typeSection({});
    variableOfUnknownType.Section(kTagProcedureVariables, 1);
    variableOfUnknownType.U16(kFirstStructureCode + 1);
    variableOfUnknownType.U16(1);
    variableOfUnknownType.U32(kKindDataLabel << 24);
    variableOfUnknownType.U32(0x20);
    variableOfUnknownType.U32(0);
    variableOfUnknownType.String("V");
    variableOfUnknownType.U32(0); // the ordinal of its definition
    const struct {
        const char* what;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"a member table that is no tree", Ended(typeSection({member(0, kMemberPlain, 3), member(1, kMemberPlain, 3)})),
         format},
        {"a member of a type the module does not have",
         Ended(typeSection({member(0, kMemberStructure, kFirstStructureCode + 1)})), format},
        {"a variable of a type the module does not have", Ended(variableOfUnknownType), format},
        {"a record of a file the module does not list", Ended(unlistedFile), format},
        {"references without their end item", Ended(openReferences), format},
        {"short header", std::string("\x08\0\0", 3), " : the version is different ..."},
        {"version 7", ModuleStart(7).Bytes(), " : the version is different ..."},
        {"version 8, without play references", ModuleStart(8).Bytes(), " : the version is different ..."},
        {"version 10, without the voices' lines", ModuleStart(10).Bytes(), " : the version is different ..."},
        {"play references of a resource the module does not list", Ended(unlistedVoice), format},
        {"file count past the end", Ended(section(kTagFiles, 0xFFFFFFFF)), format},
        {"code run past the end", Ended(section(kTagCodeRun, 0x7FFFFFFF, 0x100)), format},
        {"unknown tag", Ended(section(99, 0)), format},
        {"an ORG stretch behind a placed address", Ended(lateStretch), format},
        {"ORG stretches out of order", Ended(stretchesBackwards), format},
        {"an alignment of one word", Ended(alignmentOfOne), format},
        {"half a header", ModuleStart().Bytes() + std::string(7, '\0'), format},
        {"scope table beyond 256 bytes", Ended(longScopeTable), format},
        {"second module where the first belongs", Ended(section(kTagLaterModule, 0)), format},
        {"sections without the end section", section(kTagRamTop, 0).Bytes(), format},
        {"an end section without the checksum", unsealed.Bytes(), format},
        {"a section behind the end section", Ended(section(kTagEnd, 0)), format},
        // Kinds the writer never gives a record there: an undefined name
        // (whose value would be taken for its references), a name of
        // another list, a label as the link resolves it, a type with a kind.
        {"a variable of the undefined kind", listRecord(kTagDataVariables, kKindUndefined), format},
        {"a typed variable of the undefined kind", listRecord(kTagProcedureVariables, kKindUndefined), format},
        {"an I/O name of a variable's kind", listRecord(kTagChipIoNames, kKindDataLabel), format},
        {"a register of the undefined kind", listRecord(kTagProgramRegisters, kKindUndefined), format},
        {"a procedure of the undefined kind", listRecord(kTagProcedures, kKindUndefined), format},
        {"a label of the kind the link gives it", Ended(resolvedLabel), format},
        {"a type with a symbol's kind", Ended(typeWithKind), format},
        {"a stretch of words past the image", Ended(stretch(kCodeWordCount - 1, 2, 0)), format},
        {"a stretch with a flag no build writes", Ended(stretch(0, 1, 2)), format},
        {"a word replaced past the code table", Ended(replacedWord(kCodeTableSize, 0, false)), format},
        {"a word replaced in a file the module does not list", Ended(replacedWord(0, 5, false)), format},
        {"replaced words behind a code run", Ended(replacedWord(0, 0, true)), format},
    };
    for (const auto& c : cases) {
        Assembler link;
        link.state.link.firstModule = true;
        folder.Write("bad.LIB", c.bytes);
        EXPECT_FALSE(ReadObjectFile(link.state, folder / "bad.LIB")) << c.what;
        EXPECT_EQ(link.host.numbered.size() + link.host.located.size(), 1u) << c.what;
        EXPECT_EQ(link.Texts(), std::vector<std::string>{(folder / "bad.LIB").string() + c.message}) << c.what;
        EXPECT_FALSE(link.state.code.assemblyOk) << c.what;
    }
}

std::string ModuleFilesTest::ModuleOfEverySection()
{
    Assembler module;
    const std::filesystem::path source = Source(module, "main");
    module.state.link.firstModule = true;
    module.Word(0x20, 0x1111, 2);
    module.Label("START", 0x20);
    module.External("OUTSIDE", 0x21, 3);
    AddProcedure(module.state, module.Label("SING", 0x20, 4, kKindProcedure), {{kByValue, 1, true, 5}});
    module.state.link.carriedLists[0].push_back({1, 2});
    module.state.chip.resources.push_back({"HELLO.WAV", 0, std::nullopt, 0});
    module.state.chip.resources[0].references = AppendReference(module.state, 0, [](FixupRecord& record) {
        record.address = 0x20;
        record.kindAndListing = 48;
        record.line = 2;
    });
    const uint16_t pair = module.state.syntax.types.Add(
        testing::LinkedType("PAIR", 2, {testing::Member("first", 3, 0), testing::Member("second", 3, 1)}));
    SymbolRecord& pairs = module.Label("PAIRS", 2u << 16 | 0x10, 5, kKindDataLabel);
    module.state.syntax.types.SetVariableType(module.state.syntax.symbols.OffsetOf(&pairs), {pair, 2});
    return folder.Read(std::filesystem::relative(Write(module, source), folder.Path()));
}

// The out-of-date check refuses each cut that the link refuses.
TEST_F(ModuleFilesTest, EveryTruncationOfAModuleIsRefused)
{
    const std::string whole = ModuleOfEverySection();
    ASSERT_GT(whole.size(), 100u);
    Assembler link;
    // Each cut, also one between two sections, is refused; the whole file reads.
    for (size_t length = 0; length <= whole.size(); ++length) {
        StartLink(link);
        folder.Write("cut.LIB", whole.substr(0, length));
        const bool read = ReadObjectFile(link.state, folder / "cut.LIB");
        EXPECT_EQ(read, length == whole.size()) << length;
        EXPECT_EQ(ReadCheckedObjHeader(link.state, folder / "cut.LIB").fault == ModuleFileFault::kNone, read)
            << length;
        if (!read) {
            ASSERT_FALSE(link.Texts().empty()) << length;
            EXPECT_NE(link.Texts().back().find(" : the "), std::string::npos) << length;
        }
    }
}

// The end section's checksum covers every byte before it: a module changed
// after its build (a byte, a section dropped or written twice) is refused
// before any of its sections is read, also after a good link in the same
// process, and by the out-of-date check.
TEST_F(ModuleFilesTest, AModuleChangedAfterItsBuildIsRefusedWhole)
{
    const std::string whole = ModuleOfEverySection();
    const std::string format = (folder / "changed.LIB").string() + " : the format-struct happen error, please all rebuild ...";
    Assembler link;
    StartLink(link);
    folder.Write("changed.LIB", whole);
    ASSERT_TRUE(ReadObjectFile(link.state, folder / "changed.LIB")) << ::testing::PrintToString(link.Texts());
    // Behind the version and mode, up to the checksum itself.
    for (size_t at = 8; at < whole.size(); ++at) {
        SCOPED_TRACE(at);
        StartLink(link);
        link.memory->codeWords[0x20] = 0;
        std::string changed = whole;
        changed[at] = static_cast<char>(changed[at] ^ 0x10);
        folder.Write("changed.LIB", changed);
        EXPECT_EQ(ReadCheckedObjHeader(link.state, folder / "changed.LIB").fault, ModuleFileFault::kDamaged);
        EXPECT_FALSE(ReadObjectFile(link.state, folder / "changed.LIB"));
        EXPECT_EQ(link.Texts(), std::vector<std::string>{format});
        EXPECT_EQ(link.memory->codeWords[0x20], 0);
        EXPECT_EQ(LookupSymbol(link.state, "START"), nullptr);
    }
}

// The out-of-date check reads the start of a module file and takes the rest
// through the checksum piece by piece: a module larger than the start it
// reads proves whole only as it is, whether its end section lies behind that
// start, across its end or within it, and a byte changed anywhere, or the
// file cut by a byte, is found.
TEST_F(ModuleFilesTest, TheCheckOfALargeModuleTakesItInPieces)
{
    module_bytes::Writer start = ModuleStart();
    start.Section(kTagSourceFolder, 0);
    start.String("");
    start.Section(kTagFiles, 1);
    start.String("main.asm");
    start.Section(kTagChip, 0);
    start.String("DEMO16A");
    ModuleEndingAt(start, 0x20, true);
    const size_t ended = start.Bytes().size() + 2 * 12; // with a filler section and the end section
    for (const uint64_t size : {kMaxObjHeaderBytes - 1, kMaxObjHeaderBytes, kMaxObjHeaderBytes + 5,
                                kMaxObjHeaderBytes + 12, kMaxObjHeaderBytes + 13, kMaxObjHeaderBytes + 200000}) {
        SCOPED_TRACE(size);
        module_bytes::Writer out = start;
        const auto filler = static_cast<uint32_t>(size - ended);
        out.Section(kTagRamTop, 0); // a section the check does not read, with bytes behind it
        std::string bytes(filler, '\0');
        for (uint32_t i = 0; i < filler; ++i)
            bytes[i] = static_cast<char>(i * 7);
        out.Raw(bytes.data(), bytes.size());
        const std::string whole = Ended(out);
        ASSERT_EQ(whole.size(), size);
        Assembler check;
        folder.Write("large.LIB", whole);
        const CheckedObjHeader read = ReadCheckedObjHeader(check.state, folder / "large.LIB");
        ASSERT_EQ(read.fault, ModuleFileFault::kNone);
        EXPECT_EQ(read.header.chipName, "DEMO16A");
        EXPECT_EQ(read.header.endCounters.programCounter, 0x20u);
        for (const size_t at : {size_t{100}, whole.size() / 2, whole.size() - 13, whole.size() - 5}) {
            std::string changed = whole;
            changed[at] = static_cast<char>(changed[at] ^ 0x01);
            folder.Write("large.LIB", changed);
            EXPECT_EQ(ReadCheckedObjHeader(check.state, folder / "large.LIB").fault, ModuleFileFault::kDamaged) << at;
        }
        folder.Write("large.LIB", whole.substr(0, whole.size() - 1));
        EXPECT_EQ(ReadCheckedObjHeader(check.state, folder / "large.LIB").fault, ModuleFileFault::kDamaged);
    }
}

// A file larger than any module (a sparse file of 1 TiB, which no read could
// hold) is refused by its size before a byte of it is read: by the
// out-of-date check, and by the link with the format message that names it.
TEST_F(ModuleFilesTest, AFileLargerThanAnyModuleIsRefusedUnread)
{
    const std::filesystem::path path = folder / "large.LIB";
    folder.Write("large.LIB", ModuleOfEverySection());
    std::filesystem::resize_file(path, uint64_t{1} << 40);
    const std::string format = path.string() + " : the format-struct happen error, please all rebuild ...";
    Assembler link;
    StartLink(link);
    EXPECT_EQ(ReadCheckedObjHeader(link.state, path).fault, ModuleFileFault::kDamaged);
    EXPECT_FALSE(ReadObjectFile(link.state, path));
    EXPECT_EQ(link.Texts(), std::vector<std::string>{format});
}

// The checksum is the CRC-32 that module files written before carry, so
// that they are still read as sealed.
TEST(ModuleChecksumTest, IsTheCrc32OfModuleFilesWrittenBefore)
{
    const struct {
        std::string_view bytes;
        uint32_t crc;
    } rows[] = {
        {"", 0},
        {"123456789", 0xCBF43926u},
        {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ModuleChecksum(row.bytes), row.crc) << row.bytes;
}

// A reference's field lies within its word at the bit its descriptor gives,
// or across the two words of a 20-bit encoding, as the writer places it; a
// module whose field is neither (or whose field that the matcher never moves
// stands above bit 0) is refused, not linked with the value lost.
TEST_F(ModuleFilesTest, AReferenceWhoseFieldLeavesItsWordIsRefused)
{
    constexpr uint8_t kByteField = 27;  // an 8-bit value added to the low byte
    constexpr uint8_t kLayoutField = 6; // a jump address across two words
    const struct {
        uint8_t kind;
        uint32_t shift;
        bool read;
        std::array<uint16_t, 2> words; // at 0x20 and 0x21, once read
    } cases[] = {
        {kByteField, 0, true, {0x0A, 0}},
        {kByteField, 8, true, {0x0A00, 0}},
        // From bit 3, and from bit 9, of the second word on into the first.
        {kByteField, 9, true, {0, 0x0A << 3}},
        {kByteField, 15, true, {0x0A >> 1, 0}},
        {kDataField, 0, true, {0x0A, 0}},
        {kDataField, 1, false, {}},
        {kDataField, 5, false, {}},
        {kLayoutField, 1, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " at shift " + std::to_string(c.shift));
        Assembler module;
        const std::filesystem::path source = Source(module, "main");
        module.state.link.firstModule = true;
        const SymbolRecord& outside = module.External("OUTSIDE", 0x20, 2);
        module.Word(0x21, 0, 2);
        WalkReferences(module.state, ReferencesOf(outside),
                       [&](FixupRecord& record) { record.SetDescriptor(FieldDescriptor(c.kind, c.shift)); }, false);
        const std::filesystem::path path = Write(module, source);

        Assembler link;
        link.state.link.firstModule = true;
        link.Label("OUTSIDE", 0x0A);
        const bool read = ReadObjectFile(link.state, path);
        EXPECT_EQ(read, c.read) << ::testing::PrintToString(link.Texts());
        if (read)
            EXPECT_EQ((std::array{link.memory->codeWords[0x20], link.memory->codeWords[0x21]}), c.words);
        else
            EXPECT_EQ(link.Texts(), std::vector<std::string>{path.string() + " : the format-struct happen error, "
                                                                              "please all rebuild ..."});
    }
}

TEST_F(ModuleFilesTest, ModulesOfAnotherModeOrChipAreRefused)
{
    Assembler module;
    const std::filesystem::path source = Source(module, "main");
    module.state.link.firstModule = true;
    module.Word(0, 1, 1);
    const std::filesystem::path path = Write(module, source);

    Assembler relocatable;
    relocatable.state.link.optimization = 1;
    EXPECT_FALSE(ReadObjectFile(relocatable.state, path));
    EXPECT_EQ(relocatable.Texts(), std::vector<std::string>{path.string() + " : the version is different ..."});

    Assembler otherChip;
    otherChip.state.link.linkMode = true;
    otherChip.state.link.linkChipName = "OTHER16";
    otherChip.state.link.firstModule = true;
    EXPECT_FALSE(ReadObjectFile(otherChip.state, path));
    EXPECT_EQ(otherChip.Texts(), std::vector<std::string>{"Chip is different : OTHER16 -> DEMO16A"});
    EXPECT_FALSE(otherChip.state.code.assemblyOk);
}

// A run of one word at 0x10 whose record names the module's file 0.
std::string OneWordModule(std::string_view fileName)
{
    module_bytes::Writer out = ModuleStart();
    out.Section(kTagFiles, 1);
    out.String(fileName);
    ModuleEndingAt(out, 0x11);
    out.Section(kTagCodeRun, 1, 0x10);
    out.U16(0x7777);
    const CodeRecord record{5, 0, kMarkStatementStart, 0};
    out.Raw(&record, sizeof record);
    out.U16(0);
    return Ended(out);
}

TEST_F(ModuleFilesTest, AnEmptyFileNameGivesItsRecordsNoLine)
{
    folder.Write("empty.LIB", OneWordModule(""));
    Assembler link;
    ASSERT_TRUE(ReadObjectFile(link.state, folder / "empty.LIB"));
    EXPECT_EQ(link.memory->codeRecords[0x10], (CodeRecord{kNoLine, 0, kMarkStatementStart, 0}));
    EXPECT_EQ(link.state.sourceFiles.Count(), 0);
}

TEST_F(ModuleFilesTest, ACodeRunMayEndExactlyAtTheCodeTablesEnd)
{
    for (uint32_t count : {1u, 2u}) {
        module_bytes::Writer out = ModuleStart();
        out.Section(kTagFiles, 0);
        ModuleEndingAt(out, 0x3FFFF + count);
        out.Section(kTagCodeRun, count, 0x3FFFF);
        for (uint32_t i = 0; i < count; ++i)
            out.U16(0x5555);
        for (uint32_t i = 0; i < count; ++i)
            out.Raw(std::string(8, '\0').data(), 8);
        for (uint32_t i = 0; i < count; ++i)
            out.U16(0);
        folder.Write("run.LIB", Ended(out));
        Assembler link;
        link.state.link.linkEnd = 0x30000;
        const bool read = ReadObjectFile(link.state, folder / "run.LIB");
        if (count == 1) {
            EXPECT_TRUE(read);
            EXPECT_EQ(link.memory->codeWords[0x3FFFF], 0x5555);
            EXPECT_EQ(link.state.link.linkEnd, 0x40000u);
        } else {
            EXPECT_FALSE(read);
            EXPECT_EQ(link.Texts(), std::vector<std::string>{(folder / "run.LIB").string()
                                                             + " : code size over range, exist : 196608, need : "
                                                               "65537, free : 65536 ..."});
            EXPECT_FALSE(link.state.code.assemblyOk);
            EXPECT_EQ(link.memory->codeWords[0x3FFFF], 0);
        }
    }
}

} // namespace
} // namespace assembler
