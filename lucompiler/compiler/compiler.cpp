/*
 * Manages what a compiler object holds between and during compiles: its lists, their name indexes,
 * the errors and the path look-up hint. Compile calls Reset before reading a script and may call
 * ReleaseLists once the output is written, which hands large lists to listRelease_. FreeLists
 * waits for that hand-over before it touches the same lists again.
 */
#include "compiler/compiler.h"

#include "platform/paths.h"
#include "compiler/generator_choice.h"

#include <limits>

namespace lubrik {

// Reset leaves generatorFactory_ alone, so a factory set by a caller lasts through later compiles.
CCompiler::CCompiler()
{
    // The device's family chooses the generator unless a caller says otherwise.
    generatorFactory_ = &MakeFamilyGenerator;
    Reset();
}

CCompiler::~CCompiler()
{
    FreeLists();
}

void CCompiler::Reset()
{
    FreeLists();
    // What one compile learns of the script; a second compile starts afresh.
    deviceDefined_ = false;
    deviceName_.clear();
    lumoCode_.clear();
    cpuType_.clear();
    randomSettings_ = {};
    testModeFile_.clear();
    currentLabel_.clear();
    std::string folder = platform::ProgramFolder().string();
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    programFolder_ = std::move(folder);
}

void CCompiler::FreeLists()
{
    // Must come first: a release begun by ReleaseLists may still be at work on the lists cleared
    // below.
    listRelease_.Wait();
    generator_.reset();
    FreeSourceLines();
    voiceFiles_.clear();
    sdFiles_.clear();
    inputStates_.clear();
    outputStates_.clear();
    macroStates_.clear();
    waveMarks_.clear();
    paths_.clear();
    StartApproach();
    // Left set, it would make the next AddError settle paths that are already gone.
    pathsWaiting_ = false;
    continuedPaths_.clear();
    namedValues_.clear();
    labels_.clear();
    triggerTables_.clear();
    devices_.clear();
    deviceSettings_.reset();
    generatedPaths_.clear();
    asmMacros_.clear();
    asmLines_.clear();
    commands_.clear();
    locateDeclarations_.clear();
    notedCommands_ = 0;
    triggers_.clear();
    speakerTypes_.clear();
    older_ = {};
    errors_.clear();
    errorCount_ = 0;
    // The indexes are emptied along with their lists, since an old entry would refer to an item no
    // longer there.
    for (NameIndex* index : {&pathIndex_, &inputStateIndex_, &outputStateIndex_, &macroStateIndex_, &asmMacroIndex_,
                             &sdFileIndex_, &voiceFileIndex_, &labelIndex_, &namedValueIndex_})
        index->Clear();
}

void CCompiler::ReleaseLists()
{
    // A list of a few thousand commands is freed sooner than a thread starts.
    constexpr size_t kFreedHere = 4096;
    // With 4096 commands or fewer the lists simply stay until the next FreeLists.
    if (commands_.size() <= kFreedHere)
        return;
    // errors_ is not handed over, because Compile still reads the error count and report
    // afterwards.
    listRelease_.Start(commands_, paths_, generatedPaths_, outputStates_, sdFiles_, inputStates_, macroStates_,
                       waveMarks_, voiceFiles_, namedValues_, labels_, triggers_, triggerTables_, asmMacros_, asmLines_,
                       speakerTypes_, pathIndex_, inputStateIndex_, outputStateIndex_, macroStateIndex_, asmMacroIndex_,
                       sdFileIndex_, voiceFileIndex_, labelIndex_, namedValueIndex_);
}

// Index counts from 0; outside the list it returns 0 and leaves line and text unchanged.
int CCompiler::GetError(int index, int& line, std::string& text) const
{
    if (index < 0 || static_cast<size_t>(index) >= errors_.size())
        return 0;
    line = errors_[index].number;
    text = errors_[index].text;
    return 1;
}

int CCompiler::AddError(int line, std::string text)
{
    // Errors keep the order of the lines: a path defined before this error
    // gets its redefinition error first.
    if (pathsWaiting_)
        SettlePaths();
    errors_.emplace_back(std::move(text), line, 0, 1);
    return 1;
}

std::string CCompiler::ErrorReport() const
{
    std::string report;
    for (const CTextItem& error : errors_) {
        if (error.number != 0)
            report += "Line " + std::to_string(error.number) + ":";
        report += '\t';
        report += error.text;
        report += '\n';
    }
    report += std::to_string(errors_.size()) + " errors are found in this LU file.\n";
    return report;
}

int CCompiler::FindPath(std::string_view name) const
{
    // Answered before the index is asked, so "X" gives -1 even if a path bears that name.
    if (name == "X")
        return -1;
    return pathIndex_.FindNear(paths_, name, pathNear_);
}

// Moves the hint forward to the first path whose last is not below i. With last values 4, 9 and
// 15, i = 5 gives position 1 and pathNearLast_ 9. A smaller i later does not move it back.
void CCompiler::MovePathNear(int i)
{
    while (pathNear_ < paths_.size() && paths_[pathNear_].last < i)
        ++pathNear_;
    // Past the final path the bound becomes the largest int, which no i can exceed.
    pathNearLast_ = pathNear_ < paths_.size() ? paths_[pathNear_].last : std::numeric_limits<int>::max();
}

int CCompiler::IsAsmMacroName(std::string_view name) const
{
    return asmMacroIndex_.Find(asmMacros_, name) != 0 ? 1 : 0;
}

} // namespace lubrik
