// [FILES] and [SDFILES]: the voice files of the program, and the sound
// archives whose content description adds voice files and commands.
#include "archive/archive_extractor.h"
#include "compiler/compile_context.h"
#include "compiler/compiler.h"
#include "compiler/dbg_path.h"
#include "files/file_checks.h"
#include "files/voice_file_names.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "reader/line_preparation.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace lubrik {
namespace {

// Values of the content description were read into buffers of this size.
constexpr size_t kValueBuffer = 64;

// The keys of one .sdf section: the first of each name (any case), values cut
// to the buffer, and the numbered keys PREFIXn in the order of n.
class SdfSection {
public:
    SdfSection(const platform::IniFile& file, std::string_view section)
    {
        for (auto& [key, value] : file.ReadSection(section)) {
            // One place of the buffer is left for the terminator, so a value of 64 or more
            // characters keeps its first 63.
            if (value.size() >= kValueBuffer)
                value.resize(kValueBuffer - 1);
            // Keys are stored in capitals, so the names given to Find, Number and Numbered must be
            // in capitals too.
            std::string folded = key;
            for (char& c : folded)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            // try_emplace leaves an existing entry alone, which is what makes the first of two
            // equal keys win.
            values_.try_emplace(std::move(folded), std::move(value));
        }
    }

    // The pointer leads into the map and holds only as long as this section object does.
    const std::string* Find(const std::string& key) const
    {
        auto found = values_.find(key);
        return found == values_.end() ? nullptr : &found->second;
    }

    long Number(const std::string& key) const
    {
        // A missing key and a value that does not start with a number both read as 0. Reading
        // stops at the first character that is no digit, so "12ms" gives 12.
        const std::string* value = Find(key);
        return value ? std::strtol(value->c_str(), nullptr, 10) : 0;
    }

    // n -> value for the keys PREFIX1 .. PREFIX<limit> that the section holds.
    // Walking the keys present, not 1 to the count, keeps a huge count cheap.
    std::map<long, std::string> Numbered(std::string_view prefix, long limit) const
    {
        // The stored keys are in text order, where FILE10 comes before FILE2; a map keyed by the
        // number puts them in counting order.
        std::map<long, std::string> numbered;
        for (const auto& [key, value] : values_) {
            // A key equal to the bare prefix is skipped too, so there is at least one character
            // after it when digits[0] is read below.
            if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0)
                continue;
            std::string_view digits = std::string_view(key).substr(prefix.size());
            // Refusing a leading zero leaves one spelling for each number: FILE1 counts, FILE01
            // does not. It also keeps DELAYMS0-like zero entries out of the numbered ones.
            if (digits.find_first_not_of("0123456789") != std::string_view::npos || digits[0] == '0')
                continue;
            long n = digits.size() > 9 ? limit + 1 : std::strtol(std::string(digits).c_str(), nullptr, 10);
            // A limit of 0 or less, as from a missing count, lets no key through.
            if (n >= 1 && n <= limit)
                numbered.emplace(n, value);
        }
        return numbered;
    }

private:
    std::map<std::string, std::string> values_;
};

std::string Prepared(std::string text)
{
    int column = 1;
    PrepareLine(text, column);
    return text;
}

std::string DelayCommand(long milliseconds)
{
    char text[64];
    // %f writes six decimals, so 1500 milliseconds become "DELAY(1.500000)".
    std::snprintf(text, sizeof text, "DELAY(%f)", static_cast<double>(milliseconds) / 1000.0);
    return text;
}

} // namespace

void CCompiler::ParseVoiceFileLine(std::string_view token, int line, LineTokenizer&)
{
    // The extension runs from the first dot: for "A.B.WAV" the text tested is ".B.WAV".
    size_t dot = token.find('.');
    if (dot == std::string_view::npos || !IsVoiceExtension(token.substr(dot))) {
        ReportError(line, "error LU0047: Incorrect file name in [files] section: unwanted space or incorrect extension.");
        return;
    }
    std::string name(token);
    if (FindVoiceFile(name) != 0) {
        ReportError(line, "error LU0044: Redefinition of file \"" + name + "\".");
        return;
    }
    voiceFiles_.emplace_back(name, line).labelName = VoiceLabelName(name);
}

void CCompiler::ParseSdFileLine(std::string_view token, int line, LineTokenizer&)
{
    // Here the last dot counts, unlike in [FILES], so dots in a folder name do no harm. The
    // comparison is with capitals only.
    size_t dot = token.rfind('.');
    if (dot == std::string_view::npos || token.substr(dot, 4) != ".SDZ") {
        ReportError(line,
                    "error LU0047: Incorrect file name in [SDFILES] section: unwanted space or incorrect extension.");
        return;
    }
    std::string name(token);
    // The entry's range is found by measuring the command list around the load. With 10 commands
    // before and 3 added it is 11 to 13; with none added, last stays 10, below first, and the
    // error is reported. A load that returns early for an unopenable file therefore brings this
    // second message as well.
    int first = static_cast<int>(commands_.size()) + 1;
    LoadSdArchive(name, line);
    int last = static_cast<int>(commands_.size());
    if (first <= last)
        sdFiles_.emplace_back(name, line, first, last, 0, 0);
    else
        ReportError(line, "error LU0159:  in file '" + name + "', there is no data file content.");
}

void CCompiler::LoadSdArchive(const std::string& archiveName, int line)
{
    // Backslashes are turned first because parent_path does not split at them on every platform.
    std::filesystem::path asmPath(platform::ToForwardSlashes(asmPath_));
    std::filesystem::path folder = asmPath.parent_path();
    // A name with a folder in it is resolved as a script path; a bare name is resolved against the
    // folder of the assembly output.
    bool named = archiveName.find_first_of("\\/") != std::string::npos;
    std::filesystem::path archive =
        named ? ResolveScriptPath(archiveName) : platform::ResolveUserPath(archiveName, folder);
    if (!CanOpenFile(archive)) {
        ReportCompileError(0, "error LU0131: The file \"" + archive.string() + "\" defined in [core] section does not exist.");
        return;
    }
    // The compile's own files are never the archive's to replace.
    CArchiveExtractor::ExtractArchive(archive, folder.empty() ? std::filesystem::path(".") : folder, false,
                                      {platform::ResolveUserPath(sourcePath_), platform::ResolveUserPath(asmPath_),
                                       platform::ResolveUserPath(MakeDbgPath(asmPath_, ".DBG")),
                                       platform::ResolveUserPath(logPath_)});
    // The description has the archive's name without folder and extension, and is looked up in the
    // output folder that the extraction was given, so the extraction has to come first.
    std::filesystem::path sdf =
        platform::ResolveUserPath(std::filesystem::path(archiveName).stem().string() + ".sdf", folder);
    if (!CanOpenFile(sdf)) {
        ReportCompileError(0, "error LU0131: The file \"" + sdf.string() + "\" defined in [core] section does not exist.");
        return;
    }
    ParseSdfFile(sdf.string(), line);
}

void CCompiler::ParseSdfFile(const std::string& sdfPath, int line)
{
    platform::IniFile file(sdfPath);
    SdfSection files(file, "SDFILES");
    for (const auto& [number, name] : files.Numbered("FILE", files.Number("FILENUM"))) {
        // Unlike a [FILES] entry, a name from the archive is not checked for extension or
        // redefinition, and the prepared name itself serves as the label.
        std::string prepared = Prepared(name);
        CVoiceFile& voice = voiceFiles_.emplace_back(prepared, line);
        voice.labelName = prepared;
    }

    SdfSection content(file, "SDCONTENT");
    long count = content.Number("CONTENTNUM");
    // This also skips DELAYMS0, so a description without a count adds no command, though its voice
    // files stay in the list.
    if (count <= 0)
        return;
    // These commands carry the line of the [SDFILES] entry and zero columns, as their words stand
    // nowhere in the script.
    auto addCommand = [&](std::string text) { commands_.emplace_back(std::move(text), line, 0, 0, std::string()); };
    if (long delay = content.Number("DELAYMS0"); delay != 0)
        addCommand(DelayCommand(delay));
    for (const auto& [number, wave] : content.Numbered("CONTENTWAVE", count)) {
        addCommand(Prepared(wave));
        // A delay follows each wave even when its key is missing; only the leading one is left out
        // at 0. Waves A and B with DELAYMS1=500 alone give A, DELAY(0.500000), B, DELAY(0.000000).
        addCommand(DelayCommand(content.Number("DELAYMS" + std::to_string(number))));
    }
}

} // namespace lubrik
