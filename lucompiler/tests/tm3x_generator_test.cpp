/*
 * Checks how a generator is set up before script code is translated: the model limits that follow
 * from a template name, the state of an object fresh from a class record, and the commands that
 * reach the handlers through DispatchLuCommand. Making a generator writes limits into the model
 * settings of the shared context, so the first test puts its inputs there before Make and reads
 * the results back afterwards.
 */
#include "pathcode/command_dispatch.h"
#include "tm3x_test_support.h"

#include <filesystem>

namespace lubrik::testing {
namespace {

using Tm3xGeneratorTest = Tm3xTest;

TEST_F(Tm3xGeneratorTest, CodeTemplateChoosesTheModel)
{
    struct Case {
        const GeneratorClass& family;
        // Upper and lower case matter: TM35_4LU.ASM gives CTM37 four pins, while the same name in
        // lower case gives six, as TM37LU.ASM does.
        std::string codeTemplate;
        int mixedKeyMode;
        int pins;
        int variables;
        int fvSupport; // the driver left 3 and 0x08
        int fvPortMask;
    } const cases[] = {
        {Tm37(), "TM35_4LU.ASM", 0, 4, 6, 1, 4},
        {Tm37(), "TM35_2LU.ASM", 0, 2, 6, 3, 0x08},
        {Tm37(), "tm35_4lu.asm", 0, 6, 6, 3, 0x08},
        {Tm37(), "TM37LU.ASM", 0, 6, 6, 3, 0x08},
        {Tm380(), "TM38_12X.ASM", 0, 12, 16, 3, 0x08},
        {Tm380(), "tm38_12x.asm", 0, 8, 16, 3, 0x08},
        {Tm380(), "tm38dx.asm", 0, 4, 16, 1, 4},
        {Tm380(), "TM35_4LU.ASM", 0, 4, 16, 1, 4},
        {Tm383(), "TM383LU.ASM", 0, 16, 16, 3, 0x08},
        {Tm383(), "TM383LU.ASM", 1, 16, 12, 3, 0x08},
    };
    for (const Case& c : cases) {
        ModelSettings& model = Context().model;
        // Four-pin rows change these two values to 1 and 4 in the shared context, so without the
        // reset the next row would start from the results of the last one.
        model.fvSupport = 3;
        model.fvPortMask = 0x08;
        Context().mixedKeyMode = c.mixedKeyMode;
        Make(c.family, c.codeTemplate);
        EXPECT_EQ(std::make_tuple(model.ioPinCount, model.variableCount, model.fvSupport, model.fvPortMask),
                  std::make_tuple(c.pins, c.variables, c.fvSupport, c.fvPortMask))
            << c.family.className << " " << c.codeTemplate << " mixed " << c.mixedKeyMode;
    }
}

TEST_F(Tm3xGeneratorTest, ClassRecordsMakeFreshGenerators)
{
    for (const GeneratorClass* family : {&Tm37(), &Tm380(), &Tm383()}) {
        std::unique_ptr<CFamilyGenerator> made = family->createObject(compiler, "TM3XLU.ASM", "DEV1");
        // The cast to a reference throws on a wrong type, so the checks below cannot run on a null
        // pointer.
        auto& generator = dynamic_cast<Tm3xGenerator&>(*made);
        EXPECT_EQ(&generator.GetRuntimeClass(), family);
        EXPECT_EQ(family->schema, 0xFFFFu);
        EXPECT_EQ(generator.KeyCount(), -1);
        EXPECT_EQ(generator.GetErrorCount(), 0);
        EXPECT_EQ(&generator.GetCompiler(), &compiler);
    }
    EXPECT_EQ(Tm37().className, "CTM37");
    EXPECT_EQ(Tm380().className, "CTM380");
    EXPECT_EQ(Tm383().className, "CTM383");
    // Background code is kept in memory: no file appears beside the script.
    EXPECT_FALSE(std::filesystem::exists("backgnd.tmp"));
}

TEST_F(Tm3xGeneratorTest, DispatchReachesTheFamilyTableOnly)
{
    Tm3xGenerator& generator = Make(Tm380());
    StringOutput asmFile;
    Context().asmStream = &asmFile;
    DispatchLuCommand(generator, 7, Code(7));
    DispatchLuCommand(generator, 1, Code(1, "Idle"));
    DispatchLuCommand(generator, 33, Code(33));   // past the table
    DispatchLuCommand(generator, 0, Code(0));     // entry 0 is empty
    DispatchLuCommand(generator, 7, std::string()); // no code
    // The context holds a bare pointer to the local output, which must not outlive this test.
    Context().asmStream = nullptr;
    EXPECT_EQ(asmFile.Text(), "\tJMP\t@@SCANKEY1\n\tPAGE1\t\n\tMOV\tTrigState1\tIdle1\n\tMOV\tTrigState2\tIdle2\n");
    EXPECT_EQ(Run(generator, std::string("\x28\x01X", 3)), "");
}

} // namespace
} // namespace lubrik::testing
