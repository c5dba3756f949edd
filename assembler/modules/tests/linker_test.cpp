#include "module_fixture.h"

#include "../module_symbols.h"
#include "../../structures/tests/type_builders.h"

#include "assembler/build_driver.h"

namespace assembler {
namespace {

using Located = testing::RecordingHost::Located;

class LinkFixture : public ModuleFixture {
protected:
    // Writes a module per assembler, first to last, as a project build would.
    std::vector<std::filesystem::path> WriteModules(std::vector<std::pair<Assembler*, std::string>> modules)
    {
        std::vector<std::filesystem::path> sources;
        for (size_t i = 0; i < modules.size(); ++i) {
            auto& [module, name] = modules[i];
            const std::filesystem::path source = Source(*module, name);
            module->state.link.firstModule = i == 0;
            Write(*module, source);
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
        link.state.code.romSize = kCodeWordCount;
        LinkModules(link.state, sources, nullptr);
    }

    std::string ModuleOf(const std::filesystem::path& source) { return ModuleFilePath(source).string(); }

    Assembler link;
};

TEST_F(LinkFixture, APublicLabelResolvesTheExternalsOfOtherModulesInEitherOrder)
{
    for (bool definerFirst : {true, false}) {
        Assembler definer;
        definer.Word(0x40, 0x1000, 1);
        definer.Label("TARGET", 0x1234);
        Assembler user;
        user.External("TARGET", 0x50, 5);
        Link(definerFirst ? WriteModules({{&definer, "def"}, {&user, "use"}})
                          : WriteModules({{&user, "use"}, {&definer, "def"}}));
        EXPECT_EQ(link.memory->codeWords[0x50], 0x1234) << definerFirst;
        EXPECT_EQ(link.Texts(), std::vector<std::string>{"Link ..."});
        ASSERT_NE(LookupSymbol(link.state, "TARGET"), nullptr);
        EXPECT_EQ(LookupSymbol(link.state, "TARGET")->kind, kKindCodeLabel);
        EXPECT_FALSE(LookupSymbol(link.state, "TARGET")->Has(kSymbolDeclaredOnly));
        link.state.sourceFiles.Clear();
        ResetAsmCore(link.state);
        RegisterFieldKinds(link.state.syntax.fieldKinds);
        link.host.located.clear();
        link.host.plain.clear();
    }
}

TEST_F(LinkFixture, TwoDefinitionsOfOneLabelNameBothModules)
{
    Assembler first;
    first.Word(0, 1, 1);
    first.Label("START", 0, 2);
    Assembler second;
    second.Word(1, 2, 1);
    second.Label("START", 1, 4);
    const auto sources = WriteModules({{&first, "first"}, {&second, "second"}});
    Link(sources);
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
    data.Label("BUFFER", 0x30, 1, kKindDataAddress);
    Assembler user;
    user.External("BUFFER", 0x10, 2);
    const auto sources = WriteModules({{&data, "data"}, {&user, "user"}});
    Link(sources);
    ASSERT_FALSE(link.Errors().empty());
    EXPECT_EQ(link.Errors()[0].text,
              "error A0235: " + ModuleOf(sources[1]) + " : the extern LABEL symbol 'BUFFER' has other type ...");
}

// A type one module only declares takes the definition another brings, in
// either order; a second definition is a redefinition.
TEST_F(LinkFixture, StructureTypesMeetAcrossModules)
{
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
        const uint16_t declared = user.state.syntax.types.Add(point(kSymbolDeclaredOnly, 5));
        SymbolRecord& position = user.Label("POS", 4u << 16 | 0x30, 6, kKindDataLabel);
        user.state.syntax.types.SetVariableType(user.state.syntax.symbols.OffsetOf(&position), {declared, 4});
        Link(definerFirst ? WriteModules({{&definer, "def"}, {&user, "use"}})
                          : WriteModules({{&user, "use"}, {&definer, "def"}}));
        EXPECT_EQ(link.Texts(), std::vector<std::string>{"Link ..."});
        const TypeTable& types = link.state.syntax.types;
        ASSERT_EQ(types.Count(), 1u) << definerFirst;
        EXPECT_EQ(types.GetAt(0)->size, 4u);
        EXPECT_EQ(types.GetAt(0)->FirstMember()->GetNext()->GetName(), "y");
        const SymbolRecord* linked = FindSymbolOfKind(link.state, "POS", kKindDataLabel);
        ASSERT_NE(linked, nullptr);
        const std::optional<VariableType> type = types.VariableTypeOf(link.state.syntax.symbols.OffsetOf(linked));
        ASSERT_TRUE(type.has_value());
        EXPECT_EQ(type->typeCode, kFirstStructureCode);
        EXPECT_EQ(type->arrayLength, 4);
        ResetAsmCore(link.state);
        RegisterFieldKinds(link.state.syntax.fieldKinds);
        link.host.located.clear();
        link.host.plain.clear();
    }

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
    Link({folder / "missing.asm", sources[0]});
    EXPECT_EQ(link.Texts(), (std::vector<std::string>{"Link ...",
                                                       "error A0079: error - file does not exist, stopping compilation."}));
    EXPECT_TRUE(link.state.diag.stopBuild);
    EXPECT_EQ(link.memory->codeWords[0], 0); // the module behind it was not read
}

TEST_F(LinkFixture, RelocatableModulesFollowEachOther)
{
    Assembler first;
    first.state.link.optimization = 1;
    for (uint32_t a = 0; a < 4; ++a)
        first.Word(a, static_cast<uint16_t>(0x100 + a), a + 1);
    Assembler second;
    second.state.link.optimization = 1;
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
    caller.External("BEEP", 1, 2);
    caller.Word(2, 0x102, 3);
    Assembler called;
    called.state.link.optimization = 1;
    called.RelocatableLabel("BEEP", 1, {0}, {2});
    called.Word(1, 0x201, 2);
    called.RelocatableLabel("QUIET", 3, {}, {});
    called.Word(3, 0x203, 4);
    called.state.build.publicNames = {{"BEEP", 0, nullptr}, {"QUIET", 0, nullptr}};
    ResolvePublicNames(called.state);
    called.RelocatableLabel("INNER", 2, {}, {}); // a label no reference needs

    Link(WriteModules({{&caller, "caller"}, {&called, "called"}}), 1);
    EXPECT_EQ(link.Texts(), std::vector<std::string>{"Link ..."});
    const std::vector<uint16_t> words(link.memory->codeWords, link.memory->codeWords + 8);
    EXPECT_EQ(words, (std::vector<uint16_t>{0x100, 4, 0x102, 4, 0x201, 4, 0x203, 0}));
    ASSERT_NE(LookupSymbol(link.state, "BEEP"), nullptr);
    EXPECT_EQ(LookupSymbol(link.state, "BEEP")->value, 4u);
    ASSERT_NE(LookupSymbol(link.state, "QUIET"), nullptr);
    EXPECT_EQ(LookupSymbol(link.state, "QUIET")->value, 6u);
    const SymbolRecord* inner = FindSymbolOfKind(link.state, "INNER", kKindLinkedCode);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->value, 5u);
}

TEST_F(LinkFixture, DeferredPlayAddressesArePatchedByTheirFieldKindAtLinkEnd)
{
    uint16_t expected[4] = {0x0100, 0x0000, 0, 0};
    const PlayPatchResult packed = PatchAddressField(2, expected, 0x12345); // the packer of kind 48
    ASSERT_EQ(packed.words, 2);
    link.memory->codeWords[0x30] = 0x0100;
    link.state.fields.deferredPlay.push_back({0x30, 48, kListingOffIndex, 0x12345});
    ApplyDeferredPlayAddresses(link.state);
    EXPECT_EQ(link.memory->codeWords[0x30], expected[0]);
    EXPECT_EQ(link.memory->codeWords[0x31], expected[1]);
    EXPECT_TRUE(link.state.fields.deferredPlay.empty());
    EXPECT_TRUE(link.Errors().empty());
}

} // namespace
} // namespace assembler
