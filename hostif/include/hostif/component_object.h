/* Plug-in objects: a module exports CreateComponentInstance, which makes
 * the object of a class identifier. An object's first word points at its
 * function table; every function takes the object first, and slots 0 to 2
 * are QueryInterface, AddRef and Release. No C++ class crosses. */
#ifndef HOSTIF_COMPONENT_OBJECT_H
#define HOSTIF_COMPONENT_OBJECT_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ComponentClassId {
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    uint8_t data4[8];
} ComponentClassId;

typedef struct ComponentObject ComponentObject;

/* The three slots every object's table starts with. */
typedef struct ComponentFunctions {
    long (*QueryInterface)(ComponentObject* self, const ComponentClassId* id, void** object); /* slot 0 */
    unsigned long (*AddRef)(ComponentObject* self);                                          /* slot 1 */
    unsigned long (*Release)(ComponentObject* self);                                         /* slot 2 */
} ComponentFunctions;

struct ComponentObject {
    const ComponentFunctions* functions;
};

/* Nonzero with `*object` set on success. */
typedef int (*CreateComponentInstanceFunction)(const ComponentClassId* id, void** object);

#ifdef __cplusplus
}
#endif

#endif
