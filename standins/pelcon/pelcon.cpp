// Stand-in for pelcon, the ICE's USB interface library: the seven functions
// the debugger binds, over simulated ICEs that run the TQ40K sample chip
// (a test convention, see sim_devices.h and ice_firmware.h), the answer
// that they run no other chip (chip_refusal.h), and PelconSim_Control for
// tests. Built with PELCON_LEAVES_OUT_ERROR_CODE it lacks GetLastErrorCode,
// as a library that the debugger cannot bind.
#include "chip_refusal.h"
#include "hostif/pelcon.h"
#include "sim_devices.h"

#include <mutex>
#include <string>

namespace {

std::mutex devicesLock;

// The devices, read from the configuration at the first call.
pelcon_sim::SimDevices& Devices()
{
    static pelcon_sim::SimDevices devices;
    static bool loaded = false;
    if (!loaded) {
        devices.Load();
        loaded = true;
    }
    return devices;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) int USB_WriteOut_ByFileName(const char* deviceName,
                                                                    const unsigned char* buffer,
                                                                    unsigned long length)
{
    std::lock_guard<std::mutex> guard(devicesLock);
    return deviceName && (buffer || length == 0) && Devices().Write(deviceName, buffer, length);
}

__attribute__((visibility("default"))) int USB_ReadIn_ByFileName(const char* deviceName, unsigned char* buffer,
                                                                  unsigned long length)
{
    std::lock_guard<std::mutex> guard(devicesLock);
    return deviceName && (buffer || length == 0) && Devices().Read(deviceName, buffer, length);
}

__attribute__((visibility("default"))) void SetAccessTimeout(unsigned long milliseconds)
{
    std::lock_guard<std::mutex> guard(devicesLock);
    Devices().SetTimeout(milliseconds);
}

__attribute__((visibility("default"))) int EnumVarloDevice(void)
{
    std::lock_guard<std::mutex> guard(devicesLock);
    return Devices().Count();
}

__attribute__((visibility("default"))) const char* GetDeviceName(int index)
{
    std::lock_guard<std::mutex> guard(devicesLock);
    return Devices().Name(index);
}

#ifndef PELCON_LEAVES_OUT_ERROR_CODE
__attribute__((visibility("default"))) unsigned long GetLastErrorCode(void)
{
    return 0;
}
#endif

__attribute__((visibility("default"))) const char* GetLastErrorMsg(void)
{
    std::lock_guard<std::mutex> guard(devicesLock);
    return Devices().LastError();
}

__attribute__((visibility("default"))) const char* PelconSim_ChipRefusal(const char* cpuType)
{
    std::lock_guard<std::mutex> guard(devicesLock);
    static std::string refusal;
    refusal = pelcon_sim::ChipRefusal(cpuType ? cpuType : "");
    return refusal.empty() ? nullptr : refusal.c_str();
}

__attribute__((visibility("default"))) int PelconSim_Control(const char* command)
{
    std::lock_guard<std::mutex> guard(devicesLock);
    return command && Devices().Control(command);
}

} // extern "C"
