// Stand-in for the production-test plug-in: it answers only the
// production-test class identifier, and each call of the object appends a
// line to ProdTestMode.log beside the library (a test convention), nothing
// more. Built with PROD_TEST_MODE_REFUSES it refuses every creation.
#include "common/plugin_call_log.h"
#include "hostif/production_test.h"

#include <cstring>
#include <string>

namespace {

constexpr char kLogName[] = "ProdTestMode.log";
using Calls = standins::LoggedCommonSlots<ProductionTestObject, kLogName>;

long SetSourceFile(ProductionTestObject*, const char* path)
{
    Calls::Log(std::string("SetSourceFile ") + path);
    return 0;
}

long SetConfigFile(ProductionTestObject*, const char* path)
{
    Calls::Log(std::string("SetConfigFile ") + path);
    return 0;
}

long SetDeviceIniName(ProductionTestObject*, const char* path)
{
    Calls::Log(std::string("SetDeviceIniName ") + path);
    return 0;
}

long Run(ProductionTestObject*)
{
    Calls::Log("Run");
    return 0;
}

const ProductionTestFunctions kFunctions = {Calls::QueryInterface, Calls::AddRef, Calls::Release, SetSourceFile,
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
