// The key and random checks: what the script asks of the chip's inputs.
#include "compiler/compile_context.h"
#include "tm3x/tm3x_generator.h"

namespace lubrik {
namespace {

// Tests the script's key and random settings against the family's limits and keeps them in the
// generator. CheckKeys must run before input commands are encoded or written, since IsInputName
// compares TRn with keyCount and the key test reads directKeys. Both checks return 1 on success,
// or 0 after a single message.
bool Fails(const KeyRule& rule, int count, int pins)
{
    switch (rule.fails) {
    case KeyRule::Fails::Above:
        return count > rule.limit;
    case KeyRule::Fails::Below:
        return count < rule.limit;
    case KeyRule::Fails::AbovePins:
        return count > pins;
    case KeyRule::Fails::Always:
        break;
    }
    return true;
}

} // namespace

int Tm3xGenerator::CheckKeys(int directFlag, int count)
{
    directKeys = directFlag;
    keyCount = count;
    const CompileContext& context = Context();
    const int pins = context.model.ioPinCount;
    using Keys = KeyRule::Keys;
    // Mixed mode takes precedence over the flag, but only in a family that knows it. Otherwise a
    // nonzero flag means direct keys.
    const Keys keys = traits.mixedKeys && context.mixedKeyMode == 1 ? Keys::Mixed
                      : directFlag != 0                            ? Keys::Direct
                                                                   : Keys::Scan;
    for (const KeyRule& rule : traits.keyRules) {
        if (rule.keys != keys || pins < rule.minPins || pins > rule.maxPins)
            continue;
        int tested = rule.count == KeyRule::Count::MixedScan     ? context.mixedScanKeyCount
                     : rule.count == KeyRule::Count::MixedDirect ? context.mixedDirectKeyCount
                                                                 : count;
        if (!Fails(rule, tested, pins))
            continue;
        ReportError(0, std::string(rule.message));
        // With -1 no number passes the range test of IsInputName, so each TRn is then refused as
        // an input.
        if (rule.clearsKeyCount)
            keyCount = -1;
        return 0;
    }
    return 1;
}

int Tm3xGenerator::CheckRandom(uint32_t ranges)
{
    // One byte for each flag, the lowest first: 0x00050403 sets flags 0, 1 and 2 to 3, 4 and 5,
    // and flag 3 to 0.
    for (size_t i = 0; i < randomFlags.size(); ++i)
        randomFlags[i] = static_cast<int8_t>((ranges >> (8 * i)) & 0xFF);
    if (!traits.unusedRandomMessage.empty() && (randomFlags[2] != 0 || randomFlags[3] != 0)) {
        ReportError(0, std::string(traits.unusedRandomMessage));
        return 0;
    }
    return 1;
}

} // namespace lubrik
