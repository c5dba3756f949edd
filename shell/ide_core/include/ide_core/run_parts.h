// The parts of a windowed run that its windows consult: the build commands,
// the assembler and the debugger. The application owns them and answers
// for them; the windows hold this narrow view of it.
#pragma once

namespace shell {

class AssemblerSession;
class BuildCommands;
class IdeDebugger;

class RunParts {
public:
    virtual ~RunParts() = default;
    // Null until start-up has made them.
    virtual BuildCommands* Build() const = 0;
    virtual AssemblerSession* Assembler() const = 0;
    virtual IdeDebugger& Debugger() const = 0;

    // A build runs on its worker.
    bool BuildRunning() const;
    bool LuMode() const;
};

} // namespace shell
