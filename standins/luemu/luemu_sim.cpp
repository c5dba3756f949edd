// Stand-in for the simulator module: runs the ROM image of the last build on
// the sample chip's model (each word as the .BIN packs it: bits 7-13 in its
// first byte, bits 0-6 in its second), with the Lu script's call words 0x0C80 and
// 0x0CC0 (two words: the second is the target) and return words 0x0F85 and
// 0x0F86. A run stops at a breakpoint (not at the one it starts on), at
// HALT or at Stop. Test conventions: LUEMU_IMAGE names the image instead of
// the host's; LuEmuSim_Count("items") answers how many items were offered
// to the simulator, "stops" the Stop calls, "panels" the panels registered,
// "reset" sets them to 0.
#include "luemu_common.h"

#include "chip/tq40k_chip.h"
#include "platform/regular_file.h"

#include <cstdlib>
#include <mutex>
#include <set>
#include <vector>

namespace {

constexpr uint16_t kLuCalls[] = {0x0C80, 0x0CC0};
constexpr uint16_t kLuReturns[] = {0x0F85, 0x0F86};

struct SimState {
    tq40k::Tq40kChip chip;
    std::set<uint32_t> breakpoints;
    std::vector<uint32_t> luReturns;
    bool imageLoaded = false;
};
std::mutex lock;
SimState state;
std::atomic<bool> stopRequested{false};
std::atomic<long> itemsOffered{0}, stops{0}, panels{0};
luemu::ObjectCount count;

bool IsOneOf(uint16_t word, const uint16_t (&words)[2]) { return word == words[0] || word == words[1]; }

// One instruction; false at HALT.
bool StepOnce()
{
    tq40k::Tq40kChip& chip = state.chip;
    const uint32_t pc = chip.Pc();
    const uint16_t word = chip.CodeWord(pc);
    if (IsOneOf(word, kLuCalls)) {
        state.luReturns.push_back(pc + 2);
        chip.SetPc(chip.CodeWord(pc + 1));
        return true;
    }
    if (IsOneOf(word, kLuReturns) && !state.luReturns.empty()) {
        chip.SetPc(state.luReturns.back());
        state.luReturns.pop_back();
        return true;
    }
    return chip.Step() == tq40k::StepResult::kRan;
}

EmulatorErrorReport* LoadImage(EmulatorSimulator*, const char* given)
{
    const char* override = std::getenv("LUEMU_IMAGE");
    const std::string path = override && *override ? override : (given ? given : "");
    const std::optional<std::string> bytes = platform::ReadRegularFile(path);
    if (!bytes || bytes->size() < 2)
        return luemu::Report("The simulator found no ROM image: " + path + " (build the script first)");
    std::lock_guard<std::mutex> guard(lock);
    for (size_t i = 0; i + 1 < bytes->size(); i += 2) {
        const auto high = static_cast<uint8_t>((*bytes)[i] & 0x7F);
        const auto low = static_cast<uint8_t>((*bytes)[i + 1] & 0x7F);
        state.chip.WriteCode(static_cast<uint32_t>(i / 2), static_cast<uint16_t>(high << 7 | low));
    }
    // Loaded again at every connect: where the chip stands stays.
    state.imageLoaded = true;
    return nullptr;
}

EmulatorErrorReport* Attach(EmulatorSimulator*)
{
    return state.imageLoaded ? nullptr : luemu::Report("The simulator has no ROM image.");
}

EmulatorErrorReport* Stop(EmulatorSimulator*)
{
    ++stops;
    stopRequested = true;
    return nullptr;
}

EmulatorErrorReport* Reset(EmulatorSimulator*)
{
    std::lock_guard<std::mutex> guard(lock);
    state.chip.Reset();
    state.luReturns.clear();
    return nullptr;
}

EmulatorErrorReport* Run(EmulatorSimulator*)
{
    stopRequested = false;
    std::lock_guard<std::mutex> guard(lock);
    while (StepOnce() && !stopRequested && !state.breakpoints.count(state.chip.Pc())) {
    }
    return nullptr;
}

EmulatorErrorReport* Step(EmulatorSimulator*, uint32_t instructions)
{
    std::lock_guard<std::mutex> guard(lock);
    for (uint32_t i = 0; i < instructions; ++i)
        StepOnce();
    return nullptr;
}

EmulatorErrorReport* SetBreakpoint(EmulatorSimulator*, uint32_t address)
{
    std::lock_guard<std::mutex> guard(lock);
    state.breakpoints.insert(address);
    return nullptr;
}

EmulatorErrorReport* ClearBreakpoint(EmulatorSimulator*, uint32_t address)
{
    std::lock_guard<std::mutex> guard(lock);
    state.breakpoints.erase(address);
    return nullptr;
}

EmulatorErrorReport* GetPc(EmulatorSimulator*, uint32_t* pc)
{
    std::lock_guard<std::mutex> guard(lock);
    *pc = state.chip.Pc();
    return nullptr;
}

// The items of the sample profile: A, carry, RAM page, program counter.
EmulatorErrorReport* ReadItemValue(EmulatorSimulator*, uint32_t index, uint32_t* value)
{
    std::lock_guard<std::mutex> guard(lock);
    const tq40k::Tq40kChip& chip = state.chip;
    const uint32_t values[] = {chip.A(), chip.Carry() ? 1u : 0u, chip.Page(), chip.Pc()};
    *value = index < 4 ? values[index] : 0;
    return nullptr;
}

EmulatorErrorReport* ReadMemory(EmulatorSimulator*, uint32_t address, uint32_t* buffer, uint32_t units)
{
    std::lock_guard<std::mutex> guard(lock);
    for (uint32_t i = 0; i < units; ++i)
        buffer[i] = state.chip.Ram(address + i);
    return nullptr;
}

EmulatorErrorReport* WriteMemory(EmulatorSimulator*, uint32_t address, const uint32_t* buffer, uint32_t units)
{
    std::lock_guard<std::mutex> guard(lock);
    for (uint32_t i = 0; i < units; ++i)
        state.chip.SetRam(address + i, static_cast<uint8_t>(buffer[i]));
    return nullptr;
}

long RegisterPanel(EmulatorPanelRegistry*, const char*, EmulatorKeyboardPanel*)
{
    ++panels;
    return 0;
}
const EmulatorPanelRegistryFunctions kRegistry = {RegisterPanel};
EmulatorPanelRegistry registry = {&kRegistry};

// The simulator's own item: a plug-in object that answers no query.
long OwnItemQuery(ComponentObject*, const ComponentClassId*, void** out)
{
    *out = nullptr;
    return -1;
}
unsigned long OwnItemCount(ComponentObject*) { return 1; }
const ComponentFunctions kOwnItem = {OwnItemQuery, OwnItemCount, OwnItemCount};
EmulatorChipItem ownItem = {&kOwnItem};

uint32_t CollectionCount(EmulatorItemCollection*) { return 1; }
long CollectionFetch(EmulatorItemCollection*, uint32_t index, EmulatorChipItem** item)
{
    if (index != 0)
        return -1;
    *item = &ownItem;
    return 0;
}
const EmulatorItemCollectionFunctions kCollection = {CollectionCount, CollectionFetch};

void TargetAdd(EmulatorItemTarget*, EmulatorChipItem*) { ++itemsOffered; }
void TargetRemove(EmulatorItemTarget*, EmulatorChipItem*) {}
void TargetRemoveAll(EmulatorItemTarget*) {}
int TargetReady(EmulatorItemTarget*) { return 1; }
const EmulatorItemTargetFunctions kTarget = {TargetAdd, TargetRemove, TargetRemoveAll, TargetReady};

long Query(EmulatorSimulator*, const ComponentClassId* id, void** out)
{
    *out = luemu::SameId(id, kEmulatorPanelRegistryId) ? &registry : nullptr;
    return *out ? 0 : -1;
}
unsigned long AddRef(EmulatorSimulator*) { return count.AddRef(); }
unsigned long Release(EmulatorSimulator*) { return count.Release(); }

const EmulatorSimulatorFunctions kFunctions = {
    Query,         AddRef, Release, Attach, Stop, LoadImage, {}, Reset, Run, nullptr, Step, SetBreakpoint,
    ClearBreakpoint, {},   GetPc,   nullptr, ReadItemValue, {}, ReadMemory, WriteMemory, {}};
EmulatorSimulator object = {&kFunctions, &kCollection, &kTarget};

} // namespace

LUEMU_EXPORT int CreateComponentInstance(const ComponentClassId* id, void** out)
{
    if (!out || !luemu::SameId(id, kEmulatorSimulatorClassId))
        return 0;
    {
        std::lock_guard<std::mutex> guard(lock);
        state = SimState{};
    }
    count.references = 1;
    *out = &object;
    return 1;
}

LUEMU_EXPORT long LuEmuSim_Count(const char* what)
{
    const std::string asked = what ? what : "";
    if (asked == "reset") {
        itemsOffered = stops = panels = 0;
        return 0;
    }
    return asked == "items" ? itemsOffered.load() : asked == "stops" ? stops.load() : asked == "panels" ? panels.load() : -1;
}
