// The three families side by side.
#include "tm3x/family_traits.h"

#include "tm3x/tm3x_generator.h"

namespace lubrik {
namespace {

using Keys = KeyRule::Keys;
using Count = KeyRule::Count;
using Fails = KeyRule::Fails;
// Stands as the upper pin count of a row: {5, kAny} takes models of 5 pins and more, {0, kAny}
// takes them all. The port rules borrow it for the same end.
constexpr int kAny = KeyRule::kAnyPins;

constexpr std::string_view kScanUnsupported = "error LU0072: syntax error - scan triggers are unsupported.";
// Goes with a limit of 5 under Fails::Below: 4 scan keys fail and 5 pass. The number is in the
// text as well, so rows and message change together.
constexpr std::string_view kTooFewScanKeys = "error LU0073: error - scan key number must be greater than 4.";
constexpr std::string_view kTooManyScanKeys = "The no. of scan triggers must be less than 17.";

constexpr ModelRule kTm37Models[] = {
    {"TM35_4", false, 4, true},
    {"TM35_2", false, 2, false},
};
// With the 8 pins of the traits row these give 12, 8 and 4, the counts that the key rules and the
// wiring of this family list one by one. A new count needs rows there too.
constexpr ModelRule kTm380Models[] = {
    {"TM38_12", false, 12, false},
    {"TM35_4", false, 4, true},
    {"TM38D", true, 4, true},
};

// The rows split at 5 pins, and several can apply to one model: with 6 pins the two scan rows
// together admit 5 to 8 scan keys. Up to 4 pins scan keys always fail, and direct keys are held
// against the pin count, not against the 0 in the row.
constexpr KeyRule kTm37KeyRules[] = {
    {Keys::Direct, 5, kAny, Count::Given, Fails::Above, 6, "The no. of direct triggers must be less than 6.", false},
    {Keys::Scan, 5, kAny, Count::Given, Fails::Above, 8, "The no. of scan triggers must be less than 9.", true},
    {Keys::Scan, 5, kAny, Count::Given, Fails::Below, 5, kTooFewScanKeys, false},
    {Keys::Scan, 0, 4, Count::Given, Fails::Always, 0, kScanUnsupported, true},
    {Keys::Direct, 0, 4, Count::Given, Fails::AbovePins, 0, "The no. of direct triggers must be less than P2 exist.",
     false},
};
// The last row covers the pin counts of the rows above as well, so 12 and 8 pins get both bounds:
// 5 to 16 scan keys. A count other than 12, 8 or 4 would meet the lower bound alone.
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
// Mixed keys are counted in two parts, each with its own rows: 6 direct and 4 scan keys fail for
// the scan part, though there are 10 keys in all.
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

constexpr PortRule kTm37Ports[] = {
    {0, 4, "2"},
    {5, kAny, "23"},
};
// Each digit is a port. The last row's range holds 12 and 4 too, so the exact rows stand before
// it; 8 pins fall through to P2 and P3.
constexpr PortRule kTm380Ports[] = {
    {12, 12, "123"},
    {4, 4, "2"},
    {0, kAny, "23"},
};
// The masks in the traits row divide these ports, bit n for port n: bits 4 and 5 bar P4 and P5 as
// inputs, bits 1 to 3 bar P1 to P3 as outputs. That leaves P2 and P3 to read, P4 and P5 to write.
constexpr PortRule kTm383Ports[] = {
    {0, kAny, "2345"},
};

constexpr FlashRegister kVolumeFlash[] = {{'V', "_FV1"}};
// V and A share one register, so a value for either replaces the other's; B alone reaches the
// second.
constexpr FlashRegister kTm380Flash[] = {{'V', "_FV1"}, {'A', "_FV1"}, {'B', "_FV2"}};

// The %s is the place that FillName fills with the name. The TM37 text for the same field has
// none, and FillName returns such a text unchanged.
constexpr std::string_view kValueExceedsRange = "error LU0088:error - \"%s\" exceeds range (0~15).";

using G = Tm3xGenerator;

// The chains of encoders, in pieces: what the families ask alike, and
// where TM380 takes the compiler's port output and voice option and plays
// voices in the background.
constexpr ChainLink kVariablesAndPortTests[] = {
    {"M", {}, &EncodeVariableLogicCommand},
    {"M", {}, &EncodeVariableJumpCommand},
    {"M", {}, &EncodeVariableSwitchCommand},
    {"M", &G::EncodePortRead, {}},
    {"P", &G::EncodePortJump, {}},
};
constexpr ChainLink kOwnPortOutput[] = {{"P", &G::EncodePortOutput, {}}};
constexpr ChainLink kSharedPortOutput[] = {{"P", {}, &EncodePortOutputCommand}};
// The names are asked before the fixed words, so a state or path called END is found as a name
// before EncodeEndCommand sees the text. Names in M or P still pass the variable and port encoders
// first. The true marks a link that is skipped for a text with a colon.
constexpr ChainLink kNamesAndFlow[] = {
    {"", &G::EncodeInputStateName, {}, true},
    {"", &G::EncodePathName, {}, true}, // X and the empty name too
    {"0123456789", &G::EncodeRepeat, {}}, // n*...
    {"TP", &G::EncodeLevelJump, {}},      // TRn?, Pn.b?
    {"D", &G::EncodeDelay, {}},           // DELAY(
    {"E", {}, &EncodeEndCommand},         // END
    {"S", &G::EncodeStop, {}},            // STOP...
    {"T", {}, &EncodeTailCommand},        // TAIL
    {".", {}, &EncodeInvertCommand},      // .INV.
};
constexpr ChainLink kOwnVoices[] = {
    {"FTV", &G::EncodeFreqTempoVol, {}}, // FREQ=, TEMPO=, VOL=
    {"", &G::EncodeVoice, {}},
};
// EncodeChannelSetting sits in the shared slot, which is called without a generator, so it has to
// stay a static member. The background voice comes before EncodeBackgroundCommand of the next
// piece: a text in braces is tried as a voice first and as a state only when that answers 0.
constexpr ChainLink kTwoChannelVoices[] = {
    {"FTV", {}, &G::EncodeChannelSetting}, // FREQ=, FREQ1=, FREQ2=, TEMPO=, VOL=
    {"", &G::EncodeVoice, {}},
    {"{", &G::EncodeBackgroundVoice, {}}, // {voice}
};
constexpr ChainLink kLabelsStatesAndRest[] = {
    {"L", &G::EncodeLocate, {}}, // LOCATE_
    {"", &G::EncodeJump, {}},
    {"", &G::EncodeOutputStateCall, {}, true},
    {"{", &G::EncodeBackgroundCommand, {}}, // {name}
    {"Rr", &G::EncodeRandom, {}},           // RAND in any case
    {"", &G::EncodeAsmCall, {}},
    {"CDP", {}, &EncodeMelodyControlCommand}, // CONTIMLD, PAUSEMLD; DA, PWM
};

// The first encoder to answer a length other than 0 ends the search. TAIL, for example, is offered
// to the two name links and the level jump, then to EncodeTailCommand, and skips the repeat,
// delay, END and stop links between. CodeFollowsFromText counts on which encoders come before
// which, so check it when the order changes.
constexpr std::span<const ChainLink> kOwnChain[] = {
    kVariablesAndPortTests, kOwnPortOutput, kNamesAndFlow, kOwnVoices, kLabelsStatesAndRest,
};
constexpr std::span<const ChainLink> kTm380Chain[] = {
    kVariablesAndPortTests, kSharedPortOutput, kNamesAndFlow, kTwoChannelVoices, kLabelsStatesAndRest,
};

constexpr std::string_view kOver255Background =
    "error LU0116: syntax error - 255 background commands at most in the same lu file.";

constexpr std::string_view kOver16Triggers = "The actual no. of triggers is over 16.";

} // namespace

// Designated initialisers must keep the order of the fields in Tm3xTraits, and a field left out
// silently takes its default. The background limit is 15 because EmitBackgroundCommand writes the
// event to a single 4-bit register here. Background and foreground repeats both count in LOOP.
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
    .randomDigits = "01",
    .tempoPins = 6,
    .ports = kTm37Ports,
    .narrowPort = '3',
    .unsupportedInputPorts = 0,
    .notOutputPorts = 1 << 1,
    .valueRangeMessage = "The value should be less than 16.",
    .outputPage = 1,
    .flashRegisters = kVolumeFlash,
    .flashTargetPort = {},
    .flashPort = '3',
    .flashRulePins = 5,
    .loopPage = 1,
    .backgroundLoopRegister = "LOOP",
    .twoBackgroundRegisters = false,
    .twoVoiceChannels = false,
    .eioNames = false,
    .chain = kOwnChain,
    .scanKeyLimit = 8,
    .mixedScanKeyLimit = 8,
    .ownPathCheck = true,
    .backgroundCommandLimit = 15,
    .backgroundLimitMessage = "The no. of background commands is over 15.",
    .backgroundPaths = false,
    .noQvFilesPrefix = "TM35_",
    .voicePlay = "PLAY",
    .melodyPlay = "PLAY",
    .waveMarkHandlers = false,
    .twoNibbleStates = false,
    .twoLevelTwoPinModel = true,
    .backgroundPathDelays = false,
};

// Two background registers carry the event as two nibbles, so 200 is written as 12 and 8, and 255
// is the largest that fits. OUTLOOP keeps a repeat in a background path from overwriting the
// counter of a foreground one. With ownPathCheck false, CheckCommands runs CheckInitPath in place
// of CheckPaths.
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
    .randomDigits = "012",
    .tempoPins = 0,
    .ports = kTm380Ports,
    .narrowPort = 0,
    .unsupportedInputPorts = 0,
    .notOutputPorts = 1 << 1,
    .valueRangeMessage = kValueExceedsRange,
    .outputPage = 2,
    .flashRegisters = kTm380Flash,
    .flashTargetPort = {},
    .flashPort = '3',
    .flashRulePins = 5,
    .loopPage = 2,
    .backgroundLoopRegister = "OUTLOOP",
    .twoBackgroundRegisters = true,
    .twoVoiceChannels = true,
    .eioNames = true,
    .chain = kTm380Chain,
    .scanKeyLimit = 16,
    .mixedScanKeyLimit = 16,
    .ownPathCheck = false,
    .backgroundCommandLimit = 255,
    .backgroundLimitMessage = kOver255Background,
    .backgroundPaths = true,
    .noQvFilesPrefix = "TM35_",
    .voicePlay = "PLAY",
    .melodyPlay = "PLAY",
    .waveMarkHandlers = true,
    .twoNibbleStates = true,
    .twoLevelTwoPinModel = false,
    .backgroundPathDelays = true,
};

// The one family with mixed keys: CheckCommands allows 20 scan keys when the mixed mode is 1 and
// 16 otherwise. It is also the only one whose voices and melodies play through different names,
// and it takes the chain without background voices, in line with its single voice channel.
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
    .randomDigits = "012",
    .tempoPins = 0,
    .ports = kTm383Ports,
    .narrowPort = 0,
    .unsupportedInputPorts = (1 << 4) | (1 << 5),
    .notOutputPorts = (1 << 1) | (1 << 2) | (1 << 3),
    .valueRangeMessage = kValueExceedsRange,
    .outputPage = 2,
    .flashRegisters = kVolumeFlash,
    .flashTargetPort = "P5",
    .flashPort = '5',
    .flashRulePins = 0,
    .loopPage = 2,
    .backgroundLoopRegister = "OUTLOOP",
    .twoBackgroundRegisters = true,
    .twoVoiceChannels = false,
    .eioNames = true,
    .chain = kOwnChain,
    .scanKeyLimit = 16,
    .mixedScanKeyLimit = 20,
    .ownPathCheck = true,
    .backgroundCommandLimit = 255,
    .backgroundLimitMessage = kOver255Background,
    .backgroundPaths = true,
    .noQvFilesPrefix = {},
    .voicePlay = "PLAY1",
    .melodyPlay = "PLAY2",
    .waveMarkHandlers = true,
    .twoNibbleStates = true,
    .twoLevelTwoPinModel = false,
    .backgroundPathDelays = true,
};

} // namespace lubrik
