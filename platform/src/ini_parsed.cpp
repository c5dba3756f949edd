#include "ini_parsed.h"

#include "platform/no_case.h"
#include "platform/regular_file.h"

#include <algorithm>
#include <limits>

namespace platform {
namespace ini {
namespace {

// "[name]" → name; a header missing its ']' still opens a section, as the
// private-profile reader takes it.
std::optional<std::string_view> SectionName(std::string_view body)
{
    body = Trim(body);
    if (body.empty() || body.front() != '[')
        return std::nullopt;
    body.remove_prefix(1);
    return Trim(body.substr(0, body.find(']')));
}

bool IsComment(std::string_view body)
{
    body = Trim(body);
    return !body.empty() && body.front() == ';';
}

} // namespace

// Every line and key of a file passes here: a plain scan, not a search of
// a set of characters per byte.
std::string_view Trim(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    size_t first = 0;
    size_t last = text.size();
    while (first < last && blank(text[first]))
        ++first;
    while (last > first && blank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

std::string_view Unquoted(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::string LineTable::Split(std::string_view text)
{
    text_ = text;
    starts_.clear();
    starts_.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    std::string firstLineEnd;
    for (size_t pos = 0; pos < text.size();) {
        starts_.push_back(static_cast<uint32_t>(pos));
        size_t stop = pos;
        while (stop < text.size() && text[stop] != '\r' && text[stop] != '\n')
            ++stop;
        size_t next = stop;
        if (stop < text.size()) {
            next = text[stop] == '\r' && stop + 1 < text.size() && text[stop + 1] == '\n' ? stop + 2 : stop + 1;
            if (firstLineEnd.empty())
                firstLineEnd = text.substr(stop, next - stop);
        }
        pos = next;
    }
    return firstLineEnd;
}

Line LineTable::operator[](size_t index) const
{
    const size_t begin = starts_[index];
    const size_t end = index + 1 < starts_.size() ? starts_[index + 1] : text_.size();
    // A line holds no CR or LF but for its line end.
    size_t bodyEnd = end;
    if (bodyEnd > begin && text_[bodyEnd - 1] == '\n')
        --bodyEnd;
    if (bodyEnd > begin && text_[bodyEnd - 1] == '\r' && (bodyEnd == end || text_[bodyEnd] == '\n'))
        --bodyEnd;
    return {begin, end, text_.substr(begin, bodyEnd - begin)};
}

std::optional<Entry> EntryOf(std::string_view body)
{
    if (Trim(body).empty() || IsComment(body) || SectionName(body))
        return std::nullopt;
    size_t equals = body.find('=');
    if (equals == std::string_view::npos)
        return Entry{{}, Trim(body)};
    return Entry{Trim(body.substr(0, equals)), Trim(body.substr(equals + 1))};
}

} // namespace ini

IniSnapshot::Parsed::Parsed(IniFileRead read)
    : exists(read.bytes.has_value()), unreadable(!read.bytes && read.unreadable),
      bytes(std::move(read.bytes).value_or(std::string()))
{
    if (std::string firstLineEnd = lines.Split(bytes); !firstLineEnd.empty())
        lineEnd = std::move(firstLineEnd);
    Index();
}

IniSnapshot::Parsed::Parsed(const std::filesystem::path& path) : Parsed(ReadIniFile(path)) {}

IniFileRead ReadIniFile(const std::filesystem::path& path)
{
    // The line table keeps 32-bit offsets: a larger file reads as unreadable.
    IniFileRead read{ReadRegularFile(path, std::numeric_limits<uint32_t>::max()), false};
    std::error_code ec;
    read.unreadable = !read.bytes && std::filesystem::exists(path, ec);
    return read;
}

IniSnapshot::Parsed::Named IniSnapshot::Parsed::NameAt(std::string_view name, size_t index) const
{
    return {static_cast<uint32_t>(name.data() - bytes.data()), static_cast<uint32_t>(name.size()),
            static_cast<uint32_t>(index)};
}

template <typename Iterator>
Iterator IniSnapshot::Parsed::FindNamed(Iterator begin, Iterator end, std::string_view name) const
{
    auto found = std::lower_bound(begin, end, name,
                                  [this](const Named& named, std::string_view n) { return CompareNoCase(NameOf(named), n) < 0; });
    return found != end && CompareNoCase(NameOf(*found), name) == 0 ? found : end;
}

const IniSnapshot::Parsed::Section* IniSnapshot::Parsed::Find(std::string_view section) const
{
    auto found = FindNamed(sectionIndex_.begin(), sectionIndex_.end(), ini::Trim(section));
    return found == sectionIndex_.end() ? nullptr : &sections[found->index];
}

std::optional<size_t> IniSnapshot::Parsed::FindKey(const Section& section, std::string_view key) const
{
    key = ini::Trim(key);
    if (!section.indexed) {
        for (uint32_t i = section.firstEntry.value_or(section.end); i < section.end; ++i)
            if (auto entry = ini::EntryOf(lines[i].body); entry && !entry->key.empty() && EqualsNoCase(entry->key, key))
                return i;
        return std::nullopt;
    }
    const auto end = keyIndex_.begin() + static_cast<std::ptrdiff_t>(section.endKey);
    auto found = FindNamed(keyIndex_.begin() + static_cast<std::ptrdiff_t>(section.firstKey), end, key);
    if (found == end)
        return std::nullopt;
    return found->index;
}

std::optional<std::string_view> IniSnapshot::Parsed::Lookup(std::string_view section, std::string_view key) const
{
    const Section* span = Find(section);
    std::optional<size_t> line = span ? FindKey(*span, key) : std::nullopt;
    if (!line)
        return std::nullopt;
    return ini::EntryOf(lines[*line].body)->value;
}

void IniSnapshot::Parsed::Index()
{
    const auto byName = [this](const Named& a, const Named& b) { return CompareNoCase(NameOf(a), NameOf(b)) < 0; };
    const auto sameName = [this](const Named& a, const Named& b) { return CompareNoCase(NameOf(a), NameOf(b)) == 0; };
    // The headers by name: the first of each name opens the section, the
    // later ones are shadowed and their lines belong to no section.
    std::vector<Named> headers; // name → line
    for (size_t i = 0; i < lines.size(); ++i)
        if (auto name = ini::SectionName(lines[i].body))
            headers.push_back(NameAt(*name, i));
    std::vector<bool> opens(lines.size());
    for (const Named& header : headers)
        opens[header.index] = true;
    std::stable_sort(headers.begin(), headers.end(), byName);
    for (size_t i = 1; i < headers.size(); ++i)
        if (sameName(headers[i], headers[i - 1]))
            opens[headers[i].index] = false;

    sections.reserve(headers.size());
    const auto lineCount = static_cast<uint32_t>(lines.size()); // the file is below 4 GiB
    // A section's keys enter the index when its body is too long to scan.
    const auto close = [this](Section& section, uint32_t end) {
        section.end = end;
        section.indexed = section.firstEntry && *section.lastEntry - *section.firstEntry >= kScannedLines;
        if (section.indexed)
            section.endKey = static_cast<uint32_t>(keyIndex_.size());
        else
            keyIndex_.resize(section.firstKey);
    };
    Section* current = nullptr; // null before the first section and in a shadowed duplicate
    for (uint32_t i = 0; i < lineCount; ++i) {
        if (auto name = ini::SectionName(lines[i].body)) {
            if (current)
                close(*current, i);
            current = nullptr;
            if (opens[i]) {
                sections.push_back({i, lineCount, *name, {}, {}, static_cast<uint32_t>(keyIndex_.size()), 0});
                current = &sections.back();
            }
            continue;
        }
        auto entry = current ? ini::EntryOf(lines[i].body) : std::nullopt;
        if (!entry)
            continue;
        current->firstEntry = current->firstEntry.value_or(i);
        current->lastEntry = i;
        if (!entry->key.empty())
            keyIndex_.push_back(NameAt(entry->key, i));
    }
    if (current)
        close(*current, lineCount);
    for (const Section& section : sections)
        if (section.indexed)
            std::stable_sort(keyIndex_.begin() + static_cast<std::ptrdiff_t>(section.firstKey),
                             keyIndex_.begin() + static_cast<std::ptrdiff_t>(section.endKey), byName);

    // Sections are numbered in file order, as their headers were.
    auto sectionAt = [this](size_t header) {
        return static_cast<size_t>(std::lower_bound(sections.begin(), sections.end(), header,
                                                    [](const Section& s, size_t line) { return s.header < line; }) -
                                   sections.begin());
    };
    for (size_t i = 0; i < headers.size(); ++i) {
        if (i > 0 && sameName(headers[i], headers[i - 1]))
            sections[sectionIndex_.back().index].shadows = true;
        else
            sectionIndex_.push_back({headers[i].at, headers[i].size, static_cast<uint32_t>(sectionAt(headers[i].index))});
    }
}

} // namespace platform
