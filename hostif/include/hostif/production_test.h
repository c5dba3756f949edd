/* The production-test plug-in (<program folder>/ProdTestMode/ProdTestMode):
 * a plug-in object (component_object.h) with seven functions in slot order.
 * The host relies on no answer of slots 3 to 6. */
#ifndef HOSTIF_PRODUCTION_TEST_H
#define HOSTIF_PRODUCTION_TEST_H

#include "hostif/component_object.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ProductionTestObject ProductionTestObject;

typedef struct ProductionTestFunctions {
    long (*QueryInterface)(ProductionTestObject* self, const ComponentClassId* id, void** object); /* slot 0 */
    unsigned long (*AddRef)(ProductionTestObject* self);                                          /* slot 1 */
    unsigned long (*Release)(ProductionTestObject* self);                                         /* slot 2 */
    long (*SetSourceFile)(ProductionTestObject* self, const char* luSource);                      /* slot 3 */
    long (*SetConfigFile)(ProductionTestObject* self, const char* configFile);                    /* slot 4 */
    long (*SetDeviceIniName)(ProductionTestObject* self, const char* deviceSettings);             /* slot 5 */
    long (*Run)(ProductionTestObject* self);                                                       /* slot 6 */
} ProductionTestFunctions;

struct ProductionTestObject {
    const ProductionTestFunctions* functions;
};

/* {801F513C-9780-4C69-B7EA-B8CCB773F58E} */
static const ComponentClassId kProductionTestClassId = {
    0x801F513Cu, 0x9780u, 0x4C69u, {0xB7u, 0xEAu, 0xB8u, 0xCCu, 0xB7u, 0x73u, 0xF5u, 0x8Eu}};

#ifdef __cplusplus
}
#endif

#endif
