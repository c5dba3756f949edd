#include "assembler/asm_state.h"

#include <algorithm>

namespace assembler {

void ResetAsmCore(AsmState& state)
{
    CodeImageState& code = state.code;
    code.programCounter = 0;
    code.ordinalBase = 0;
    code.programTop = 0;
    code.romTop = 0;
    code.dataFloor = 0;
    // No device until CHIP: a build without one reports no sizes of the last.
    code.romSize = 0;
    // The records a build wrote below CODE SIZE go with the next device's
    // set-up as those it noted past it.
    code.NoteRecordsBelow(std::min(code.codeSize, kCodeTableSize));
    code.codeSize = 0;
    code.assemblyOk = true;
    code.sizeExceeded = false;
    code.overwriteReported = false;
    code.writtenOver.clear();
    code.unrecordedWords.clear();
    code.instructionWord = true;
    code.pendingPageWord = kNoPageWord;
    code.segmentKind = kProgramSegment;
    code.overwriteCheck = state.host.settings && state.host.settings->OverwriteCheckEnabled();
    code.overwriteAsWarning = state.host.settings && state.host.settings->OverwriteReportsWarnings();
    state.chip = ChipConfig{};
    state.checksum.requested = false;

    ListingState& listing = state.listing;
    listing = ListingState{};
    listing.wanted = !state.build.listingHeld && state.host.settings && state.host.settings->ListingWanted();

    DiagnosticState& diag = state.diag;
    diag.recoveryDepth = -1;
    diag.caughtIndex = kNoCatch;
    diag.catchPosition.Clear();
    diag.savedPosition.Clear();
    diag.savedContext = 0;
    diag.stopFile = false;
    diag.stopBuild = false;
    diag.errorInStatement = false;

    state.sourceFiles.Clear();
    state.currentPosition.Clear();
    state.token = AsmToken{};
    ResetInputState(state);
    ResetSyntaxState(state);
    // The chip's name symbols went with the pool.
    state.matcher.nameSymbols.clear();
    state.matcher.ioNamesLinked = false;
}

} // namespace assembler
