// What sets the TM37, TM380 and TM383 families apart: one row per family of
// limits, pages, registers, messages and rules, read by the one generator
// that serves all three.
#pragma once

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
