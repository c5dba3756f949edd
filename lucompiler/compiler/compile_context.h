// The values of the compile under way, shared by the compiler, the section
// parsers, the checks and the generator. One compile runs at a time; every
// compile starts from a fresh context.
#pragma once

#include "commands/command_list_file.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <string>

namespace lubrik {

class CCompiler;
class CFamilyGenerator;
class TextOutput;

// What the chip model allows; set by the driver from the device's LUMO_CODE.
struct ModelSettings {
    int randomCount = 0;      // RANDn settings available
    int fvPortMask = 0;       // ports that support the fv pin state
    int fvSupport = 0;
    int pageBase = 0;         // memory page of M0 to M15
    uint32_t keyPageTable = 0; // page of port Pn's registers in bits 4n..4n+3
    int maxInputStates = 0;
    int maxScanKeys = 0;
    int channelCount = 0;
    int variableCount = 0;
    int ioPinCount = 0;
    int portMask = 0;         // bit n: port Pn
    int outputPortMask = 0;
    int testPortMask = 0;
    int maxDirectKeys = 0;
};

// What the path checks and the command encoders share during one compile;
// ResetCommandState gives a compile a fresh one.
struct CommandState {
    int keyMode = 0;       // 0 scan keys only, 1 direct keys only, 2 mixed
    int totalKeyCount = 0; // direct plus scan keys
    bool dacCommandSeen = false; // a PPDAC or DAC command was accepted
    int frequencyRate = 0;       // of the block being translated: 6, 8, 10, 12, 16, 22 or 0
    bool inOutputStates = false; // the command being translated belongs to an output state
    int fourMsPathIndex = 0;     // 1-based index of the path "4MS", 0 when none
    bool continuedLine = false;  // an emitter wrote a line continued with a backslash
    bool switchCommandWritten = false; // a kind-32 switch list was written
    int foundPath = 0;           // the path of the last successful FindPathIndex
    char randomOperandDigit = '0';
    int productionTestModeCount = 0;
    bool pauseMelody = false;    // a PAUSEMLD or CONTIMLD was accepted
};

struct CompileContext {
    CCompiler* currentCompiler = nullptr;
    int currentLine = 0;
    std::string errorMessage;

    std::string deviceIniPath;
    std::string asmPathText;
    std::string deviceNameText;
    int familyCode = 0;

    CFamilyGenerator* generatorInterface = nullptr;
    TextOutput* asmStream = nullptr;
    TextOutput* dbgStream = nullptr;

    ModelSettings model;
    int backgroundCommandCount = 0;
    std::array<uint8_t, 4> savedRandomSettings{};

    // [KEY] and [CONFIGURE] keyword values; the two flags are the cells that
    // tell which key form the script chose.
    int directKeyCount = 0;
    int scanKeyCount = 0;
    int mixedKey = 0;
    int debounce = 2;
    int irMode = 0; // IRSET: 1 transmit, 2 receive, 3 bidirectional
    int irSpeed = 0; // IR_SPEED of the older [CONFIGURE]: 1 fast, 2 slow, 0 not given
    bool directKeyEntry = false;
    bool scanKeyEntry = false;
    // The key setting a voice-family generator is driven with: 1 for a
    // MIXEDKEY=1 script, with its SCAN= and DIRECT= counts.
    int mixedKeyMode = 0;
    int mixedScanKeyCount = 0;
    int mixedDirectKeyCount = 0;

    // One-line sections.
    std::string coreFileText;
    std::string instrumentFileText;

    // [IR_STATES]
    std::bitset<256> irCodeDefined;
    std::array<std::string, 256> irPathNames;

    uint16_t waveMarkUsed = 0; // bit n: mark En defined
    std::string openAsmMacro;  // the [ASM] macro being read

    CommandState command;
    int backgroundPathActive = 0; // all ones while a background path is written
    int backgroundCodeActive = 0; // 1 while the background dispatch is written
    int backgroundVoiceFlag = 0;  // 1 while the two-channel play of a background voice is written
    int currentPage = -1;         // RAM page the code selected last; -1 unknown
    int matrixGroup = 0; // 2, 3 or 6 while matrix trigger tables are written
    CommandListFile commandList; // read on first use
};

namespace detail {
extern CompileContext compileContext;
} // namespace detail

// Inline: the encoders ask for it several times per command.
inline CompileContext& Context()
{
    return detail::compileContext;
}
void ResetCompileContext();

// Counts the error on the current compiler and appends it to its list;
// line 0 means no line.
void ReportCompileError(int line, std::string text);
// The same with the current line and the prepared errorMessage.
void ReportCompileErrorHere();

} // namespace lubrik
