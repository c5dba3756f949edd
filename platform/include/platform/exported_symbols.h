// The names a shared library exports, as the dynamic linker sees them; tests
// use it to prove that a companion library shows no more than its entries.
#pragma once

#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace platform {

inline std::set<std::string> ExportedSymbols(const std::string& libraryPath)
{
    std::set<std::string> symbols;
    const std::string command = "nm -D --defined-only '" + libraryPath + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> nm(popen(command.c_str(), "r"), pclose);
    if (!nm)
        return symbols;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, nm.get())) {
        std::istringstream line(buffer);
        std::string address, type, name;
        if (line >> address >> type >> name && type != "A") // linker-made absolute marks are no exports
            symbols.insert(name);
    }
    return symbols;
}

} // namespace platform
