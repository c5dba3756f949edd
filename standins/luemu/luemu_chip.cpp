// Stand-in for the chip-information module: LoadProfile reads an INI of
// items (a test convention):
//   [Profile] Items=N (the items offered), RegisterItem=i (the item that
//   answers the register-source query; -1 none)
//   [Registers] Count=M, NameK=..., ValueK=... (the register list)
// An unreadable profile fails.
#include "luemu_common.h"

#include "platform/ini_file.h"
#include "platform/regular_file.h"

#include <vector>

namespace {

// Offers an emulator host a chip description through C-style function tables.
// CreateComponentInstance hands out the one static object, and LoadProfile then fills the shared
// state and rebuilds the item arrays from it. The host fetches chip items from the collection and
// queries them; the item chosen by the profile gives a register source, whose item set lists names
// and values. As the state is global, a new creation resets it for earlier holders too.
struct Register {
    std::string name;
    uint32_t value;
};

struct ChipState {
    uint32_t items = 0;
    long registerItem = -1;
    std::vector<Register> registers;
};
ChipState state;
luemu::ObjectCount count;

// Each chip item: the plug-in object, then its register-source base.
struct ChipItem {
    // Must stay the first member: ItemQuery casts a pointer to it back to the whole ChipItem.
    EmulatorChipItem object;
    EmulatorRegisterSource source;
};
// Callers get pointers into this array, which last only until the next LoadProfile reassigns it.
std::vector<ChipItem> items;

EmulatorItemSet itemSet;
std::vector<EmulatorItem> registerItems;

uint32_t SetCount(EmulatorItemSet*) { return static_cast<uint32_t>(state.registers.size()); }
EmulatorItem* SetItemAt(EmulatorItemSet*, uint32_t index)
{
    return index < registerItems.size() ? &registerItems[index] : nullptr;
}
const EmulatorItemSetFunctions kSet = {SetCount, {}, SetItemAt};

// The position in registerItems is the register's index, so a copied item would not work:
// &registerItems[2] gives 2.
size_t RegisterIndex(EmulatorItem* item) { return static_cast<size_t>(item - registerItems.data()); }
const char* RegisterName(EmulatorItem* item) { return state.registers[RegisterIndex(item)].name.c_str(); }
uint32_t RegisterValue(EmulatorItem* item) { return state.registers[RegisterIndex(item)].value; }
const EmulatorItemFunctions kRegister = {nullptr, RegisterName, {}, RegisterValue};

EmulatorItemSet* SourceItemSet(EmulatorRegisterSource*) { return &itemSet; }
const EmulatorRegisterSourceFunctions kSource = {{}, SourceItemSet};

long ItemQuery(ComponentObject* self, const ComponentClassId* id, void** out)
{
    const size_t index = static_cast<size_t>(reinterpret_cast<ChipItem*>(self) - items.data());
    // With RegisterItem=1 only the second item answers; the default -1 matches no index.
    const bool source = luemu::SameId(id, kEmulatorRegisterSourceId) && static_cast<long>(index) == state.registerItem;
    *out = source ? &items[index].source : nullptr;
    return source ? 0 : -1;
}
// Items belong to the array, so their references are not counted.
unsigned long ItemAddRef(ComponentObject*) { return 1; }
unsigned long ItemRelease(ComponentObject*) { return 1; }
const ComponentFunctions kItem = {ItemQuery, ItemAddRef, ItemRelease};

uint32_t CollectionCount(EmulatorItemCollection*) { return state.items; }
long CollectionFetch(EmulatorItemCollection*, uint32_t index, EmulatorChipItem** item)
{
    if (index >= items.size())
        return -1;
    *item = &items[index].object;
    return 0;
}
const EmulatorItemCollectionFunctions kCollection = {CollectionCount, CollectionFetch};

long LoadProfile(EmulatorChipInfo*, const char* path)
{
    // Fails before anything is changed, so an earlier profile stays loaded.
    if (!path || !platform::CanReadRegularFile(path))
        return -1;
    const platform::IniFile profile(path);
    state.items = static_cast<uint32_t>(profile.ReadInt("Profile", "Items", 0));
    state.registerItem = profile.ReadInt("Profile", "RegisterItem", -1);
    // Without this a second load would append to the old registers.
    state.registers.clear();
    const long registers = profile.ReadInt("Registers", "Count", 0);
    // Count=2 reads Name0, Value0, Name1 and Value1; zero or less reads none.
    for (long i = 0; i < registers; ++i) {
        const std::string k = std::to_string(i);
        state.registers.push_back(
            {profile.ReadString("Registers", "Name" + k), static_cast<uint32_t>(profile.ReadInt("Registers", "Value" + k, 0))});
    }
    items.assign(state.items, ChipItem{{&kItem}, {&kSource}});
    // One item per register, in the same order, which RegisterIndex relies on.
    registerItems.assign(state.registers.size(), EmulatorItem{&kRegister});
    itemSet = {&kSet};
    return 0;
}

long Query(EmulatorChipInfo*, const ComponentClassId*, void** out)
{
    *out = nullptr;
    return -1;
}
unsigned long AddRef(EmulatorChipInfo*) { return count.AddRef(); }
unsigned long Release(EmulatorChipInfo*) { return count.Release(); }
const EmulatorChipInfoFunctions kFunctions = {Query, AddRef, Release, LoadProfile};
EmulatorChipInfo object = {&kFunctions, &kCollection};

} // namespace

LUEMU_EXPORT int CreateComponentInstance(const ComponentClassId* id, void** out)
{
    if (!out || !luemu::SameId(id, kEmulatorChipInfoClassId))
        return 0;
    state = ChipState{};
    // The caller starts with one reference; the object is static, so reaching zero frees nothing.
    count.references = 1;
    *out = &object;
    return 1;
}
