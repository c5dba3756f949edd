// The emulator plug-in modules of a Lu debug session: loads the simulator,
// chip-information and keyboard-panel modules that the device settings name,
// connects their objects (the chip's items go to the simulator and the
// panel; the item that answers the register-source query gives the
// registers), keeps the keyboard panel in its window, and forwards the
// debugger's simulator operations. One for the program's whole run.
#pragma once

#include "emulator/keyboard_panel_host.h"
#include "hosts/lu_emulator_modules.h"

#include "component_module/component_module.h"
#include "hostif/emulator_modules.h"

#include <filesystem>
#include <string>

namespace debugger {

class ModuleManager : public LuEmulatorModules {
public:
    // `programFolder` holds the modules; `panels` outlives the manager.
    ModuleManager(std::filesystem::path programFolder, KeyboardPanelHost& panels);
    ~ModuleManager() override;

    bool LoadModules(const std::string& deviceSettings, const std::string& chipProfile,
                     const std::optional<std::string>& keyboardPanel) override;
    void UnloadModules() override;
    bool ConnectModules(const std::optional<std::string>& keyboardPanel) override;
    void StopSimulator() override;

    bool SimAttach() override;
    bool SimLoadImage(const std::string& path) override;
    bool SimReset() override;
    bool SimSetBreakpoint(int32_t address) override;
    bool SimClearBreakpoint(int32_t address) override;
    bool SimRun() override;
    bool SimStop() override;
    bool SimStep(int count) override;
    int32_t SimGetPc() override;
    bool SimReadMemory(uint32_t address, uint32_t* buffer, uint32_t count) override;
    bool SimWriteMemory(uint32_t address, const uint32_t* buffer, uint32_t count) override;
    bool ReadItemValue(uint32_t index, uint32_t* value) override;

    uint32_t GetItemCount() override;
    const char* GetItemName(uint32_t index) override;
    void GetItemInitialValue(uint32_t index, uint32_t* value) override;

private:
    // The manager as an item target: remembers the last item that is a register source.
    struct OwnTarget {
        EmulatorItemTarget base;
        ModuleManager* owner;
    };
    static void AddItem(EmulatorItemTarget* self, EmulatorChipItem* item);
    static void RemoveItem(EmulatorItemTarget* self, EmulatorChipItem* item);
    static void RemoveAllItems(EmulatorItemTarget* self);
    static int IsReady(EmulatorItemTarget* self);

    EmulatorSimulator* Simulator() const { return simulator_.As<EmulatorSimulator>(); }
    EmulatorChipInfo* ChipInfo() const { return chipInfo_.As<EmulatorChipInfo>(); }
    EmulatorKeyboardPanel* Panel() const { return panel_.As<EmulatorKeyboardPanel>(); }
    // The module path that the device settings give for `key`; false after "Failed to load %s!".
    bool LoadHolder(hostif::ComponentModule& holder, const std::string& deviceSettings, const char* key,
                    const ComponentClassId& id);
    // False after the report's text, when the simulator gave one.
    bool Answer(EmulatorErrorReport* report);
    EmulatorItem* ItemAt(uint32_t index) const;
    void ShowKeyboardPanel();
    void SetPanelFile();

    std::filesystem::path programFolder_;
    KeyboardPanelHost& panels_;
    OwnTarget ownTarget_;
    EmulatorChipItem* rememberedSource_ = nullptr;
    EmulatorRegisterSource* registerSource_ = nullptr;
    EmulatorItemSet* itemSet_ = nullptr;
    // Made in this order, released in the reverse one.
    hostif::ComponentModule simulator_;
    hostif::ComponentModule panel_;
    hostif::ComponentModule chipInfo_;
    std::string keyboardFile_;
    bool keyboardInUse_ = false;
    bool panelShown_ = false;
    int32_t lastPc_ = 0;
};

} // namespace debugger
