// Stand-in for the production-test plug-in: it answers only the
// production-test class identifier, and each call of the object appends a
// line to ProdTestMode.log beside the library (a test convention), nothing
// more. Built with PROD_TEST_MODE_REFUSES it refuses every creation.
#include "hostif/production_test.h"

#include <dlfcn.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

void Log(const std::string& line)
{
    Dl_info self{};
    if (::dladdr(reinterpret_cast<void*>(&Log), &self) == 0 || !self.dli_fname)
        return;
    std::ofstream(std::filesystem::path(self.dli_fname).parent_path() / "ProdTestMode.log", std::ios::app)
        << line << '\n';
}

long QueryInterface(ProductionTestObject*, const ComponentClassId*, void** object)
{
    Log("QueryInterface");
    if (object)
        *object = nullptr;
    return -1;
}

unsigned long AddRef(ProductionTestObject*)
{
    Log("AddRef");
    return 1;
}

unsigned long Release(ProductionTestObject*)
{
    Log("Release");
    return 0;
}

long SetSourceFile(ProductionTestObject*, const char* path)
{
    Log(std::string("SetSourceFile ") + path);
    return 0;
}

long SetConfigFile(ProductionTestObject*, const char* path)
{
    Log(std::string("SetConfigFile ") + path);
    return 0;
}

long SetDeviceIniName(ProductionTestObject*, const char* path)
{
    Log(std::string("SetDeviceIniName ") + path);
    return 0;
}

long Run(ProductionTestObject*)
{
    Log("Run");
    return 0;
}

const ProductionTestFunctions kFunctions = {QueryInterface, AddRef, Release, SetSourceFile,
                                            SetConfigFile, SetDeviceIniName, Run};
ProductionTestObject object = {&kFunctions};

#ifdef PROD_TEST_MODE_REFUSES
constexpr bool kRefuses = true;
#else
constexpr bool kRefuses = false;
#endif

} // namespace

extern "C" __attribute__((visibility("default"))) int CreateComponentInstance(const ComponentClassId* id, void** out)
{
    if (kRefuses || !id || !out || std::memcmp(id, &kProductionTestClassId, sizeof *id) != 0)
        return 0;
    *out = &object;
    return 1;
}
