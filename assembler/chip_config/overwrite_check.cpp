/*
 * Maps a protect word to overwrite checking: 0 turns it off, 3 checks but only warns.
 */
#include "assembler/overwrite_check.h"

namespace assembler {

namespace {

constexpr int kProtectEnable = 0;
constexpr int kProtectWarning = 3;

} // namespace

OverwriteCheck OverwriteCheckFromProtectWord(int protectWord)
{
    return OverwriteCheck{protectWord != kProtectEnable, protectWord == kProtectWarning};
}

} // namespace assembler
