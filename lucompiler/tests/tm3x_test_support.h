// A voice-family generator over a compiler whose lists the tests fill by
// hand: paths p1, p2, p3, the output state OS, the label L1 and the [ASM]
// macro Mac.
#pragma once

#include "compiler/compile_context.h"
#include "compiler/compiler.h"
#include "lu_test_support.h"
#include "output/text_output.h"
#include "tm3x/family_generators.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace lubrik::testing {

class Tm3xTest : public ::testing::Test {
protected:
    Tm3xTest()
    {
        Context().currentCompiler = &compiler;
        ResetCompileContext();
        for (const char* name : {"p1", "p2", "p3"})
            compiler.GetPathList().emplace_back(name, 1, 1, 0, 0);
        compiler.GetOutputStateList().emplace_back("OS", 1, 1, 0, 0, 0);
        compiler.GetLabelList().emplace_back("L1", 0, 0, 1);
        compiler.GetAsmMacroList().emplace_back("Mac", 1, 1);
        compiler.GetAsmLineList().emplace_back("\tNOP\n", 1, 0, 1);
    }
    ~Tm3xTest() override { ResetCompileContext(); }

    // A generator of the family; it writes its passes into asmText.
    Tm3xGenerator& Make(const GeneratorClass& family, const std::string& codeTemplate = "TM3XLU.ASM")
    {
        generator_ = family.createObject(compiler, codeTemplate, "DEV1");
        auto& made = dynamic_cast<Tm3xGenerator&>(*generator_);
        made.SetOutput(asmText, "/prog/");
        return made;
    }

    // An input state on line 11 + its position with these trigger entries,
    // each on line 101 + its position.
    void AddState(const std::string& name, std::initializer_list<const char*> entries)
    {
        std::vector<CTextItem>& triggers = compiler.GetTriggerList();
        int first = static_cast<int>(triggers.size()) + 1;
        for (const char* entry : entries)
            triggers.emplace_back(entry, 101 + static_cast<int>(triggers.size()), 0, 1);
        std::vector<CInputState>& states = compiler.GetInputStateList();
        states.emplace_back(name, 11 + static_cast<int>(states.size()), first,
                            first + static_cast<int>(entries.size()) - 1);
    }

    // The text that the handler of the code's kind writes.
    static std::string Run(Tm3xGenerator& generator, const std::string& code)
    {
        StringOutput out;
        generator.Handlers().Dispatch(generator, code, out);
        return out.Text();
    }

    std::vector<ErrorEntry> Errors() const { return CompilerErrors(compiler); }

    CCompiler compiler;
    StringOutput asmText;

private:
    std::unique_ptr<CFamilyGenerator> generator_;
};

// Handlers run on codes written by hand.
class Tm3xHandlersTest : public Tm3xTest {
protected:
    struct Case {
        const GeneratorClass& family;
        std::string code;
        std::string text;
    };
    // Each code through a fresh generator of its family.
    void ExpectTexts(std::initializer_list<Case> cases, const std::string& codeTemplate = "TM3XLU.ASM")
    {
        for (const Case& c : cases)
            EXPECT_EQ(Run(Make(c.family, codeTemplate), c.code), c.text)
                << c.family.className << " " << codeTemplate << " " << ::testing::PrintToString(c.code);
    }
    void SetBackground(int path, int code)
    {
        Context().backgroundPathActive = path;
        Context().backgroundCodeActive = code;
    }
};

using Encoder = int (Tm3xGenerator::*)(int, std::string_view, std::string&);

inline constexpr int kLine = 7;

// Encoders run on command texts.
class Tm3xEncodersTest : public Tm3xTest {
protected:
    struct Case {
        const GeneratorClass& family;
        Encoder encoder;
        std::string text;
        std::string code = {};  // empty: not taken
        std::string error = {}; // empty: none
        int errorLine = kLine;
        bool countedByGenerator = true; // else by the compiler alone
    };

    // Each case through a fresh generator of the family with up to 6 direct
    // keys (as many as the model has pins) and the random ranges 3 and 7.
    void ExpectEncodings(std::initializer_list<Case> cases, const std::string& codeTemplate = "TM3XLU.ASM")
    {
        for (const Case& c : cases) {
            Tm3xGenerator& generator = Make(c.family, codeTemplate);
            ASSERT_EQ(generator.CheckKeys(1, std::min(Context().model.ioPinCount, 6)), 1);
            ASSERT_EQ(generator.CheckRandom(0x0703), 1);
            const size_t errorsBefore = Errors().size();
            std::string code = "untouched";
            const int length = (generator.*c.encoder)(kLine, c.text, code);
            const std::string where = std::string(c.family.className) + " " + codeTemplate + " " + c.text;
            EXPECT_EQ(length, static_cast<int>(c.code.size())) << where;
            EXPECT_EQ(code, c.code.empty() ? "untouched" : c.code) << where;
            std::vector<ErrorEntry> errors = Errors();
            errors.erase(errors.begin(), errors.begin() + static_cast<long>(errorsBefore));
            std::vector<ErrorEntry> expected;
            if (!c.error.empty())
                expected.push_back({c.errorLine, c.error});
            EXPECT_EQ(errors, expected) << where;
            EXPECT_EQ(generator.GetErrorCount(), c.countedByGenerator ? static_cast<int>(errors.size()) : 0) << where;
        }
    }

    static std::string Targets(int count, const std::string& target)
    {
        std::string list = "[";
        for (int i = 0; i < count; ++i)
            list += target + "/";
        return list + "]";
    }
    static std::string References(int count, const std::string& reference)
    {
        std::string list = Bytes({count});
        for (int i = 0; i < count; ++i)
            list += reference + "@";
        return list;
    }
};

inline const GeneratorClass& Tm37() { return CTM37::RuntimeClass(); }
inline const GeneratorClass& Tm380() { return CTM380::RuntimeClass(); }
inline const GeneratorClass& Tm383() { return CTM383::RuntimeClass(); }

} // namespace lubrik::testing
