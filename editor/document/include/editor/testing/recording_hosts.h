// Hosts for tests: the user's answers queued in order, and the calls the
// document made to the assembler and the breakpoint table, recorded.
#pragma once

#include "editor/editor_hosts.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace editor::testing {

// Each prompt is recorded before its queued reply is taken, so a test can check what was asked
// even when nothing was queued. RunFileWork keeps the base behaviour: the work runs at once, to
// its end.
class RecordingUi : public EditorUi {
public:
    struct ShownMessage {
        std::string text;
        unsigned style;
    };
    std::vector<ShownMessage> messages;
    std::deque<int> answers;                           // for messages; then the default
    std::deque<std::optional<std::string>> passwords;  // nothing: Cancel
    std::vector<std::string> passwordTitles;
    std::deque<std::optional<std::string>> saveNames;  // nothing: Cancel
    std::vector<std::string> saveDialogStarts;
    std::function<void()> duringMessage;               // runs inside each message box

    int Message(std::string_view text, unsigned style) override
    {
        messages.push_back({std::string(text), style});
        // The hook runs before the answer is taken, so it can still queue the answer for this box.
        // If it causes another message box, that inner box takes the front answer first.
        if (duringMessage)
            duringMessage();
        if (answers.empty())
            return platform::DefaultAnswer(style);
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::optional<std::string> AskPassword(std::string_view title) override
    {
        passwordTitles.emplace_back(title);
        return Next(passwords);
    }
    std::optional<std::string> AskSaveFileName(std::string_view initialPath) override
    {
        saveDialogStarts.emplace_back(initialPath);
        return Next(saveNames);
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const ShownMessage& message : messages)
            texts.push_back(message.text);
        return texts;
    }

private:
    // An empty queue and a queued nullopt both read as Cancel, but only the queued one is used up.
    static std::optional<std::string> Next(std::deque<std::optional<std::string>>& queue)
    {
        if (queue.empty())
            return std::nullopt;
        std::optional<std::string> next = queue.front();
        queue.pop_front();
        return next;
    }
};

// A build that knew some files, and the remaps asked of it.
class RecordingAssembler : public AssemblerSources {
public:
    std::map<std::string, int> indices; // path -> file index
    struct Remap {
        int file;
        std::vector<uint32_t> map;
    };
    std::vector<Remap> remaps;

    // The path must match the key exactly, case included.
    int FindSourceFileIndex(std::string_view path) override
    {
        auto found = indices.find(std::string(path));
        return found == indices.end() ? -1 : found->second;
    }
    bool HasBuildInformation() override { return !indices.empty(); }
    void RemapSourceLines(int fileIndex, std::span<const uint32_t> lineMap) override
    {
        // The span only views the caller's memory, so the map is copied to outlast the call.
        remaps.push_back({fileIndex, std::vector<uint32_t>(lineMap.begin(), lineMap.end())});
    }
};

// Rows {path, line, saved line}; the calls are recorded as text.
class RecordingBreakpoints : public BreakpointTable {
public:
    struct Row {
        std::string path;
        int line = 0;
        int savedLine = 0;
    };
    std::vector<Row> rows;
    std::vector<std::string> calls;
    int unbound = 0;

    int NextBreakpointOfFile(std::string_view path, int& cursor, int& row) override
    {
        for (; cursor < static_cast<int>(rows.size()); ++cursor) {
            const Row& candidate = rows[static_cast<size_t>(cursor)];
            if (candidate.path == path && candidate.line != 0) {
                row = cursor++;
                return candidate.line;
            }
        }
        return 0;
    }
    void ClearBreakpointLinesOfFile(std::string_view path) override
    {
        calls.push_back("clear " + std::string(path));
        // Saved lines stay, so kRestoreSavedLine can bring the rows back afterwards.
        for (Row& row : rows)
            if (row.path == path)
                row.line = 0;
    }
    void SetBreakpointLine(int line, int row, LineMode mode) override
    {
        calls.push_back("set " + std::to_string(line) + " " + std::to_string(row) + " " + std::to_string(mode));
        Row& target = rows.at(static_cast<size_t>(row));
        switch (mode) {
        case kSetLine: target.line = line; break;
        case kSetSavedLine: target.savedLine = line; break;
        case kClearLine: target.line = 0; break;
        case kRestoreSavedLine: target.line = target.savedLine; break;
        // The row stays in the vector, so the indices of later rows hold; only the recorded mode,
        // 4 against 2, tells this from kClearLine.
        case kLineDeleted: target.line = 0; break;
        }
    }
    void RaiseBreakpointsUnbound() override { ++unbound; }
};

} // namespace editor::testing
