/*
 * Tests the link step end to end: small assemblers are filled by hand, written out as module
 * files, and read back by one linking assembler whose code words, symbols, types and messages are
 * then checked. Sources pass from WriteModules to Link in the same order, as each module is
 * written with the counters left by the one before. Many cases run with the defining module first
 * and then last. The linking assembler is reused within a test, so a further link needs ResetLink.
 */
#include "module_fixture.h"

#include "../module_bytes.h"
#include "../module_symbols.h"
#include "../../structures/tests/type_builders.h"

#include "assembler/build_driver.h"
#include "assembler/procedures.h"

namespace assembler {
namespace {

using Located = testing::RecordingHost::Located;

class LinkFixture : public ModuleFixture {
protected:
    // Writes a module per assembler, first to last, as a project build would:
    // each later one begun where the one before it ended.
    std::vector<std::filesystem::path> WriteModules(std::vector<std::pair<Assembler*, std::string>> modules)
    {
        std::vector<std::filesystem::path> sources;
        // Starts with default counters for the first module; each pass replaces them with the end
        // of the module just written.
        ModuleCounters endBefore;
        for (size_t i = 0; i < modules.size(); ++i) {
            auto& [module, name] = modules[i];
            const std::filesystem::path source = Source(*module, name);
            module->state.link.firstModule = i == 0;
            // An ASSERT would not compile here, since it needs a function that returns void.
            EXPECT_TRUE(WriteObjectFile(module->state, ModuleFilePath(source), endBefore));
            endBefore = CurrentModuleCounters(module->state);
            sources.push_back(source);
        }
        return sources;
    }

    void Link(const std::vector<std::filesystem::path>& sources, uint32_t optimization = 0)
    {
        link.state.link.projectFolder = folder.Path();
        link.state.link.linkMode = true;
        link.state.link.optimization = optimization;
        // The sizes the chip set-up gives (none runs here).
        link.state.code.codeSize = kCodeTableSize;
        // LinkModules gets its sizes from these fields, so both must be set before the call below.
        link.state.code.romSize = kCodeWordCount;
        LinkModules(link.state, sources, nullptr);
    }

    // The link state of a project build that has not begun, for the next link of a test.
    void ResetLink()
    {
        // The reset comes first, so that the field kinds registered next stay in place. The
        // procedure declarations and the host's recorded messages are cleared separately, or a
        // second link would be checked against leftovers of the first.
        ResetAsmCore(link.state);
        RegisterFieldKinds(link.state.syntax.fieldKinds);
        link.state.link.procedureDeclarations.clear();
        link.state.link.procedureDeclarationIndex.clear();
        link.host.located.clear();
        link.host.plain.clear();
    }

    std::string ModuleOf(const std::filesystem::path& source) { return ModuleFilePath(source).string(); }

    // Does the linking; the assemblers made inside the tests just supply modules.
    Assembler link;
};

TEST_F(LinkFixture, APublicLabelResolvesTheExternalsOfOtherModulesInEitherOrder)
{
    for (bool definerFirst : {true, false}) {
        Assembler definer;
        definer.Word(0x40, 0x1000, 1);
        definer.Label("TARGET", 0x1234);
        Assembler user;
        // The word at 0x50 waits for TARGET, so after the link it must hold the label's value
        // 0x1234, whichever module was read first.
        user.External("TARGET", 0x50, 5);
        Link(definerFirst ? WriteModules({{&definer, "def"}, {&user, "use"}})
                          : WriteModules({{&user, "use"}, {&definer, "def"}}));
        EXPECT_EQ(link.memory->codeWords[0x50], 0x1234) << definerFirst;
        EXPECT_EQ(link.Texts(), std::vector<std::string>{"Link ..."});
        ASSERT_NE(LookupSymbol(link.state, "TARGET"), nullptr);
        EXPECT_EQ(LookupSymbol(link.state, "TARGET")->kind, kKindCodeLabel);
        // A flag left over from the external declaration would mean that the definition did not
        // replace it.
        EXPECT_FALSE(LookupSymbol(link.state, "TARGET")->Has(kSymbolDeclaredOnly));
        // The next pass links with the same assembler, so its source files and symbols must go
        // first.
        link.state.sourceFiles.Clear();
        ResetLink();
    }
}

TEST_F(LinkFixture, TwoDefinitionsOfOneLabelNameBothModules)
{
    Assembler first;
    first.Word(0, 1, 1);
    first.Label("START", 0, 2);
    // The words sit at 0 and 1, so the modules clash over the label and not over a code address.
    Assembler second;
    second.Word(1, 2, 1);
    second.Label("START", 1, 4);
    const auto sources = WriteModules({{&first, "first"}, {&second, "second"}});
    Link(sources);
    // The main error has no file or line and names the second module, where the clash shows up.
    // The two follow-ups carry the label lines, 2 and 4, in link order.
    const std::vector<Located> expected = {
        {"", 0, "error A0236: error - redefinition of \"LABEL START\" in " + ModuleOf(sources[1]) + ".", kError},
        {sources[0].string(), 2, "error A0219: see declaration of \"START\".", kError},
        {sources[1].string(), 4, "error A0219: see declaration of \"START\".", kError},
    };
    EXPECT_EQ(link.Errors(), expected) << ::testing::PrintToString(link.Texts());
    EXPECT_FALSE(link.state.code.assemblyOk);
}

TEST_F(LinkFixture, AnExternalOfAnotherKindNamesTheModule)
{
    Assembler data;
    data.Word(0, 1, 1);
    // A data address under the name that the other module expects as a code label.
    data.Label("BUFFER", 0x30, 1, kKindDataAddress);
    Assembler user;
    user.External("BUFFER", 0x10, 2);
    const auto sources = WriteModules({{&data, "data"}, {&user, "user"}});
    Link(sources);
    ASSERT_FALSE(link.Errors().empty());
    // Just the first message is compared; the test leaves open whether more follow.
    EXPECT_EQ(link.Errors()[0].text,
              "error A0235: " + ModuleOf(sources[1]) + " : the extern LABEL symbol 'BUFFER' has other type ...");
}

// A module that declares a procedure external repeats the parameters of the
// definition another module brings, in either order: else the later of the
// two is refused by the first difference, and the earlier is named.
TEST_F(LinkFixture, AProcedureDeclarationRepeatsTheParametersOfItsDefinition)
{
    const FormalParameter byte{kByValue, 1, false, 0};
    const FormalParameter word{kByValue, 3, false, 0};
    // Differs from `byte` in mode as well as in default, so the last case pairs it with another
    // kDefaultConstant parameter to reach the comparison of 5 with 6.
    const FormalParameter byteDefault5{kDefaultConstant, 1, true, 5};
    const struct {
        const char* what;
        std::vector<FormalParameter> defined;
        std::vector<FormalParameter> declared;
        // One text serves both orders, because the comparison finds the same first difference
        // whichever list comes first. For {byte, word} against {byte, byte}, index 0 agrees and
        // index 1 has type codes 3 and 1, which gives parameter 2.
        std::string error; // none when they agree
    } cases[] = {
        {"the same parameters", {byte, byteDefault5}, {byte, byteDefault5}, ""},
        {"one parameter fewer", {byte, word}, {byte}, "error A0214: error - unmatched parameter for PROC."},
        {"another type", {byte, word}, {byte, byte}, "error A0217: syntax error - unmatched parameter 2."},
        {"by reference", {byte}, {{kByReference, 1, false, 0}}, "error A0217: syntax error - unmatched parameter 1."},
        {"another default", {byteDefault5}, {{kDefaultConstant, 1, true, 6}},
         "error A0218: syntax error - redefinition of default parameter 1."},
    };
    for (const auto& c : cases) {
        for (bool definerFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (definerFirst ? ", definition first" : ", declaration first"));
            Assembler definer;
            definer.Word(0x40, 0x1000, 1);
            AddProcedure(definer.state, definer.Label("SING", 0x40, 3, kKindProcedure), c.defined);
            Assembler user;
            user.Word(0x41, 0x1000, 1);
            SymbolRecord& declared = *CreateSymbol(user.state, "SING");
            declared.kind = kKindExternProcedure;
            declared.flags = kSymbolDeclaredOnly;
            declared.definition = PackSourcePosition(0, 5);
            AddProcedure(user.state, declared, c.declared);
            const auto sources = definerFirst ? WriteModules({{&definer, "def"}, {&user, "use"}})
                                              : WriteModules({{&user, "use"}, {&definer, "def"}});
            // Cleared before the link instead of after it, because the agreeing case leaves the
            // pass early through `continue`.
            link.state.sourceFiles.Clear();
            ResetLink();
            Link(sources);
            if (c.error.empty()) {
                EXPECT_TRUE(link.Errors().empty()) << ::testing::PrintToString(link.Texts());
                continue;
            }
            const Located definition{(folder / "def.asm").string(), 3, "", kError};
            const Located declaration{(folder / "use.asm").string(), 5, "", kError};
            // The error belongs to whichever module was linked second, and the "see declaration"
            // line to the other, so the roles swap with the order.
            Located later = definerFirst ? declaration : definition;
            Located first = definerFirst ? definition : declaration;
            later.text = c.error;
            first.text = "error A0219: see declaration of \"SING\".";
            EXPECT_EQ(link.Errors(), (std::vector<Located>{later, first})) << ::testing::PrintToString(link.Texts());
            EXPECT_FALSE(link.state.code.assemblyOk);
        }
    }
}

// A type one module only declares takes the definition another brings, in
// either order; a second definition is a redefinition.
TEST_F(LinkFixture, StructureTypesMeetAcrossModules)
{
    // With flags 0 this is the full type: two members at offsets 0 and 2, size 4. With other flags
    // it is a bare name of size 0 without members.
    const auto point = [](uint8_t flags, uint32_t line) {
        auto type = flags == 0 ? testing::LinkedType("POINT", 4, {testing::Member("x", 5, 0), testing::Member("y", 5, 2)})
                               : testing::LinkedType("POINT", 0, {});
        type->flags = flags;
        type->definition = PackSourcePosition(0, line);
        return type;
    };
    for (bool definerFirst : {true, false}) {
        Assembler definer;
        definer.Word(0x40, 0x1000, 1);
        definer.state.syntax.types.Add(point(0, 3));
        Assembler user;
        user.Word(0x41, 0x1000, 1);
        // The code is valid in the user module's own type table; the link has to carry the
        // variable over to the code of its merged type.
        const uint16_t declared = user.state.syntax.types.Add(point(kSymbolDeclaredOnly, 5));
        SymbolRecord& position = user.Label("POS", 4u << 16 | 0x30, 6, kKindDataLabel);
        // Variable types are looked up by the symbol's offset in the table, not by its name or
        // address.
        user.state.syntax.types.SetVariableType(user.state.syntax.symbols.OffsetOf(&position), {declared, 4});
        Link(definerFirst ? WriteModules({{&definer, "def"}, {&user, "use"}})
                          : WriteModules({{&user, "use"}, {&definer, "def"}}));
        EXPECT_EQ(link.Texts(), std::vector<std::string>{"Link ..."});
        const TypeTable& types = link.state.syntax.types;
        // Declaration and definition must end as one entry that has the full size and both
        // members, even when the empty declaration came first.
        ASSERT_EQ(types.Count(), 1u) << definerFirst;
        EXPECT_EQ(types.GetAt(0)->size, 4u);
        EXPECT_EQ(types.GetAt(0)->FirstMember()->GetNext()->GetName(), "y");
        const SymbolRecord* linked = FindSymbolOfKind(link.state, "POS", kKindDataLabel);
        ASSERT_NE(linked, nullptr);
        const std::optional<VariableType> type = types.VariableTypeOf(link.state.syntax.symbols.OffsetOf(linked));
        ASSERT_TRUE(type.has_value());
        // POINT is the sole type in the link, so it has the first structure code. The array length
        // 4 given in the user module must survive the move.
        EXPECT_EQ(type->typeCode, kFirstStructureCode);
        EXPECT_EQ(type->arrayLength, 4);
        ResetLink();
    }

    // Both modules bring a full POINT with the same members. Equal layout does not excuse the
    // second definition.
    Assembler first;
    first.Word(0, 1, 1);
    first.state.syntax.types.Add(point(0, 3));
    Assembler second;
    second.Word(1, 2, 1);
    second.state.syntax.types.Add(point(0, 7));
    const auto sources = WriteModules({{&first, "first"}, {&second, "second"}});
    Link(sources);
    ASSERT_FALSE(link.Errors().empty());
    EXPECT_EQ(link.Errors()[0].text,
              "error A0236: error - redefinition of \"STRUCT POINT\" in " + ModuleOf(sources[1]) + ".");
}

TEST_F(LinkFixture, AMissingModuleStopsTheLink)
{
    Assembler only;
    only.Word(0, 0x4444, 1);
    const auto sources = WriteModules({{&only, "later"}});
    // The missing module goes first, so an intact module stands behind it and can show whether the
    // link went on; its word 0x4444 would then be at address 0.
    Link({folder / "missing.asm", sources[0]});
    EXPECT_EQ(link.Texts(), (std::vector<std::string>{"Link ...",
                                                       "error A0079: error - file does not exist, stopping compilation."}));
    EXPECT_TRUE(link.state.diag.stopBuild);
    EXPECT_EQ(link.memory->codeWords[0], 0); // the module behind it was not read
}

TEST_F(LinkFixture, RelocatableModulesFollowEachOther)
{
    Assembler first;
    // Set in each module and again for the link through the second argument of Link, so that
    // modules are moved instead of staying at their own addresses.
    first.state.link.optimization = 1;
    for (uint32_t a = 0; a < 4; ++a)
        first.Word(a, static_cast<uint16_t>(0x100 + a), a + 1);
    Assembler second;
    second.state.link.optimization = 1;
    // Both modules start at address 0. The first fills 0 to 3, so these two words land at 4 and 5,
    // and both tops become 6.
    second.Word(0, 0x200, 1);
    second.Word(1, 0x201, 2);
    Link(WriteModules({{&first, "first"}, {&second, "second"}}), 1);
    EXPECT_EQ(link.Texts(), std::vector<std::string>{"Link ..."});
    // Each module starts right behind the last word of the one before it.
    const std::vector<uint16_t> words(link.memory->codeWords, link.memory->codeWords + 7);
    EXPECT_EQ(words, (std::vector<uint16_t>{0x100, 0x101, 0x102, 0x103, 0x200, 0x201, 0}));
    EXPECT_EQ(link.memory->codeRecords[4].line, 1u);
    EXPECT_EQ(link.state.code.romTop, 6u);
    EXPECT_EQ(link.state.code.programTop, 6u);
}

// Optimized modules: the second lands behind the first, a public label of it
// takes its place there, and every reference to it, from either module, from
// before or after it, is patched with that address.
TEST_F(LinkFixture, ACallAcrossRelocatableModulesReachesTheCalledModulesPlace)
{
    Assembler caller;
    caller.state.link.optimization = 1;
    caller.Word(0, 0x100, 1);
    // The external takes up the word at address 1, so the caller is three words long and the
    // called module starts at 3.
    caller.External("BEEP", 1, 2);
    caller.Word(2, 0x102, 3);
    Assembler called;
    called.state.link.optimization = 1;
    // BEEP stands at 1 with references at 0 and 2, one before and one after it. Moved by 3, the
    // label is at 4 and the patched words are at 3 and 5.
    called.RelocatableLabel("BEEP", 1, {0}, {2});
    called.Word(1, 0x201, 2);
    called.RelocatableLabel("QUIET", 3, {}, {});
    called.Word(3, 0x203, 4);
    called.state.build.publicNames = {{"BEEP", 0, nullptr}, {"QUIET", 0, nullptr}};
    // Runs once BEEP and QUIET exist, since it resolves the names listed just above. INNER is
    // created afterwards and is not on the list.
    ResolvePublicNames(called.state);
    called.RelocatableLabel("INNER", 2, {}, {}); // a label no reference needs

    Link(WriteModules({{&caller, "caller"}, {&called, "called"}}), 1);
    EXPECT_EQ(link.Texts(), std::vector<std::string>{"Link ..."});
    const std::vector<uint16_t> words(link.memory->codeWords, link.memory->codeWords + 8);
    // The value 4 appears three times: at 1 from the caller, at 3 and 5 from the called module
    // itself. The final 0 shows that nothing was written past the last word.
    EXPECT_EQ(words, (std::vector<uint16_t>{0x100, 4, 0x102, 4, 0x201, 4, 0x203, 0}));
    ASSERT_NE(LookupSymbol(link.state, "BEEP"), nullptr);
    EXPECT_EQ(LookupSymbol(link.state, "BEEP")->value, 4u);
    ASSERT_NE(LookupSymbol(link.state, "QUIET"), nullptr);
    EXPECT_EQ(LookupSymbol(link.state, "QUIET")->value, 6u);
    // Looked up by kind, as INNER was not made public; its address 2 still moves by 3 to 5.
    const SymbolRecord* inner = FindSymbolOfKind(link.state, "INNER", kKindLinkedCode);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->value, 5u);
}

// A module's play operands travel in its module file (tag 23, under the
// module's resource number) with their source positions; the link adds them
// to the project's resource, which two modules that play one voice share,
// and its report step patches them all where it places that voice.
TEST_F(LinkFixture, PlayReferencesWaitInTheLinkForTheVoicesPlace)
{
    constexpr uint32_t kPlayKind = 48; // the two-word address of a voice play
    const uint32_t descriptor = KindAndListing(kPlayKind, 5);
    // Adds one play: two code words, the second still 0, and a resource entry whose reference
    // records the address, descriptor and line to patch later. Each module lists HELLO.WAV on its
    // own, so the link has to recognise it as the same voice.
    const auto player = [&](Assembler& module, uint32_t address, uint32_t line) {
        module.state.link.optimization = 1;
        module.Word(address, 0x3C0, line);
        module.Word(address + 1, 0, line);
        module.state.chip.resources.push_back({"HELLO.WAV", 0, std::nullopt, 0});
        module.state.chip.resources.back().references = AppendReference(module.state, 0, [&](FixupRecord& record) {
            record.address = address;
            record.kindAndListing = descriptor;
            record.line = line;
        });
    };
    Assembler first;
    first.Word(0, 0x051, 1);
    player(first, 1, 3);
    Assembler second;
    player(second, 0, 2);
    const auto sources = WriteModules({{&first, "first"}, {&second, "second"}});

    module_bytes::Writer section;
    section.Section(kTagPlayReferences, 1, 0);
    for (uint32_t word : {1u, descriptor, 3u})
        section.U32(word);
    section.U32(0); // file 0 and the zero half-word
    section.U32(0);
    section.U32(0);
    EXPECT_NE(folder.Read(std::filesystem::relative(ModuleFilePath(sources[0]), folder.Path())).find(section.Bytes()),
              std::string::npos);

    Link(sources, 1);
    EXPECT_EQ(link.Texts(), std::vector<std::string>{"Link ..."});
    ASSERT_EQ(link.state.chip.resources.size(), 1u);
    // The name comes out joined to the project folder, though the modules gave a bare file name.
    EXPECT_EQ(link.state.chip.resources[0].name, (folder / "HELLO.WAV").string());
    std::vector<FixupRecord> waiting;
    // The callback copies the records; the references themselves must remain, as
    // DefineResourceAddress below still has to patch them.
    WalkReferences(link.state, link.state.chip.resources[0].references,
                   [&](FixupRecord& record) { waiting.push_back(record); }, false);
    ASSERT_EQ(waiting.size(), 2u);
    EXPECT_EQ(waiting[0].address, 1u);
    EXPECT_EQ(waiting[1].address, 3u); // behind the first module's three words
    EXPECT_EQ(waiting[1].kindAndListing, descriptor);
    // Each module counts its own source as file 0. In the link the numbers must lead to two
    // different paths, or messages would name the wrong source.
    EXPECT_EQ(link.state.sourceFiles.Path(waiting[0].file), sources[0].string());
    EXPECT_EQ(waiting[0].line, 3u);
    EXPECT_EQ(link.state.sourceFiles.Path(waiting[1].file), sources[1].string());
    EXPECT_EQ(waiting[1].line, 2u);

    // 0x460 is 0x400 + 0x60. The upper part turns 0x3C0 into 0x3C1, and the rest, 0x060, fills the
    // second word, at both plays.
    DefineResourceAddress(link.state, 0, 0x460);
    const std::vector<uint16_t> words(link.memory->codeWords, link.memory->codeWords + 6);
    EXPECT_EQ(words, (std::vector<uint16_t>{0x051, 0x3C1, 0x060, 0x3C1, 0x060, 0}));
    EXPECT_TRUE(link.Errors().empty());
}

} // namespace
} // namespace assembler
