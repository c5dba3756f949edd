#include "checks/key_checks.h"

#include "compiler/compile_context.h"

#include <string>

namespace lubrik {
namespace {

void Report(std::string text)
{
    ReportCompileError(0, std::move(text));
}

std::string Number(int value)
{
    return std::to_string(value);
}

// The scan-key ceiling that the number of key pins allows.
void CheckScanKeysOnPins(int pins, int count)
{
    // The caller has already turned away fewer than 5 pins, so the tiers are 5 to 6 pins for 8
    // keys, 7 to 8 for 16, 9 to 12 for 32, and more for 64.
    if (pins < 7) {
        if (count > 8)
            Report("error LU0073: Scan key number should be less than 9.");
    } else if (pins <= 8) {
        if (count > 16)
            Report("error LU0073: Scan key number should be less than 17.");
    } else if (pins <= 12) {
        if (count > 32)
            Report("error LU0073: Scan key number should be less than 33.");
    } else if (count > 64) {
        Report("error LU0074: Scan key number should be less than 65.");
    }
}

} // namespace

// Mode and total are stored before the checks, so they stand even when the count is reported.
void CheckKeyCount(int mode, int count)
{
    CompileContext& context = Context();
    context.command.keyMode = mode;
    context.command.totalKeyCount = count;
    const ModelSettings& model = context.model;
    if (mode == 1) {
        if (count > model.ioPinCount)
            Report("error LU0070: Direct key number should be less than " + Number(model.ioPinCount) + ".");
        return;
    }
    if (count > model.maxScanKeys)
        Report("error LU0071: Scan key number should be less than " + Number(model.maxScanKeys) + ".");
    else if (model.ioPinCount < 5)
        Report("error LU0072: Scan keys are not supported.");
    else if (count < 5)
        Report("error LU0073: Scan key number should be more than 4.");
    else
        CheckScanKeysOnPins(model.ioPinCount, count);
}

// The total is stored only when the counts pass; a report returns early and leaves the earlier
// total in place.
void CheckMixedKeys(int pins, int directKeys, int scanKeys)
{
    CompileContext& context = Context();
    int maxScanKeys = context.model.maxScanKeys;
    if (directKeys > 0 && scanKeys == 0) {
        if (directKeys > pins) {
            Report("error LU0076: Direct key number must <=" + Number(pins) + ".");
            return;
        }
    } else if (directKeys == 0 && scanKeys > 0) {
        if (scanKeys > maxScanKeys) {
            Report("error LU0077: Scan key number must <=" + Number(maxScanKeys) + ".");
            return;
        }
    } else if (directKeys > 0 && scanKeys > 0) {
        // A model that takes 64 scan keys on their own takes 35 beside direct keys.
        int scanLimit = maxScanKeys == 64 ? 35 : maxScanKeys;
        if (scanKeys > scanLimit) {
            Report("error LU0077: Scan key number must <=" + Number(scanLimit) + ".");
            return;
        }
        // Up to 32 keys need one line per four, rounded up: 10 keys give 13 / 4 = 3. From 33 on
        // each key adds a line, so 33 give 9 and 35 give 11.
        int scanLines = scanKeys < 33 ? (scanKeys + 3) / 4 : scanKeys - 24;
        // With 16 pins and 10 scan keys, 12 - 3 leaves 9 direct keys. A model with 24 pins also
        // starts from 12, not from 20.
        int allowed = (pins == 24 ? 12 : pins - 4) - scanLines;
        if (directKeys > allowed) {
            Report("error LU0080: While scan=" + Number(scanKeys) + ",direct must <=" + Number(allowed) +
                   " in [key] section.");
            return;
        }
    }
    context.command.totalKeyCount = directKeys + scanKeys;
}

void CheckKeySettings()
{
    CompileContext& context = Context();
    if (!context.directKeyEntry && !context.scanKeyEntry) {
        Report("error LU0081: Undefined direct key or scan key in [key] section.");
        return;
    }
    // The entries choose the route, not the counts, so a kind entered with a count of 0 still
    // comes here.
    if (context.directKeyEntry && context.scanKeyEntry) {
        context.command.keyMode = 2;
        CheckMixedKeys(context.model.ioPinCount, context.directKeyCount, context.scanKeyCount);
        return;
    }
    if (context.directKeyEntry)
        CheckKeyCount(1, context.directKeyCount);
    else
        CheckKeyCount(0, context.scanKeyCount);
}

// used[0] is not looked at, because RAND0 is available for each accepted count. A result of 0
// means that an error was reported.
int CheckRandomSettings(const std::array<uint8_t, 4>& used)
{
    switch (Context().model.randomCount) {
    case 1:
        if (used[1] || used[2] || used[3]) {
            Report("error LU0068: Invalid RANDn settings: only Rand0 is available.");
            return 0;
        }
        return 1;
    case 2:
        if (used[2] || used[3]) {
            Report("error LU0067: Invalid RANDn settings: available settings: \"Rand0-Rand1\".");
            return 0;
        }
        return 1;
    case 3:
        if (used[3]) {
            Report("error LU0007:Invalid settings of RANDn: available range (rand0~rand2).");
            return 0;
        }
        return 1;
    case 4:
        return 1;
    default:
        Report("error LU0069: System error: unexpected random setting.");
        return 0;
    }
}

} // namespace lubrik
