// The interface every family code generator implements, and the table of
// command handlers through which a generator turns encoded commands into
// assembly lines.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace lubrik {

class CCompiler;
class TextOutput;

// Virtual operations in the order of the interface's slots; the bodies here
// are what a generator inherits when it does not override a slot.
class CFamilyGenerator {
public:
    virtual ~CFamilyGenerator() = default;

    // Slot 0: direct-key flag (nonzero: direct keys) and the key count; 1 accepted.
    virtual int CheckKeys(int /*directKeys*/, int /*keyCount*/) { return 1; }
    // Slot 1: the ranges of Rand0 to Rand3, one byte each, Rand0 in the low
    // byte; 1 accepted.
    virtual int CheckRandom(uint32_t /*ranges*/) { return 1; }
    // Slot 2: the .ASM output and the program folder (ends with a separator).
    virtual void SetOutput(TextOutput& /*asmOutput*/, const std::string& /*programFolder*/) {}
    // Slot 3.
    virtual void CheckCommands() {}
    // Slot 4: writes the whole .ASM body; nobody reads the status.
    virtual int Generate() { return 0; }
    // Slot 5.
    virtual int GetErrorCount() { return 0; }
    // Slot 6: the production-test-mode assembly file, empty when none.
    virtual void SetTestModeFile(const std::string& /*path*/) {}
    // Slot 7: the full path of the device settings file.
    virtual void SetDeviceIniPath(const std::string& /*path*/) {}

    // Runs the generator's handler of `kind` with the encoded command,
    // writing to `output`; false when it has none for that kind.
    virtual bool DispatchCommand(int /*kind*/, std::string_view /*encoded*/, TextOutput& /*output*/) { return false; }
    // The same for a command whose text begins on `line` of the output;
    // answers the line ends written, or -1 when the output must count them.
    virtual long WriteCommandAt(int kind, std::string_view encoded, TextOutput& output, long /*line*/)
    {
        DispatchCommand(kind, encoded, output);
        return -1;
    }

    CCompiler& GetCompiler() const { return compiler_; }

protected:
    explicit CFamilyGenerator(CCompiler& compiler) : compiler_(compiler) {}

private:
    CCompiler& compiler_;
};

// Makes the generator of a compile: (compiler, LUMO_CODE in upper case, device name).
using GeneratorFactory = std::function<std::unique_ptr<CFamilyGenerator>(
    CCompiler&, const std::string& lumoCode, const std::string& deviceName)>;

// One member handler per command kind; entry 0 stays empty. Several kinds
// may share a handler, which tells them apart by the command's first byte.
template <typename Generator, size_t KindCount>
class CommandHandlerTable {
public:
    using Handler = void (Generator::*)(std::string_view encoded, TextOutput& output);

    void Set(std::initializer_list<int> kinds, Handler handler)
    {
        for (int kind : kinds)
            if (kind > 0 && static_cast<size_t>(kind) < KindCount)
                handlers_[kind] = handler;
    }

    Handler At(int kind) const
    {
        return kind > 0 && static_cast<size_t>(kind) < KindCount ? handlers_[kind] : nullptr;
    }

    // Runs the handler of the command's kind (byte 0). An empty command, a
    // kind outside the table or an empty entry writes nothing: false.
    bool Dispatch(Generator& generator, std::string_view encoded, TextOutput& output) const
    {
        return !encoded.empty() && Run(generator, static_cast<unsigned char>(encoded[0]), encoded, output);
    }

    // The same for a kind the caller names.
    bool Run(Generator& generator, int kind, std::string_view encoded, TextOutput& output) const
    {
        Handler handler = At(kind);
        if (!handler || encoded.empty())
            return false;
        (generator.*handler)(encoded, output);
        return true;
    }

private:
    std::array<Handler, KindCount> handlers_{};
};

} // namespace lubrik
