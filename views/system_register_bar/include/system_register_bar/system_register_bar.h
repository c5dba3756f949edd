// The system register bar without its widgets: the fields of a description,
// their texts and highlight colours from the target's register-bar hooks,
// and the commit of an edited field back through them. GUI thread.
#pragma once

#include "system_register_bar/register_bar_layout.h"
#include "target_access/register_bar_hooks.h"

#include <functional>
#include <optional>

namespace views {

inline constexpr std::uint32_t kRegisterBarBlack = 0x000000;
inline constexpr std::uint32_t kRegisterBarRed = 0xC00000; // RGB 192, 0, 0

// What the bar reads of the debugger besides the hooks.
struct RegisterBarDebugger {
    std::function<bool()> busy;     // a run owns the target
    std::function<int()> runState;  // 5 is "/Trace"
    std::function<std::uint32_t(std::uint32_t)> ramWord; // the RAM image word at an address
    std::function<void()> refreshViews; // refresh the debug views and wait for it
};

inline constexpr int kRunStateTrace = 5;

class SystemRegisterBar {
public:
    SystemRegisterBar(debugger::RegisterBarHooks& hooks, RegisterBarDebugger debugger)
        : hooks_(hooks), debugger_(std::move(debugger))
    {
    }

    // Lays the description out and reads every value.
    void Build(std::string_view description, const RegisterBarMetrics& metrics);
    const RegisterBarLayout& Layout() const { return layout_; }
    const std::string& FieldText(int field) const { return values_[field].text; }
    std::uint32_t FieldColour(int field) const { return values_[field].colour; }

    // Reads every field again; the fields whose text or colour changed.
    std::vector<int> Refresh();
    void FocusGained(int field);
    // The field lost the focus holding `text`: written back (unless a run
    // is busy or traced), then the views and the bar are refreshed. The
    // fields to show again.
    std::vector<int> Commit(int field, std::string_view text);

private:
    struct FieldValue {
        std::string text;
        std::uint32_t colour = kRegisterBarBlack;
    };

    // The text of the field and the flag of its read (nothing for the fixed-colour kinds).
    std::string ReadField(const RegisterField& field, std::optional<std::uint32_t>& flag);
    std::string ReadWideField(std::uint32_t parameter, std::uint32_t& flag);
    void WriteField(const RegisterField& field, std::string_view text);
    void WriteWideField(std::uint32_t parameter, std::string_view text);
    bool Busy() const { return debugger_.busy && debugger_.busy(); }

    debugger::RegisterBarHooks& hooks_;
    RegisterBarDebugger debugger_;
    RegisterBarLayout layout_;
    std::vector<FieldValue> values_;
};

} // namespace views
