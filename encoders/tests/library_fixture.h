// Loads the built encoder libraries from the program folder, as their callers do.
#pragma once

#include "testsupport/test_folders.h"
#include "platform/shared_library.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace encoders_test {

inline std::string LibraryPath(const char* name)
{
    return platform::CompanionLibraryPath(testsupport::kProgramDir, std::string(name) + ".DLL").string();
}

inline std::unique_ptr<platform::SharedLibrary> LoadLibrary(const char* name)
{
    std::string error;
    auto library = platform::SharedLibrary::Open(LibraryPath(name), &error);
    EXPECT_TRUE(library) << error;
    return library;
}

// The names that `nm -D --defined-only` lists for a library.
inline std::set<std::string> DefinedDynamicSymbols(const std::string& path)
{
    std::set<std::string> names;
    std::unique_ptr<FILE, int (*)(FILE*)> nm(popen(("nm -D --defined-only '" + path + "'").c_str(), "r"), pclose);
    char line[512];
    while (nm && fgets(line, sizeof line, nm.get())) {
        std::istringstream fields(line);
        std::string address, kind, name;
        if (fields >> address >> kind >> name)
            names.insert(name);
    }
    return names;
}

} // namespace encoders_test
