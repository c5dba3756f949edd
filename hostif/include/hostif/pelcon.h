/* pelcon, the ICE's USB interface library (<program folder>/DLL/pelcon):
 * the seven functions the debugger binds by name, the stand-in's answer to
 * which chips it runs, and the control entry that only the stand-in
 * exports, for tests. Plain C; a caller looks each name up at run time and
 * calls it through the matching pointer type. */
#ifndef AMBREL_HOSTIF_PELCON_H
#define AMBREL_HOSTIF_PELCON_H

#ifdef __cplusplus
extern "C" {
#endif

/* Nonzero when all `length` bytes went out to the device of that name. */
typedef int (*PelconWriteOutFunction)(const char* deviceName, const unsigned char* buffer, unsigned long length);
/* Nonzero when `length` bytes were read from the device into `buffer`. */
typedef int (*PelconReadInFunction)(const char* deviceName, unsigned char* buffer, unsigned long length);
/* The time-out of the following transfers; 0 is also passed. */
typedef void (*PelconSetAccessTimeoutFunction)(unsigned long milliseconds);
/* The number of the maker's devices present. */
typedef int (*PelconEnumDevicesFunction)(void);
/* The name of device `index` (0-based); the library keeps the text. */
typedef const char* (*PelconGetDeviceNameFunction)(int index);
typedef unsigned long (*PelconGetLastErrorCodeFunction)(void);
/* The text of the library's last failure; the library keeps the text. */
typedef const char* (*PelconGetLastErrorMsgFunction)(void);

/* Only the stand-in exports it, since its ICE runs one chip model whatever
 * program it is sent: null when it runs programs built for the chip type
 * `cpuType` (a device's CPU_TYPE), else the text that says why not; the
 * library keeps the text. A library without it is asked nothing. */
typedef const char* (*PelconSimChipRefusalFunction)(const char* cpuType);

/* The stand-in's control for tests: 1 for a command it knows, else 0. */
typedef int (*PelconSimControlFunction)(const char* command);

#define PELCON_WRITE_OUT "USB_WriteOut_ByFileName"
#define PELCON_READ_IN "USB_ReadIn_ByFileName"
#define PELCON_SET_ACCESS_TIMEOUT "SetAccessTimeout"
#define PELCON_ENUM_DEVICES "EnumVarloDevice"
#define PELCON_GET_DEVICE_NAME "GetDeviceName"
#define PELCON_GET_LAST_ERROR_CODE "GetLastErrorCode"
#define PELCON_GET_LAST_ERROR_MSG "GetLastErrorMsg"
#define PELCON_SIM_CHIP_REFUSAL "PelconSim_ChipRefusal"
#define PELCON_SIM_CONTROL "PelconSim_Control"

#ifdef __cplusplus
}
#endif

#endif
