// The open project's [BREAKFILE] (the file list) and [BREAKPOINT] (one
// "ITEM_%d" per used row: file, line, enabled, hardware, count, type).
#include "breakpoints/breakpoint_manager.h"

#include "platform/ini_file.h"
#include "platform/paths.h"
#include "project/project_file.h"
#include "project/project_lists.h"

#include <charconv>
#include <optional>

namespace debugger {
namespace {

constexpr const char* kFileSection = "BREAKFILE";
constexpr const char* kRowSection = "BREAKPOINT";

struct StoredRow {
    int file, line, enabled, hardware, count, type;
};

// Exactly six decimal numbers joined by '_'.
std::optional<StoredRow> ParseStoredRow(std::string_view text)
{
    int numbers[6];
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 6; ++i) {
        if (i > 0) {
            if (at == end || *at != '_')
                return std::nullopt;
            ++at;
        }
        const auto [next, error] = std::from_chars(at, end, numbers[i]);
        // A missing number and one too large for int both end here, so numbers[i] is not read
        // unset.
        if (error != std::errc())
            return std::nullopt;
        at = next;
    }
    // Anything left after the sixth number, such as a seventh field, rejects the whole text.
    if (at != end)
        return std::nullopt;
    return StoredRow{numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5]};
}

std::string ItemKey(int n)
{
    return "ITEM_" + std::to_string(n);
}

} // namespace

void BreakpointManager::SerializeBreakpoints(bool load, shell::ProjectLists& project)
{
    // Without a project a load leaves the table as it is.
    if (!project.projectOpen) {
        if (!load)
            ClearBreakpointTable();
        return;
    }
    platform::IniFile file(platform::ResolveUserPath(project.buildTarget));
    std::vector<std::string> paths;
    if (!load) {
        platform::IniEntries items;
        {
            // The block ends before ClearBreakpointTable below, which takes the same non-recursive
            // lock.
            const Guard guard(lock_);
            // Compacting comes before the paths and the rows are read, so the file numbers written
            // fit the list written with them.
            rows_.CompactFiles();
            for (const BreakpointFile& listed : rows_.Files())
                paths.push_back(listed.path);
            for (int r = 0; r < kBreakpointRows; ++r) {
                const BreakpointRow& row = rows_.Row(r);
                if (!row.Used())
                    continue;
                // Numbered by items written, not by row: used rows 0 and 3 become ITEM_0 and
                // ITEM_1. LoadRows stops at the first missing number, so a gap would lose the rows
                // after it.
                items.emplace_back(ItemKey(static_cast<int>(items.size())),
                                   std::to_string(row.file) + '_' + std::to_string(row.line) + '_' +
                                       std::to_string(row.enabled ? -1 : 0) + '_' +
                                       std::to_string(row.hardware ? -1 : 0) + '_' + std::to_string(row.count) + '_' +
                                       std::to_string(row.type));
            }
        }
        shell::SerializeProjectSection(false, project, paths, kFileSection);
        file.ReplaceSection(kRowSection, items);
        // A save also empties the table; the rows then stand only in the project file until the
        // next load.
        ClearBreakpointTable();
        return;
    }
    // This fills paths, which must come first because the rows name their files by position in
    // that list.
    shell::SerializeProjectSection(true, project, paths, kFileSection);
    LoadRows(paths, file.Snapshot());
    // An open document shows them, and its marks carry them through edits.
    display_.MarkBreakpointsInDocs(-1);
}

void BreakpointManager::LoadRows(const std::vector<std::string>& paths, const platform::IniSnapshot& stored)
{
    const Guard guard(lock_);
    rows_.Clear();
    linesDeleted_ = 0;
    // One row per listed file at most: a longer list has entries no row can use.
    for (size_t k = 0; k < paths.size() && k < kBreakpointFiles; ++k)
        rows_.Files().push_back({paths[k], SourceIndexOrNotInBuild(display_.FindSourceFileIndex(paths[k]))});
    int filled = 0;
    // n moves past rejected items while filled grows only for accepted ones, so a bad item leaves
    // no hole in the table.
    for (int n = 0; filled < kBreakpointRows; ++n) {
        // An ini value cannot hold a line break, so this default tells an absent key from an empty
        // value.
        constexpr std::string_view kMissing = "\n";
        const std::string value = stored.ReadString(kRowSection, ItemKey(n), kMissing);
        if (value == kMissing)
            break;
        const std::optional<StoredRow> item = ParseStoredRow(value);
        // The file must be a position in the list just loaded, and the count must fit the row's
        // single byte. A count trigger needs at least 2, while a single break may carry 0 or 1.
        if (!item || item->file < 0 || item->file >= static_cast<int>(rows_.Files().size()) || item->line <= 0 ||
            item->line > 0x7FFFF || (item->type != kSingleBreak && item->type != kCountTrigger) || item->count < 0 ||
            item->count > 255 || (item->type == kCountTrigger && item->count < 2))
            continue;
        bool duplicate = false;
        // Two rows never share a file and line after a load: the first item wins.
        for (int r = 0; r < filled; ++r)
            duplicate = duplicate || (rows_.Row(r).file == item->file && rows_.Row(r).line == item->line);
        if (duplicate)
            continue;
        BreakpointRow& row = rows_.Row(filled++);
        row.file = item->file;
        row.line = row.savedLine = item->line;
        // Bit 0 decides, so both the -1 that a save writes and a plain 1 read as true.
        row.enabled = (item->enabled & 1) != 0;
        row.hardware = (item->hardware & 1) != 0;
        // A stored -1 gives 255 here; a successful placement overwrites it with the target's real
        // slot.
        row.slot = static_cast<uint8_t>(item->hardware & 0xFF);
        row.count = static_cast<uint8_t>(item->count);
        row.type = static_cast<uint8_t>(item->type);
    }
}

} // namespace debugger
