// Which resources the chip's play operands take: PLAYS voice data only,
// PLAYM melody and data files (.EIO, .MLD, .DAT, .MDY, .DA).
#pragma once

#include <string_view>

namespace assembler {

// False when the file's extension (compared without regard to case) does
// not fit the play.
bool FitsVoicePlay(std::string_view name);
bool FitsMelodyPlay(std::string_view name);

} // namespace assembler
