// What sets the TM37, TM380 and TM383 families apart: one row per family of
// limits, pages, registers, messages and rules, read by the one generator
// that serves all three.
#pragma once

#include "commands/path_command_encoders.h"

#include <array>
#include <climits>
#include <span>
#include <string_view>

namespace lubrik {

// A model of the family, chosen by the start of the code template name.
struct ModelRule {
    std::string_view prefix;
    bool ignoreCase;
    int ioPinCount;
    bool fvOnP2; // the fv port outputs are allowed, on port P2
};

// One rule of the key check: the first rule that applies and fails reports
// its message.
struct KeyRule {
    enum class Keys { Direct, Scan, Mixed };
    enum class Count { Given, MixedScan, MixedDirect }; // the count tested
    enum class Fails { Above, Below, AbovePins, Always };
    static constexpr int kAnyPins = INT_MAX;

    Keys keys;
    int minPins; // the models (ioPinCount) the rule is for
    int maxPins;
    Count count;
    Fails fails;
    int limit;
    std::string_view message;
    bool clearsKeyCount; // keyCount becomes -1 (not set) after the message
};

// How a model wires its key inputs, for the key-input test.
struct KeyWiring {
    static constexpr int kAnyPins = 0;
    int pins;
    // The port that key group 0, 1, 2 (four keys each) is read from when
    // the keys are direct; a group past the list reads the first.
    std::array<std::string_view, 3> directPorts;
    // Scan keys: the port that drives the group and the one that reads it;
    // no drive port: scan keys are read like direct keys.
    std::string_view drivePort;
    std::string_view scanReadPort;
};

// The ports whose pins a model tests and drives, by its pin count.
struct PortRule {
    int minPins;
    int maxPins;
    std::string_view ports; // their digits
};

// A flash register of the port outputs and the pattern letter whose pins
// it flashes.
struct FlashRegister {
    char letter;
    std::string_view suffix; // behind the port name
};

class Tm3xGenerator;
using Tm3xEncoder = int (Tm3xGenerator::*)(int line, std::string_view text, std::string& code);

// One encoder of the command pass, asked in the chain's order: the
// family's own or one of the compiler's.
struct ChainLink {
    // The first bytes of the texts the encoder may take: it turns every
    // other text away as its first test, with nothing reported or changed,
    // so such texts are not offered to it. Empty: every text.
    std::string_view firstBytes;
    Tm3xEncoder own;
    PathCommandEncoder shared;
    // Takes only the name of a path or a state, which ends before its
    // definition's first ':': no text holding one is offered.
    bool nameOnly = false;
};

struct Tm3xTraits {
    std::string_view className;

    // Model values of the constructor: the family's own, then the first
    // model rule whose prefix the code template name has.
    int ioPinCount;
    int variableCount;
    int mixedVariableCount; // in place of variableCount with MIXEDKEY=1
    std::span<const ModelRule> models;
    int largestVariable; // Mn of the memory variables

    // The family knows MIXEDKEY=: its key check, variable count and key
    // input test follow that setting.
    bool mixedKeys;
    std::span<const KeyRule> keyRules;
    std::span<const KeyWiring> keyWiring;
    std::string_view unusedRandomMessage; // empty: Rand2 and Rand3 may be used
    int inputStateLimit;                  // 0: not checked with the triggers
    std::string_view inputStateLimitMessage;
    int triggerLimit;
    std::string_view triggerLimitMessage;

    // RAM pages the handlers select.
    int statePage;      // TrigState registers: input-state switch, trigger dispatch
    int variablePage;   // memory variables
    int randomPage;     // the random generators
    int delayPage;      // the delay counters of foreground code
    int macroBlockPage; // where an [ASM] macro block begins
    std::string_view macroSelector; // register holding the caller's level for a macro block

    // Operands of the encoders.
    std::string_view randomDigits; // the generators r of RANDr
    int tempoPins;                 // TEMPO= only on the model of this many pins; 0: on every model
    std::span<const PortRule> ports;
    char narrowPort;           // a port with pins 0 and 1 only; 0: none
    int unsupportedInputPorts; // bit n: Pn takes no level test, port read or test with a target list
    int notOutputPorts;        // bit n: Pn takes no output
    std::string_view valueRangeMessage; // a port value above 15; %s: the value as written

    // Port outputs: the page, the flash registers, and the port that alone
    // flashes with volume on models of at least flashRulePins pins.
    int outputPage;
    std::span<const FlashRegister> flashRegisters;
    std::string_view flashTargetPort; // every flash goes to this port's registers; empty: the port's own
    char flashPort;
    int flashRulePins;

    // The repeat counter: its page, and its register in background paths.
    int loopPage;
    std::string_view backgroundLoopRegister;

    // The background event: one register on page 0, or the page and number
    // registers BGROUND1 and BGROUND2 on page 1.
    bool twoBackgroundRegisters;

    // Two voice channels: FREQ on either channel, plays through the
    // two-channel play code, the short TAIL of the two-channel family.
    bool twoVoiceChannels;
    // A .EIO play name writes its event-file line instead of a play.
    bool eioNames;

    // The command pass: the chain of encoders (in pieces), the scan keys
    // that the trigger tables are built for (more in the mixed key mode),
    // and the family's own path check or the compiler's INIT-path check.
    std::span<const std::span<const ChainLink>> chain;
    int scanKeyLimit;
    int mixedScanKeyLimit;
    bool ownPathCheck;

    // Background commands: how many a script may use, the message past
    // them; {path}P starts a background path.
    int backgroundCommandLimit;
    std::string_view backgroundLimitMessage;
    bool backgroundPaths;

    // The .ASM: the QV voice files unless the code template begins with
    // this prefix (empty: always), the play instructions of the voice
    // table, and the wave-mark handlers after the paths.
    std::string_view noQvFilesPrefix;
    std::string_view voicePlay;
    std::string_view melodyPlay;
    bool waveMarkHandlers;

    // The port digits of the model of this many pins.
    std::string_view PortsOf(int pins) const
    {
        for (const PortRule& rule : ports)
            if (pins >= rule.minPins && pins <= rule.maxPins)
                return rule.ports;
        return {};
    }

    // Input states count in two nibbles (TrigState1 and TrigState2).
    bool twoNibbleStates;
    // The two-pin model has only two call levels (no CALL3, RET3).
    bool twoLevelTwoPinModel;
    // Background paths count their delays in P_DELAY registers of their own.
    bool backgroundPathDelays;
};

extern const Tm3xTraits kTm37Traits;
extern const Tm3xTraits kTm380Traits;
extern const Tm3xTraits kTm383Traits;

} // namespace lubrik
