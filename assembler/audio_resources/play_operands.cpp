/*
 * Decides from the extension of a file name, compared without regard to case, whether a voice play
 * or a melody play can take it.
 */
#include "assembler/play_operands.h"

#include "assembler/source_file_list.h"
#include "platform/no_case.h"

#include <algorithm>
#include <initializer_list>

namespace assembler {

namespace {

std::string_view Extension(std::string_view name)
{
    // Cutting the folder off first keeps a full stop there from counting: "dir.dat\v.wav" gives
    // ".wav".
    const std::string_view fileName = FileNameOnly(name);
    const size_t dot = fileName.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : fileName.substr(dot);
}

bool HasExtension(std::string_view name, std::initializer_list<std::string_view> extensions)
{
    const std::string_view extension = Extension(name);
    return std::any_of(extensions.begin(), extensions.end(),
                       [&](std::string_view e) { return platform::EqualsNoCase(extension, e); });
}

} // namespace

// A list of exclusions: a name with an unknown extension or none still fits.
bool FitsVoicePlay(std::string_view name) { return !HasExtension(name, {".MLD", ".DAT", ".MDY", ".DA"}); }

bool FitsMelodyPlay(std::string_view name) { return HasExtension(name, {".EIO", ".MLD", ".DAT", ".MDY", ".DA"}); }

} // namespace assembler
