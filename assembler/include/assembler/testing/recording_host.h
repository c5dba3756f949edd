// A host for tests: records every call the assembler makes to the outside
// and answers settings and questions as the test sets them.
#pragma once

#include "assembler/host_interfaces.h"

#include <optional>
#include <string>
#include <vector>

namespace assembler::testing {

// Stands in for the whole outside of the assembler: one object implements the five host
// interfaces, and Host() hands it out under each of them. Calls that report something are appended
// to public lists or counted, while calls that ask something return a public field as it stands at
// that moment. A test therefore sets the answers before the call that reads them and inspects the
// lists afterwards. Nothing here empties the lists, so a second build on the same object adds to
// the first one's records.
class RecordingHost : public AsmMessageSink,
                      public AsmBuildProgress,
                      public AsmDebuggerHooks,
                      public AsmSettings,
                      public AsmMessageBox {
public:
    struct Located {
        std::string path;
        uint32_t line;
        std::string text;
        MessageKind kind;
        // Compares path, line, text and kind together, so a test can match a whole list of
        // messages at once.
        bool operator==(const Located&) const = default;
    };
    struct Box {
        std::string text;
        unsigned style;
        bool operator==(const Box&) const = default;
    };

    void PostLocated(std::string_view path, uint32_t line, std::string_view text, MessageKind kind) override
    {
        // The views are copied into strings because a view owns no text and the record is read
        // after the call.
        located.push_back({std::string(path), line, std::string(text), kind});
    }
    void PostNumbered(std::string_view text) override { numbered.emplace_back(text); }
    void PostPlain(std::string_view text) override { plain.emplace_back(text); }
    bool StopRequested() override { return stopRequested; }
    void ShowProgress() override { progress.emplace_back("show"); }
    void SetProgressFile(std::string_view path) override { progress.push_back("file " + std::string(path)); }
    void SetProgressLine(uint32_t line) override { progress.push_back("line " + std::to_string(line)); }
    void SetProgressCounts(int errors, int warnings) override
    {
        progress.push_back("counts " + std::to_string(errors) + " " + std::to_string(warnings));
    }
    void HideProgress() override { progress.emplace_back("hide"); }
    void RemoveAllBreakpoints() override { ++breakpointRemovals; }
    bool OverwriteCheckEnabled() override { return overwriteCheck; }
    bool OverwriteReportsWarnings() override { return overwriteWarnings; }
    bool ErrorLogWanted() override { return errorLogWanted; }
    bool ListingWanted() override { return listingWanted; }
    int Show(std::string_view text, unsigned style) override
    {
        boxes.push_back({std::string(text), style});
        return boxAnswer;
    }

    // The result points to this object, which must outlive it; a copy of the recorder would not
    // receive its calls.
    AsmHost Host() { return AsmHost{this, this, this, this, this}; }

    // The texts of the located messages, or of those of one kind.
    std::vector<std::string> LocatedTexts(std::optional<MessageKind> kind = std::nullopt) const
    {
        std::vector<std::string> texts;
        for (const Located& message : located)
            if (!kind || message.kind == *kind)
                texts.push_back(message.text);
        return texts;
    }
    // "line: text" of each error, for messages that must stand at their line.
    std::vector<std::string> ErrorLines() const
    {
        std::vector<std::string> lines;
        for (const Located& message : located)
            if (message.kind == kError)
                lines.push_back(std::to_string(message.line) + ": " + message.text);
        return lines;
    }

    std::vector<Located> located;
    std::vector<std::string> numbered;
    std::vector<std::string> plain;
    // One list for the five progress calls keeps their order relative to each other.
    std::vector<std::string> progress; // "show", "file P", "line N", "counts E W", "hide"
    std::vector<Box> boxes;
    int breakpointRemovals = 0;
    // Stays as set, so once true each later poll also asks for a stop.
    bool stopRequested = false;
    bool overwriteCheck = false;
    bool overwriteWarnings = false;
    bool errorLogWanted = false;
    bool listingWanted = false;
    int boxAnswer = 1;
};

} // namespace assembler::testing
