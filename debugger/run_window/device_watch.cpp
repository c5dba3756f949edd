/*
 * Compares each notified device name, upper-cased, with the selected one, and turns a removal
 * followed by a late enough arrival into usbDeviceChanged = 1; RegisterOnce connects
 * OnDeviceChange to the notifier.
 */
#include "run_window/device_watch.h"

#include "platform/no_case.h"

namespace debugger {

void IceDeviceWatch::RegisterOnce(DeviceWatch* watch, std::function<int64_t()> nowMs)
{
    if (registered_)
        return;
    registered_ = true;
    if (watch)
        watch->Register([this, nowMs = std::move(nowMs)](DeviceEvent event, std::string_view name) {
            OnDeviceChange(event, name, nowMs());
        });
}

void IceDeviceWatch::OnDeviceChange(DeviceEvent event, std::string_view name, int64_t nowMs)
{
    const std::string upper = platform::ToUpperAscii(name);
    // An empty answer keeps the last name, so a removal still matches after the selection is gone.
    if (std::string selected = selectedDevice_ ? selectedDevice_() : std::string(); !selected.empty())
        watched_ = platform::ToUpperAscii(selected);
    if (watched_.empty() || upper != watched_)
        return;
    if (event == DeviceEvent::RemovalComplete)
        removedAtMs_ = nowMs;
    else if (event == DeviceEvent::Arrival && nowMs - removedAtMs_ >= kReplugMs)
        run_.usbDeviceChanged = 1;
}

} // namespace debugger
