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

inline const GeneratorClass& Tm37() { return CTM37::RuntimeClass(); }
inline const GeneratorClass& Tm380() { return CTM380::RuntimeClass(); }
inline const GeneratorClass& Tm383() { return CTM383::RuntimeClass(); }

} // namespace lubrik::testing
