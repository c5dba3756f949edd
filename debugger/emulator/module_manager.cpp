/*
 * Loads the plug-in modules, joins their objects and passes simulator calls on through the
 * objects' function tables. LoadModules has to come before ConnectModules, which offers the chip's
 * items to the manager itself, the simulator and the panel. The manager picks the register source
 * from them and gets itemSet_ from it; until then the item count is 0. Simulator calls end in
 * Answer, which shows an error report and turns it into false. The register pointers lead into a
 * module and are cleared before it is unloaded.
 */
#include "emulator/module_manager.h"

#include "paths/app_message.h"
#include "paths/file_checks.h"
#include "platform/ini_file.h"
#include "platform/no_case.h"
#include "platform/paths.h"

#include <algorithm>

namespace debugger {
namespace {

constexpr const char* kPanelName = "Keyboard Panel";
constexpr EmulatorPanelRect kPanelRect{100, 100, 500, 500};

void SayQuestion(std::string_view text) { shell::AppMessageBox(text, platform::kMsgIconQuestion); }

// A base of an object: the word that points at that base's table.
template <typename Base, typename Table> Base* BaseAt(Table* const& word)
{
    // The result is the address of the table pointer itself, so `word` must be the member inside
    // the object; a copied pointer would give the address of the copy.
    return reinterpret_cast<Base*>(const_cast<Table**>(&word));
}

// The items that are fetched; an index whose fetch fails is skipped.
void Enumerate(EmulatorItemCollection* collection, EmulatorItemTarget* target)
{
    // A null target is normal here: Query gives one when the object lacks the interface.
    if (!collection || !target)
        return;
    const uint32_t count = collection->functions->Count(collection);
    for (uint32_t i = 0; i < count; ++i) {
        EmulatorChipItem* item = nullptr;
        if (collection->functions->Fetch(collection, i, &item) == 0)
            target->functions->Add(target, item);
    }
}

// Whatever each fetch leaves, failed or not.
void PlainPass(EmulatorItemCollection* collection, EmulatorItemTarget* target)
{
    if (!collection || !target)
        return;
    const uint32_t count = collection->functions->Count(collection);
    for (uint32_t i = 0; i < count; ++i) {
        // Starts null, so a failed fetch that writes nothing hands null to Add, which Enumerate
        // would have skipped.
        EmulatorChipItem* item = nullptr;
        collection->functions->Fetch(collection, i, &item);
        target->functions->Add(target, item);
    }
}

template <typename Interface, typename Object> Interface* Query(Object* object, const ComponentClassId& id)
{
    // The return code is not read; an answer still null tells that the interface is not there.
    void* answer = nullptr;
    object->functions->QueryInterface(object, &id, &answer);
    return static_cast<Interface*>(answer);
}

} // namespace

ModuleManager::ModuleManager(std::filesystem::path programFolder, KeyboardPanelHost& panels)
    : programFolder_(std::move(programFolder)), panels_(panels)
{
    // Static because the target keeps the table's address beyond the constructor. One table serves
    // every manager, as the owner is found through the target.
    static const EmulatorItemTargetFunctions kOwnTarget = {AddItem, RemoveItem, RemoveAllItems, IsReady};
    ownTarget_ = {{&kOwnTarget}, this};
}

ModuleManager::~ModuleManager()
{
    // The window goes first, because its resize callback calls into the panel module. Below, an
    // object is released before its module is unloaded, while its code is still there.
    panels_.Destroy();
    chipInfo_.Release();
    chipInfo_.Unload();
    panel_.Release();
    panel_.Unload();
    simulator_.Release();
    simulator_.Unload();
}

void ModuleManager::AddItem(EmulatorItemTarget* self, EmulatorChipItem* item)
{
    // `base` is the first member of OwnTarget, so both have the same address and the cast leads
    // back to the owner.
    ModuleManager& owner = *reinterpret_cast<OwnTarget*>(self)->owner;
    if (!item)
        return;
    if (auto* source = Query<EmulatorRegisterSource>(item, kEmulatorRegisterSourceId)) {
        // The item is kept beside its register interface because RemoveItem is given the item and
        // compares with that.
        owner.rememberedSource_ = item;
        owner.registerSource_ = source;
    }
}

void ModuleManager::RemoveItem(EmulatorItemTarget* self, EmulatorChipItem* item)
{
    ModuleManager& owner = *reinterpret_cast<OwnTarget*>(self)->owner;
    // Removing another item changes nothing.
    if (owner.rememberedSource_ == item)
        RemoveAllItems(self);
}

void ModuleManager::RemoveAllItems(EmulatorItemTarget* self)
{
    ModuleManager& owner = *reinterpret_cast<OwnTarget*>(self)->owner;
    owner.rememberedSource_ = nullptr;
    owner.registerSource_ = nullptr;
}

int ModuleManager::IsReady(EmulatorItemTarget* self)
{
    return reinterpret_cast<OwnTarget*>(self)->owner->rememberedSource_ != nullptr;
}

bool ModuleManager::LoadHolder(hostif::ComponentModule& holder, const std::string& deviceSettings, const char* key,
                               const ComponentClassId& id)
{
    std::string setting = platform::IniFile(deviceSettings).ReadString("SimulatorModule", key);
    // Longer settings are cut to 259 characters.
    setting.resize(std::min<size_t>(setting.size(), 259));
    // The modules are named as the other platform names its libraries.
    std::string name = platform::ToForwardSlashes(setting);
    // "Sim.dll" becomes "Sim.so". The length test keeps the subtraction from wrapping on names
    // shorter than four characters.
    if (name.size() >= 4 && platform::EqualsNoCase(std::string_view(name).substr(name.size() - 4), ".DLL"))
        name.replace(name.size() - 4, 4, ".so");
    // A relative name is taken under the program folder; an absolute one replaces the folder when
    // the two are joined.
    const std::string path = platform::ResolveUserPath((programFolder_ / name).string()).string();
    if (holder.Load(path, id, programFolder_) == 0)
        return true;
    SayQuestion("Failed to load " + path + "!");
    return false;
}

// A failure part way leaves the modules loaded so far in place; UnloadModules releases whichever
// are there.
bool ModuleManager::LoadModules(const std::string& deviceSettings, const std::string& chipProfile,
                                const std::optional<std::string>& keyboardPanel)
{
    keyboardFile_ = keyboardPanel.value_or("");
    if (!LoadHolder(simulator_, deviceSettings, "Simulator", kEmulatorSimulatorClassId))
        return false;
    if (!LoadHolder(chipInfo_, deviceSettings, "ChipInfo", kEmulatorChipInfoClassId))
        return false;
    // A negative answer is a failure; 0 and above go on.
    if (ChipInfo()->functions->LoadProfile(ChipInfo(), chipProfile.c_str()) < 0)
        return false;
    keyboardInUse_ = keyboardPanel.has_value();
    if (!keyboardInUse_)
        return true;
    // Checked before the panel module is loaded, so a missing file stops the work early.
    if (!shell::FileExists(keyboardFile_)) {
        SayQuestion("Kbd file is not exist!");
        return false;
    }
    if (!LoadHolder(panel_, deviceSettings, "KeyboardPanel-Module", kEmulatorKeyboardPanelClassId))
        return false;
    SetPanelFile();
    return true;
}

void ModuleManager::UnloadModules()
{
    // The register list lives in the chip module: nothing of it stays behind.
    rememberedSource_ = nullptr;
    registerSource_ = nullptr;
    itemSet_ = nullptr;
    for (hostif::ComponentModule* holder : {&simulator_, &chipInfo_, &panel_}) {
        // Holders without an object are skipped, such as the panel's in a session without a
        // keyboard.
        if (holder->As<void>()) {
            holder->Release();
            holder->Unload();
        }
    }
}

// The parameter is not used: what LoadModules stored in keyboardInUse_ and keyboardFile_ decides
// about the panel.
bool ModuleManager::ConnectModules(const std::optional<std::string>& /*keyboardPanel*/)
{
    EmulatorSimulator* simulator = Simulator();
    EmulatorChipInfo* chip = ChipInfo();
    if (!simulator || !chip)
        return false;
    EmulatorItemCollection* chipItems = BaseAt<EmulatorItemCollection>(chip->collection);
    auto* simulatorTarget = BaseAt<EmulatorItemTarget>(simulator->target);
    // The manager's own target comes first; AddItem picks out the register source that the checks
    // below depend on.
    Enumerate(chipItems, &ownTarget_.base);
    Enumerate(chipItems, simulatorTarget);
    PlainPass(chipItems, simulatorTarget);
    if (keyboardInUse_ && Panel()) {
        // A simulator without a panel registry is not told of the panel, and connecting goes on.
        if (auto* registry = Query<EmulatorPanelRegistry>(simulator, kEmulatorPanelRegistryId))
            registry->functions->RegisterPanel(registry, kPanelName, Panel());
        SetPanelFile();
        Enumerate(chipItems, Query<EmulatorItemTarget>(Panel(), kEmulatorItemTargetId));
        EmulatorItemTarget* panelTarget = Query<EmulatorItemTarget>(Panel(), kEmulatorItemTargetId);
        PlainPass(chipItems, panelTarget);
        // The panel receives the simulator's own items besides the chip's.
        PlainPass(BaseAt<EmulatorItemCollection>(simulator->collection), panelTarget);
    }
    // Without a register source among the chip's items registerSource_ is null, and the next call
    // would go through it.
    if (!IsReady(&ownTarget_.base))
        return false;
    itemSet_ = registerSource_->functions->ItemSet(registerSource_);
    if (!itemSet_)
        return false;
    // Left until the item set is there, so a connect that fails above shows no window.
    if (keyboardInUse_ && Panel())
        ShowKeyboardPanel();
    return SimAttach();
}

void ModuleManager::SetPanelFile() { Panel()->functions->SetPanelFile(Panel(), kPanelName, keyboardFile_.c_str()); }

void ModuleManager::ShowKeyboardPanel()
{
    // A panel of an earlier connect goes first.
    panels_.Destroy();
    const uintptr_t window = panels_.Create([this](int width, int height) {
        // Stays 0 when the panel has no window yet, and then nothing is fitted.
        uintptr_t panelWindow = 0;
        if (Panel() && Panel()->functions->GetPanelWindow(Panel(), &panelWindow) >= 0 && panelWindow)
            panels_.FitPanel(panelWindow, width, height);
    });
    SetPanelFile();
    Panel()->functions->CreatePanelWindow(Panel(), 0, window, 0, &kPanelRect);
    const char* why = "";
    // Any answer but 0 shows the reason and removes the window. ConnectModules does not hear of it
    // and still attaches the simulator.
    if (Panel()->functions->CheckPanel(Panel(), &why) != 0) {
        SayQuestion(why ? why : "");
        panels_.Destroy();
        return;
    }
    // Shown after the check, so a refused panel never appears.
    panels_.Show();
}

void ModuleManager::StopSimulator()
{
    panels_.Destroy();
    SimStop();
}

// Without a simulator the answer is false and no message is shown; the calls below follow the same
// pattern.
bool ModuleManager::SimStop() { return Simulator() && Answer(Simulator()->functions->Stop(Simulator())); }

// No report means success. Otherwise the user sees the text before the caller gets false.
bool ModuleManager::Answer(EmulatorErrorReport* report)
{
    if (!report)
        return true;
    SayQuestion(report->functions->Text(report));
    return false;
}

bool ModuleManager::SimAttach() { return Simulator() && Answer(Simulator()->functions->Attach(Simulator())); }

bool ModuleManager::SimLoadImage(const std::string& path)
{
    return Simulator() && Answer(Simulator()->functions->LoadImage(Simulator(), path.c_str()));
}

bool ModuleManager::SimReset() { return Simulator() && Answer(Simulator()->functions->Reset(Simulator())); }

bool ModuleManager::SimSetBreakpoint(int32_t address)
{
    return Simulator() &&
           Answer(Simulator()->functions->SetBreakpoint(Simulator(), static_cast<uint32_t>(address)));
}

bool ModuleManager::SimClearBreakpoint(int32_t address)
{
    return Simulator() &&
           Answer(Simulator()->functions->ClearBreakpoint(Simulator(), static_cast<uint32_t>(address)));
}

bool ModuleManager::SimRun() { return Simulator() && Answer(Simulator()->functions->Run(Simulator())); }

bool ModuleManager::SimStep(int count)
{
    return Simulator() && Answer(Simulator()->functions->Step(Simulator(), static_cast<uint32_t>(count)));
}

int32_t ModuleManager::SimGetPc()
{
    // Starts from the last known counter, so without a simulator, or when GetPc writes nothing,
    // the old value is answered again.
    uint32_t pc = static_cast<uint32_t>(lastPc_);
    if (Simulator())
        Answer(Simulator()->functions->GetPc(Simulator(), &pc));
    lastPc_ = static_cast<int32_t>(pc);
    return lastPc_;
}

bool ModuleManager::SimReadMemory(uint32_t address, uint32_t* buffer, uint32_t count)
{
    return Simulator() && Answer(Simulator()->functions->ReadMemory(Simulator(), address, buffer, count));
}

bool ModuleManager::SimWriteMemory(uint32_t address, const uint32_t* buffer, uint32_t count)
{
    // The table may have no WriteMemory entry; that gives false without a message.
    return Simulator() && Simulator()->functions->WriteMemory &&
           Answer(Simulator()->functions->WriteMemory(Simulator(), address, buffer, count));
}

bool ModuleManager::ReadItemValue(uint32_t index, uint32_t* value)
{
    // This value comes from the simulator, while GetItemInitialValue reads the item of the
    // register source's set.
    return Simulator() && Answer(Simulator()->functions->ReadItemValue(Simulator(), index, value));
}

uint32_t ModuleManager::GetItemCount() { return itemSet_ ? itemSet_->functions->Count(itemSet_) : 0; }

EmulatorItem* ModuleManager::ItemAt(uint32_t index) const
{
    return itemSet_ ? itemSet_->functions->ItemAt(itemSet_, index) : nullptr;
}

const char* ModuleManager::GetItemName(uint32_t index)
{
    EmulatorItem* item = ItemAt(index);
    return item ? item->functions->Name(item) : nullptr;
}

void ModuleManager::GetItemInitialValue(uint32_t index, uint32_t* value)
{
    // With no item `*value` is left untouched; LuSaveItemValues then keeps the 0 it filled in.
    if (EmulatorItem* item = ItemAt(index))
        *value = item->functions->Value(item);
}

} // namespace debugger
