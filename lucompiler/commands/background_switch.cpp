// {path}P and {state}O: start a background path or a background output state.
#include "commands/encoded_command.h"
#include "commands/name_lookups.h"
#include "commands/path_command_encoders.h"
#include "compiler/compile_context.h"
#include "compiler/compiler.h"

namespace lubrik {
namespace {

// The number is written as a single byte of the encoded form, so 255 is the highest that fits.
constexpr int kMaxBackgroundCommands = 255;

// Answers the length of the stored form, or 0 after a reported error. `path` counts from 1, so the
// caller must have ruled out 0 before the list is indexed with path - 1.
int EncodeBackgroundPath(int line, std::string_view name, char letter, int path, std::string& code)
{
    const std::string quoted(name);
    if (letter != 'P') {
        ReportCompileError(line, "error LU0112: Expected command: {" + quoted + "}p.");
        return 0;
    }
    if (!(Context().currentCompiler->GetPathList()[path - 1].flags & CPath::kBackground)) {
        ReportCompileError(line, "error LU0113: \"" + quoted + "\" is not declared as background path.");
        return 0;
    }
    return Accept(code, CountedForm(8, name));
}

// Unlike a path, which is encoded by name, a state is encoded by a number. The number is given out
// at the first use and kept in the named value list under the key (19, length, name), so a later
// use of the same state finds it again and takes no new one.
int EncodeBackgroundState(int line, std::string_view name, char letter, int index, std::string& code)
{
    const std::string quoted(name);
    if (letter != 'O') {
        ReportCompileError(line, "error LU0114: Expected command: {" + quoted + "}o.");
        return 0;
    }
    CCompiler& compiler = *Context().currentCompiler;
    COutputState& state = compiler.GetOutputStateList()[index - 1];
    if (!state.backgroundFlag) {
        ReportCompileError(line, "error LU0115: \"" + quoted + "\" is not declared as background path.");
        return 0;
    }
    state.used = 1;
    std::string key = CountedForm(19, name);
    int number = FindBackgroundStateNumber(key);
    if (number == 0) {
        int& counter = Context().backgroundCommandCount;
        // Counted up before the test: the 255th state is still accepted, the next one makes 256
        // and is reported. The counter is not set back, so each further new state is reported too.
        if (++counter > kMaxBackgroundCommands) {
            ReportCompileError(line, "error LU0116: Maximum 255 background commands in an lu file. ");
            return 0;
        }
        number = counter;
        compiler.GetNamedValueList().emplace_back(std::move(key), number, 0, 1);
    }
    return Accept(code, {Byte(21), Byte(1), Byte(number)});
}

} // namespace

// Answers 0 without a message when the text has no closed brace or the name is neither a path nor
// an output state. Paths are looked up first, so a name in both lists counts as a path.
int EncodeBackgroundSwitch(int line, std::string_view text, std::string& code)
{
    if (text.empty() || text[0] != '{')
        return 0;
    size_t close = text.find('}');
    if (close == std::string_view::npos)
        return 0;
    std::string_view name = text.substr(1, close - 1);
    while (!name.empty() && name.front() == '/')
        name.remove_prefix(1);
    while (!name.empty() && name.back() == '/')
        name.remove_suffix(1);
    // With nothing behind the brace the letter is '\0', which matches neither command and leads to
    // the "Expected command" error.
    char letter = close + 1 < text.size() ? text[close + 1] : '\0';
    if (int path = LookupPathIndex(name); path > 0)
        return EncodeBackgroundPath(line, name, letter, path, code);
    if (int index = FindOutputStateIndex(name); index > 0)
        return EncodeBackgroundState(line, name, letter, index, code);
    return 0;
}

} // namespace lubrik
