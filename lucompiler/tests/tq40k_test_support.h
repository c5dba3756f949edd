// A TQ40K generator over a compiler whose lists the tests fill by hand, and
// hand-made encoded commands.
#pragma once

#include "compiler/compile_context.h"
#include "lu_test_support.h"
#include "compiler/compiler.h"
#include "output/text_output.h"
#include "tq40k/tq40k_generator.h"

#include <gtest/gtest.h>

#include <string>

namespace lubrik::testing {

class Tq40kTest : public ::testing::Test {
protected:
    Tq40kTest()
    {
        Context().currentCompiler = &compiler;
        ResetCompileContext();
        CompileContext& context = Context();
        context.model.pageBase = 3;
        context.model.ioPinCount = 12;
        // Paths P1 IDLE, P2 A, P3 B; label L1 L1; output state O1 OS.
        for (const char* name : {"IDLE", "A", "B"})
            compiler.GetPathList().emplace_back(name, 1, 1, 0, 0);
        compiler.GetLabelList().emplace_back("L1", 1, 0, 0);
        generator.SetOutput(asmText, "");
    }
    ~Tq40kTest() override { ResetCompileContext(); }

    // The text one handler writes for the code.
    std::string Run(const std::string& code)
    {
        StringOutput out;
        generator.Handlers().Dispatch(generator, code, out);
        return out.Text();
    }

    struct HandlerCase {
        std::string code;
        std::string text;
        int page; // current RAM page afterwards; it starts at 9
    };
    void ExpectCases(std::initializer_list<HandlerCase> cases)
    {
        for (const HandlerCase& c : cases) {
            Context().currentPage = 9;
            EXPECT_EQ(Run(c.code), c.text) << ::testing::PrintToString(c.code);
            EXPECT_EQ(Context().currentPage, c.page) << ::testing::PrintToString(c.code);
        }
    }

    std::vector<ErrorEntry> Errors() const { return CompilerErrors(compiler); }

    CCompiler compiler;
    StringOutput asmText;
    CTQ40K generator{compiler, "TQ40KLU.ASM", "TQ40K_12"};
};

} // namespace lubrik::testing
