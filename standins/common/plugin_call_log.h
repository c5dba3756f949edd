// What the plug-in stand-ins share: files beside their own library (the
// answers and logs of their test conventions), and the three slots every
// plug-in object starts with, each noting its call in the stand-in's log.
#pragma once

#include "hostif/component_object.h"

#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace standins {

// `name` in the folder of the library that this is compiled into.
inline std::filesystem::path BesideLibrary(const char* name)
{
    Dl_info self{};
    if (::dladdr(reinterpret_cast<void*>(&BesideLibrary), &self) == 0 || !self.dli_fname)
        return {};
    return std::filesystem::path(self.dli_fname).parent_path() / name;
}

// `Object`'s common slots; each call appends a line to the file `LogName`
// beside the library, as Log does.
template <typename Object, const char* LogName> struct LoggedCommonSlots {
    static void Log(const std::string& line)
    {
        std::ofstream(BesideLibrary(LogName), std::ios::app) << line << '\n';
    }
    static long QueryInterface(Object*, const ComponentClassId*, void** object)
    {
        Log("QueryInterface");
        if (object)
            *object = nullptr;
        return -1;
    }
    static unsigned long AddRef(Object*)
    {
        Log("AddRef");
        return 1;
    }
    static unsigned long Release(Object*)
    {
        Log("Release");
        return 0;
    }
};

} // namespace standins
