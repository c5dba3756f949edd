// The assembler's host: the Build pane's lines go to standard output as the
// pane would show them (or to the pane a window gives), message boxes to
// the installed presenter, and the settings are those of the device
// settings file.
#pragma once

#include "assembler/host_interfaces.h"

#include <cstdio>
#include <functional>
#include <string_view>

namespace shell {

// A line the assembler gives the Build pane, the clear at a build's start,
// or the marking of the messages' lines at its end.
struct BuildPaneLine {
    enum Kind { Plain, Located, Numbered, Clear, MarkLines } kind = Plain;
    std::string_view text;
    std::string_view file;
    int line = 0;
    bool warning = false; // a located line's message is a warning
};
using BuildPaneSink = std::function<void(const BuildPaneLine&)>;

class ConsoleAsmHost : public assembler::AsmMessageSink,
                       public assembler::AsmBuildProgress,
                       public assembler::AsmSettings,
                       public assembler::AsmMessageBox {
public:
    // `errorLogWanted`: the build writes the .ERR log (the command-line modes).
    ConsoleAsmHost(std::FILE* out, int codeOverWriteWord, bool errorLogWanted = true);

    void PostLocated(std::string_view path, uint32_t line, std::string_view text,
                     assembler::MessageKind kind) override;
    void PostNumbered(std::string_view text) override;
    void PostPlain(std::string_view text) override;
    void ClearBuildOutput() override;
    void MarkBuildMessages() override;
    bool StopRequested() override { return false; }
    bool OverwriteCheckEnabled() override;
    bool OverwriteReportsWarnings() override;
    bool ErrorLogWanted() override { return errorLogWanted_; }
    bool ListingWanted() override { return listingWanted_; }
    // The .LST command's request: the next builds make the listing.
    void SetListingWanted(bool wanted) { listingWanted_ = wanted; }
    int Show(std::string_view text, unsigned style) override;

    // The Build pane's lines go to `sink` instead of the output file.
    void SetLineSink(BuildPaneSink sink) { sink_ = std::move(sink); }

    assembler::AsmHost Host(assembler::AsmDebuggerHooks& debugger, assembler::AudioConverter* audio);

private:
    void Line(std::string_view text);

    std::FILE* out_;
    BuildPaneSink sink_;
    int codeOverWriteWord_;
    bool errorLogWanted_;
    int numbered_ = 0;
    bool listingWanted_ = false;
};

} // namespace shell
