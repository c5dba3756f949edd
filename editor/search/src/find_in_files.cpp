/*
 * Turns a request into a list of folders, walks them in turn and reports matching lines through
 * the caller's output. RunFindInFiles hands the folders from SearchFolders to a single Walk, so
 * the hit count and the stop check span the whole search. In a folder the walk first searches the
 * files that the patterns take, then goes down into subfolders if asked. A file is read twice,
 * once to learn its encoding and once to look for the text in the bytes of that encoding. The
 * searching and closing lines are built here, but it is the caller who shows them.
 */
#include "editor/find_in_files.h"

#include "editor/line_reader.h"

#include "platform/no_case.h"
#include "platform/regular_file.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace editor {

namespace fs = std::filesystem;

namespace {

constexpr size_t kAdditionalFolders = 32;

// Brings a folder to the form the comparisons below rely on: '/' as separator and none at the end.
// "C:\src\" becomes "C:/src"; a lone "/" stays, since without it the root would be an empty name.
std::string Normalised(std::string folder)
{
    std::replace(folder.begin(), folder.end(), '\\', '/');
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

bool SameFolder(std::string_view a, std::string_view b) { return platform::EqualsNoCase(a, b); }

// Empty pieces are dropped, so "*.cpp;;*.h" gives two patterns and an empty text gives none, which
// takes no file. Spaces around a pattern are kept as part of it.
std::vector<std::string> Patterns(std::string_view types)
{
    std::vector<std::string> patterns;
    size_t start = 0;
    while (start <= types.size()) {
        const size_t end = std::min(types.find(';', start), types.size());
        if (end > start)
            patterns.emplace_back(types.substr(start, end - start));
        start = end + 1;
    }
    return patterns;
}

// Matches byte by byte and remembers the last '*' alone: on a mismatch that star takes one byte
// more and the rest is tried again. With "*.c" and "a.bc.c" the first ".", followed by 'b', fails,
// and the star grows until it holds "a.bc".
bool Wildcard(std::string_view name, std::string_view pattern)
{
    size_t n = 0;
    size_t p = 0;
    size_t starP = std::string_view::npos;
    size_t starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || platform::EqualsNoCase(name.substr(n, 1), pattern.substr(p, 1)))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // The name is used up; stars left over may stand for nothing, anything else in the pattern
    // fails.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// Thrown from the line callback to leave a file before its end; File catches it, so it never
// reaches the caller.
struct StopReading {};

// Keeps references to the request, the stop flag and the output, so these must outlive it.
class Walk {
public:
    Walk(const FindInFilesRequest& request, const std::atomic<bool>& stop, FindInFilesOutput& output)
        : request_(request), stop_(stop), output_(output), patterns_(Patterns(request.fileTypes))
    {
    }

    // Relaxed order is enough, as the flag is a bare signal and no other data is read on the
    // strength of it. A line adds one hit at most and this is asked before each line, so the count
    // cannot pass the limit.
    bool Done() const { return stop_.load(std::memory_order_relaxed) || result.hits >= kFindInFilesHitLimit; }

    // Reads the whole folder before searching, so the listing is closed before the walk goes
    // deeper. An error in the listing ends it quietly, and the entries read so far are still
    // searched.
    void Folder(const std::string& folder)
    {
        std::error_code error;
        std::vector<std::pair<std::string, bool>> entries; // name, is a folder
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            std::error_code kind;
            // The link itself is asked here and its target in the next line: a link to a folder is
            // then neither kind and is left out, which keeps the walk from circling, while a link
            // to a regular file is searched.
            const bool directory = it->symlink_status(kind).type() == fs::file_type::directory;
            const bool regular = !directory && it->status(kind).type() == fs::file_type::regular;
            if (directory || regular)
                entries.emplace_back(it->path().filename().string(), directory);
        }
        // The file system lists in no set order; sorting by name bytes makes the order of hits
        // repeatable.
        std::sort(entries.begin(), entries.end());
        // A file that several patterns take is searched once, with the first.
        std::vector<bool> searched(entries.size());
        // Patterns are the outer loop, so with "*.h;*.c" the headers of a folder come before its
        // sources.
        for (const std::string& pattern : patterns_) {
            for (size_t i = 0; i < entries.size() && !Done(); ++i) {
                if (entries[i].second || searched[i] || !MatchesFilePattern(entries[i].first, pattern))
                    continue;
                searched[i] = true;
                File(folder + "/" + entries[i].first);
            }
        }
        if (!request_.subfolders)
            return;
        for (const auto& [name, directory] : entries) {
            if (Done())
                return;
            if (directory)
                Folder(folder + "/" + name);
        }
    }

    FindInFilesResult result;

private:
    void File(const std::string& path)
    {
        const platform::FilePtr file = platform::OpenRegularFile(path);
        if (!file)
            return; // files that do not open are skipped, and so are pipes and devices
        // A first reading tells the file's encoding, which decides the bytes
        // searched for and where characters start.
        EncodingDetector detector;
        if (!ReadTextFileLines(file.get(), nullptr, 0, [&](std::string_view text) { detector.Feed(text); }))
            return;
        // Back to the start for the second reading, as the first one has used the file up.
        std::rewind(file.get());
        const TextEncoding encoding = detector.Result();
        const std::string& what = encoding == TextEncoding::Utf8 ? request_.textUtf8 : request_.text;
        int line = 0;
        const int length = static_cast<int>(what.size());
        try {
            ReadTextFileLines(file.get(), nullptr, 0, [&](std::string_view text) {
                if (Done())
                    throw StopReading{};
                ++line;
                // A line counts once however many matches it holds. An empty search text gives no
                // hits, since FindInLine finds nothing for it.
                if (static_cast<int>(text.size()) >= length &&
                    FindInLine(text, what, 0, static_cast<int>(text.size()), request_.options, encoding)) {
                    ++result.hits;
                    output_.Hit(path, line, FindPaneLine(path, line, text));
                }
            });
        } catch (const StopReading&) {
        }
    }

    const FindInFilesRequest& request_;
    const std::atomic<bool>& stop_;
    FindInFilesOutput& output_;
    std::vector<std::string> patterns_;
};

} // namespace

// Both names should be normalised. The byte after the prefix must be '/', so "/src/lib" is inside
// "/src" but "/srcold" is not. The root already ends with its '/', hence its own case.
bool IsInsideFolder(std::string_view a, std::string_view b)
{
    if (b.size() < a.size())
        return platform::EqualsNoCase(a.substr(0, b.size()), b) && (a[b.size()] == '/' || b == "/");
    return SameFolder(a, b);
}

// Drops folders that would be searched twice. With subfolders, main "/p/a" and additional "/p",
// "/p/b", "/P" leave "/p" alone: it covers the main folder and "/p/b", and "/P" equals it.
std::vector<std::string> SearchFolders(const FindInFilesRequest& request)
{
    const std::string main = Normalised(request.folder);
    std::vector<std::string> additional;
    for (size_t i = 0; i < request.additional.size() && i < kAdditionalFolders; ++i)
        additional.push_back(Normalised(request.additional[i]));
    std::vector<std::string> included;
    for (size_t i = 0; i < additional.size(); ++i) {
        const std::string& folder = additional[i];
        bool skip = false;
        if (!request.subfolders) {
            skip = SameFolder(folder, main);
            // Of equal folders the last one stays: main "/p" with "/q", "/r", "/q" gives "/p",
            // "/r", "/q".
            for (size_t j = i + 1; j < additional.size() && !skip; ++j)
                skip = SameFolder(folder, additional[j]);
        } else {
            skip = IsInsideFolder(folder, main);
            // Below another listed folder, or equal to one listed before it.
            for (size_t j = 0; j < additional.size() && !skip; ++j)
                skip = j != i && IsInsideFolder(folder, additional[j]) &&
                       (!SameFolder(folder, additional[j]) || j < i);
        }
        if (!skip)
            included.push_back(folder);
    }
    std::vector<std::string> folders;
    // An additional folder above the main one reaches it on the way down, so the main folder is
    // then not listed by itself.
    const bool mainInside = request.subfolders && std::any_of(included.begin(), included.end(), [&](const std::string& f) {
                                return IsInsideFolder(main, f);
                            });
    if (!mainInside && !main.empty())
        folders.push_back(main);
    folders.insert(folders.end(), included.begin(), included.end());
    return folders;
}

bool MatchesFilePattern(std::string_view name, std::string_view pattern)
{
    if (Wildcard(name, pattern))
        return true;
    // The added dot lets "*." take "README" but not "a.b".
    return name.find('.') == std::string_view::npos && Wildcard(std::string(name) + ".", pattern);
}

// A leading run also becomes one space, after the one that ends the prefix: "a.c", 3 and a tab
// before "int" give "a.c(3):  int".
std::string FindPaneLine(std::string_view path, int line, std::string_view text)
{
    std::string result = std::string(path) + "(" + std::to_string(line) + "): ";
    bool blank = false;
    for (char c : text) {
        const bool space = c == ' ' || c == '\t';
        if (!space)
            result += c;
        else if (!blank)
            result += ' ';
        blank = space;
    }
    return result;
}

std::string SearchingLine(std::string_view text) { return "Searching for '" + std::string(text) + "' ..."; }

std::string ClosingLine(const FindInFilesResult& result, std::string_view text)
{
    // Canceling wins over the count, even when hits were already reported.
    if (result.canceled)
        return "Canceled";
    if (result.hits > 0)
        return std::to_string(result.hits) + " occurrence(s) have been found.";
    return "Cannot find the string '" + std::string(text) + "'.";
}

FindInFilesResult RunFindInFiles(const FindInFilesRequest& request, const std::atomic<bool>& stop,
                                 FindInFilesOutput& output)
{
    Walk walk(request, stop, output);
    for (const std::string& folder : SearchFolders(request)) {
        if (walk.Done())
            break;
        walk.Folder(folder);
    }
    // Read from the flag and not from how the walk ended: reaching the hit limit is not a cancel.
    walk.result.canceled = stop.load();
    return walk.result;
}

} // namespace editor
