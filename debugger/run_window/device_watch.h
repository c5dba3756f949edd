// The watch over the ICE's USB device: a removal and a re-arrival of the
// selected device at least 1500 ms apart raise the device-changed flag that
// session start, runs and downloads read. The notifications come through a
// DeviceWatch; the program has no backend for them, so its registration fails.
#pragma once

#include "session/debug_run_state.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace debugger {

enum class DeviceEvent { Arrival, RemovalComplete, Other };

// Device notifications of the system: the callback gets the event and the
// device's name; any thread.
class DeviceWatch {
public:
    using Callback = std::function<void(DeviceEvent event, std::string_view name)>;
    virtual ~DeviceWatch() = default;
    // False when the notifications cannot be had.
    virtual bool Register(Callback callback) = 0;
};

class IceDeviceWatch {
public:
    static constexpr int64_t kReplugMs = 1500;

    // `selectedDevice` answers the USB layer's selected device name ("" for none).
    IceDeviceWatch(DebugRunState& run, std::function<std::string()> selectedDevice)
        : run_(run), selectedDevice_(std::move(selectedDevice))
    {
    }

    // Registers once; a failed registration is not tried again and is silent.
    void RegisterOnce(DeviceWatch* watch, std::function<int64_t()> nowMs);
    void OnDeviceChange(DeviceEvent event, std::string_view name, int64_t nowMs);
    bool Registered() const { return registered_; }

private:
    DebugRunState& run_;
    std::function<std::string()> selectedDevice_;
    bool registered_ = false;
    std::string watched_;
    int64_t removedAtMs_ = 0;
};

} // namespace debugger
