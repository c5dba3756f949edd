// Stand-in for the keyboard-panel module: it makes no window; its check
// fails on a keyboard file that is empty or cannot be read. Test
// convention: LuEmuKbd_Count("windows") answers how many panel windows were
// asked for, "items" how many items were offered to it, "reset" sets them to 0.
#include "luemu_common.h"

#include "platform/regular_file.h"

namespace {

std::string keyboardFile;
std::atomic<long> windows{0}, itemsOffered{0};
luemu::ObjectCount count;

void TargetAdd(EmulatorItemTarget*, EmulatorChipItem*) { ++itemsOffered; }
void TargetRemove(EmulatorItemTarget*, EmulatorChipItem*) {}
void TargetRemoveAll(EmulatorItemTarget*) {}
int TargetReady(EmulatorItemTarget*) { return 1; }
const EmulatorItemTargetFunctions kTarget = {TargetAdd, TargetRemove, TargetRemoveAll, TargetReady};
EmulatorItemTarget target = {&kTarget};

long Query(EmulatorKeyboardPanel*, const ComponentClassId* id, void** out)
{
    *out = luemu::SameId(id, kEmulatorItemTargetId) ? &target : nullptr;
    return *out ? 0 : -1;
}
unsigned long AddRef(EmulatorKeyboardPanel*) { return count.AddRef(); }
unsigned long Release(EmulatorKeyboardPanel*) { return count.Release(); }

long CreatePanelWindow(EmulatorKeyboardPanel*, uint32_t, uintptr_t, uint32_t, const EmulatorPanelRect*)
{
    ++windows;
    return 0;
}

long GetPanelWindow(EmulatorKeyboardPanel*, uintptr_t* window)
{
    *window = 0;
    return 0;
}

long CheckPanel(EmulatorKeyboardPanel*, const char** why)
{
    const std::optional<std::string> keys = platform::ReadRegularFile(keyboardFile);
    if (keys && !keys->empty())
        return 0;
    *why = "The keyboard file holds no keys.";
    return 1;
}

long SetPanelFile(EmulatorKeyboardPanel*, const char*, const char* path)
{
    keyboardFile = path ? path : "";
    return 0;
}

const EmulatorKeyboardPanelFunctions kFunctions = {Query,      AddRef, Release, CreatePanelWindow, GetPanelWindow,
                                                   nullptr,    CheckPanel, {},  SetPanelFile};
EmulatorKeyboardPanel object = {&kFunctions};

} // namespace

LUEMU_EXPORT int CreateComponentInstance(const ComponentClassId* id, void** out)
{
    if (!out || !luemu::SameId(id, kEmulatorKeyboardPanelClassId))
        return 0;
    keyboardFile.clear();
    count.references = 1;
    *out = &object;
    return 1;
}

LUEMU_EXPORT long LuEmuKbd_Count(const char* what)
{
    const std::string asked = what ? what : "";
    if (asked == "reset") {
        windows = itemsOffered = 0;
        return 0;
    }
    return asked == "windows" ? windows.load() : asked == "items" ? itemsOffered.load() : -1;
}
