// A state reading one source text, with the scanner in the new syntax.
#pragma once

#include "asm_fixture.h"

#include "assembler/asm_state.h"
#include "assembler/diagnostics.h"

#include <string>
#include <vector>

namespace assembler {

class SyntaxFixture : public AsmFixture {
protected:
    void Source(std::string text, bool oldSyntax = false)
    {
        ResetAsmCore(state);
        host.located.clear();
        EnterSource("t.asm", std::move(text));
        state.syntax.scanner.oldSyntax = oldSyntax;
    }

    // The error texts posted so far.
    std::vector<std::string> Errors() const { return host.LocatedTexts(kError); }

    // Runs `body` as one statement.
    template <typename Body> void Statement(Body&& body)
    {
        RunAtRecoveryPoint(state, body);
    }
};

} // namespace assembler
