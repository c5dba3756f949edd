// The three families side by side.
#include "tm3x/family_traits.h"

namespace lubrik {
namespace {

using Keys = KeyRule::Keys;
using Count = KeyRule::Count;
using Fails = KeyRule::Fails;
constexpr int kAny = KeyRule::kAnyPins;

constexpr std::string_view kScanUnsupported = "error LU0072: syntax error - scan triggers are unsupported.";
constexpr std::string_view kTooFewScanKeys = "error LU0073: error - scan key number must be greater than 4.";
constexpr std::string_view kTooManyScanKeys = "The no. of scan triggers must be less than 17.";

constexpr ModelRule kTm37Models[] = {
    {"TM35_4", false, 4, true},
    {"TM35_2", false, 2, false},
};
constexpr ModelRule kTm380Models[] = {
    {"TM38_12", false, 12, false},
    {"TM35_4", false, 4, true},
    {"TM38D", true, 4, true},
};

constexpr KeyRule kTm37KeyRules[] = {
    {Keys::Direct, 5, kAny, Count::Given, Fails::Above, 6, "The no. of direct triggers must be less than 6.", false},
    {Keys::Scan, 5, kAny, Count::Given, Fails::Above, 8, "The no. of scan triggers must be less than 9.", true},
    {Keys::Scan, 5, kAny, Count::Given, Fails::Below, 5, kTooFewScanKeys, false},
    {Keys::Scan, 0, 4, Count::Given, Fails::Always, 0, kScanUnsupported, true},
    {Keys::Direct, 0, 4, Count::Given, Fails::AbovePins, 0, "The no. of direct triggers must be less than P2 exist.",
     false},
};
constexpr KeyRule kTm380KeyRules[] = {
    {Keys::Direct, 12, 12, Count::Given, Fails::Above, 12, "The no. of direct triggers must be less than 13.", false},
    {Keys::Scan, 12, 12, Count::Given, Fails::Above, 16, kTooManyScanKeys, true},
    {Keys::Direct, 8, 8, Count::Given, Fails::Above, 8, "The no. of direct triggers must be less than 9.", false},
    {Keys::Scan, 8, 8, Count::Given, Fails::Above, 16, kTooManyScanKeys, true},
    {Keys::Direct, 4, 4, Count::Given, Fails::Above, 4, "The no. of direct triggers must be less than 5.", false},
    {Keys::Scan, 4, 4, Count::Given, Fails::Always, 0, kScanUnsupported, true},
    {Keys::Scan, 0, kAny, Count::Given, Fails::Below, 5, kTooFewScanKeys, false},
};
constexpr std::string_view kTm383DirectLimit = "The no. of direct triggers must be less than 8.";
constexpr KeyRule kTm383KeyRules[] = {
    {Keys::Direct, 0, kAny, Count::Given, Fails::Above, 8, kTm383DirectLimit, false},
    {Keys::Scan, 0, kAny, Count::Given, Fails::Above, 16, kTooManyScanKeys, true},
    {Keys::Scan, 0, kAny, Count::Given, Fails::Below, 5, kTooFewScanKeys, false},
    {Keys::Mixed, 0, kAny, Count::MixedDirect, Fails::Above, 8, kTm383DirectLimit, false},
    {Keys::Mixed, 0, kAny, Count::MixedScan, Fails::Above, 16, kTooManyScanKeys, true},
    {Keys::Mixed, 0, kAny, Count::MixedScan, Fails::Below, 5, kTooFewScanKeys, false},
};

constexpr KeyWiring kTm37Wiring[] = {
    {KeyWiring::kAnyPins, {"P2", "P3"}, "P3", "P2"},
};
// A TM380 model with another pin count reads no port at all.
constexpr KeyWiring kTm380Wiring[] = {
    {12, {"P1", "P2", "P3"}, "P2", "P1"},
    {8, {"P2", "P3"}, "P3", "P2"},
    {4, {"P2"}, {}, {}},
};
constexpr KeyWiring kTm383Wiring[] = {
    {KeyWiring::kAnyPins, {"P2", "P3"}, "P4", "P3"},
};

constexpr std::string_view kOver16Triggers = "The actual no. of triggers is over 16.";

} // namespace

constinit const Tm3xTraits kTm37Traits = {
    .className = "CTM37",
    .ioPinCount = 6,
    .variableCount = 6,
    .mixedVariableCount = 6,
    .models = kTm37Models,
    .largestVariable = 5,
    .mixedKeys = false,
    .keyRules = kTm37KeyRules,
    .keyWiring = kTm37Wiring,
    .unusedRandomMessage = "Only Rand0 and Rand1 are available.",
    .inputStateLimit = 16,
    .inputStateLimitMessage = "The no. of input states is over 16.",
    .triggerLimit = 8,
    .triggerLimitMessage = "The Actual no. of triggers is over 8.",
    .statePage = 0,
    .variablePage = 1,
    .randomPage = 1,
    .delayPage = 0,
    .macroBlockPage = 1,
    .macroSelector = "TEMP4",
    .twoNibbleStates = false,
    .twoLevelTwoPinModel = true,
    .backgroundPathDelays = false,
};

constinit const Tm3xTraits kTm380Traits = {
    .className = "CTM380",
    .ioPinCount = 8,
    .variableCount = 16,
    .mixedVariableCount = 16,
    .models = kTm380Models,
    .largestVariable = 15,
    .mixedKeys = false,
    .keyRules = kTm380KeyRules,
    .keyWiring = kTm380Wiring,
    .unusedRandomMessage = {},
    .inputStateLimit = 0,
    .inputStateLimitMessage = {},
    .triggerLimit = 16,
    .triggerLimitMessage = kOver16Triggers,
    .statePage = 1,
    .variablePage = 3,
    .randomPage = 2,
    .delayPage = 1,
    .macroBlockPage = 3,
    .macroSelector = "TEMP5",
    .twoNibbleStates = true,
    .twoLevelTwoPinModel = false,
    .backgroundPathDelays = true,
};

constinit const Tm3xTraits kTm383Traits = {
    .className = "CTM383",
    .ioPinCount = 16,
    .variableCount = 16,
    .mixedVariableCount = 12,
    .models = {},
    .largestVariable = 15,
    .mixedKeys = true,
    .keyRules = kTm383KeyRules,
    .keyWiring = kTm383Wiring,
    .unusedRandomMessage = {},
    .inputStateLimit = 0,
    .inputStateLimitMessage = {},
    .triggerLimit = 16,
    .triggerLimitMessage = kOver16Triggers,
    .statePage = 1,
    .variablePage = 3,
    .randomPage = 2,
    .delayPage = 1,
    .macroBlockPage = 3,
    .macroSelector = "TEMP5",
    .twoNibbleStates = true,
    .twoLevelTwoPinModel = false,
    .backgroundPathDelays = true,
};

} // namespace lubrik
