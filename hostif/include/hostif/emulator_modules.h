/* The Lu emulator's plug-in modules: a simulator, a chip-information module
 * and a keyboard panel, each a plug-in object (component_object.h) of a
 * fixed class. Tables list every slot; slots named reservedN exist in a
 * module but the host never calls them. The simulator object's words 1 and
 * 2 point at its item collection and item target tables, the chip
 * information's word 1 at its item collection: those words are the bases
 * that the host hands to the tables' functions. Failures of the simulator
 * come back as an error report (null: none). Window handles are the
 * platform's native window ids. */
#ifndef HOSTIF_EMULATOR_MODULES_H
#define HOSTIF_EMULATOR_MODULES_H

#include "hostif/component_object.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*EmulatorReservedSlot)(void);

typedef struct EmulatorErrorReport EmulatorErrorReport;
typedef struct EmulatorErrorReportFunctions {
    EmulatorReservedSlot reserved0[5];
    const char* (*Text)(EmulatorErrorReport* self); /* slot 5 */
} EmulatorErrorReportFunctions;
struct EmulatorErrorReport {
    const EmulatorErrorReportFunctions* functions;
};

/* An item as a collection hands it out (a plug-in object). */
typedef ComponentObject EmulatorChipItem;

typedef struct EmulatorItemCollection EmulatorItemCollection;
typedef struct EmulatorItemCollectionFunctions {
    uint32_t (*Count)(EmulatorItemCollection* self);                                      /* slot 0 */
    long (*Fetch)(EmulatorItemCollection* self, uint32_t index, EmulatorChipItem** item); /* slot 1; 0 = done */
} EmulatorItemCollectionFunctions;
struct EmulatorItemCollection {
    const EmulatorItemCollectionFunctions* functions;
};

typedef struct EmulatorItemTarget EmulatorItemTarget;
typedef struct EmulatorItemTargetFunctions {
    void (*Add)(EmulatorItemTarget* self, EmulatorChipItem* item);    /* slot 0 */
    void (*Remove)(EmulatorItemTarget* self, EmulatorChipItem* item); /* slot 1 */
    void (*RemoveAll)(EmulatorItemTarget* self);                      /* slot 2 */
    int (*IsReady)(EmulatorItemTarget* self);                         /* slot 3 */
} EmulatorItemTargetFunctions;
struct EmulatorItemTarget {
    const EmulatorItemTargetFunctions* functions;
};

/* A register of the chip: its name and value. */
typedef struct EmulatorItem EmulatorItem;
typedef struct EmulatorItemFunctions {
    EmulatorReservedSlot reserved0;
    const char* (*Name)(EmulatorItem* self); /* slot 1 */
    EmulatorReservedSlot reserved2[3];
    uint32_t (*Value)(EmulatorItem* self); /* slot 5 */
} EmulatorItemFunctions;
struct EmulatorItem {
    const EmulatorItemFunctions* functions;
};

typedef struct EmulatorItemSet EmulatorItemSet;
typedef struct EmulatorItemSetFunctions {
    uint32_t (*Count)(EmulatorItemSet* self); /* slot 0 */
    EmulatorReservedSlot reserved1[2];
    EmulatorItem* (*ItemAt)(EmulatorItemSet* self, uint32_t index); /* slot 3 */
} EmulatorItemSetFunctions;
struct EmulatorItemSet {
    const EmulatorItemSetFunctions* functions;
};

/* What a chip item that carries the registers answers to the register-source query. */
typedef struct EmulatorRegisterSource EmulatorRegisterSource;
typedef struct EmulatorRegisterSourceFunctions {
    EmulatorReservedSlot reserved0[5];
    EmulatorItemSet* (*ItemSet)(EmulatorRegisterSource* self); /* slot 5 */
} EmulatorRegisterSourceFunctions;
struct EmulatorRegisterSource {
    const EmulatorRegisterSourceFunctions* functions;
};

typedef struct EmulatorSimulator EmulatorSimulator;
typedef struct EmulatorSimulatorFunctions {
    long (*QueryInterface)(EmulatorSimulator* self, const ComponentClassId* id, void** object); /* slot 0 */
    unsigned long (*AddRef)(EmulatorSimulator* self);                                          /* slot 1 */
    unsigned long (*Release)(EmulatorSimulator* self);                                         /* slot 2 */
    EmulatorErrorReport* (*Attach)(EmulatorSimulator* self);                                   /* slot 3 */
    EmulatorErrorReport* (*Stop)(EmulatorSimulator* self);                                     /* slot 4 */
    /* This host's addition: the ROM image of the last build, before the connect. */
    EmulatorErrorReport* (*LoadImage)(EmulatorSimulator* self, const char* path); /* slot 5 */
    EmulatorReservedSlot reserved6[3];
    EmulatorErrorReport* (*Reset)(EmulatorSimulator* self); /* slot 9 */
    EmulatorErrorReport* (*Run)(EmulatorSimulator* self);   /* slot 10: returns when stopped */
    EmulatorReservedSlot reserved11;
    EmulatorErrorReport* (*Step)(EmulatorSimulator* self, uint32_t count);              /* slot 12 */
    EmulatorErrorReport* (*SetBreakpoint)(EmulatorSimulator* self, uint32_t address);   /* slot 13 */
    EmulatorErrorReport* (*ClearBreakpoint)(EmulatorSimulator* self, uint32_t address); /* slot 14 */
    EmulatorReservedSlot reserved15[2];
    EmulatorErrorReport* (*GetPc)(EmulatorSimulator* self, uint32_t* pc); /* slot 17 */
    EmulatorReservedSlot reserved18;
    EmulatorErrorReport* (*ReadItemValue)(EmulatorSimulator* self, uint32_t index, uint32_t* value); /* slot 19 */
    EmulatorReservedSlot reserved20[3];
    EmulatorErrorReport* (*ReadMemory)(EmulatorSimulator* self, uint32_t address, uint32_t* buffer,
                                       uint32_t count); /* slot 23 */
    /* This host's addition: RAM cells written from the debugger (null: none). */
    EmulatorErrorReport* (*WriteMemory)(EmulatorSimulator* self, uint32_t address, const uint32_t* buffer,
                                        uint32_t count); /* slot 24 */
    EmulatorReservedSlot reserved25[2];
} EmulatorSimulatorFunctions;
struct EmulatorSimulator {
    const EmulatorSimulatorFunctions* functions;
    const EmulatorItemCollectionFunctions* collection; /* word 1: the second base */
    const EmulatorItemTargetFunctions* target;         /* word 2: the third base */
};

typedef struct EmulatorChipInfo EmulatorChipInfo;
typedef struct EmulatorChipInfoFunctions {
    long (*QueryInterface)(EmulatorChipInfo* self, const ComponentClassId* id, void** object); /* slot 0 */
    unsigned long (*AddRef)(EmulatorChipInfo* self);                                          /* slot 1 */
    unsigned long (*Release)(EmulatorChipInfo* self);                                         /* slot 2 */
    long (*LoadProfile)(EmulatorChipInfo* self, const char* profile);                         /* slot 3; < 0 fails */
} EmulatorChipInfoFunctions;
struct EmulatorChipInfo {
    const EmulatorChipInfoFunctions* functions;
    const EmulatorItemCollectionFunctions* collection; /* word 1: the second base */
};

typedef struct EmulatorPanelRect {
    int32_t left, top, right, bottom;
} EmulatorPanelRect;

typedef struct EmulatorKeyboardPanel EmulatorKeyboardPanel;
typedef struct EmulatorKeyboardPanelFunctions {
    long (*QueryInterface)(EmulatorKeyboardPanel* self, const ComponentClassId* id, void** object); /* slot 0 */
    unsigned long (*AddRef)(EmulatorKeyboardPanel* self);                                          /* slot 1 */
    unsigned long (*Release)(EmulatorKeyboardPanel* self);                                         /* slot 2 */
    long (*CreatePanelWindow)(EmulatorKeyboardPanel* self, uint32_t style, uintptr_t parent, uint32_t id,
                              const EmulatorPanelRect* rect); /* slot 3 */
    long (*GetPanelWindow)(EmulatorKeyboardPanel* self, uintptr_t* window); /* slot 4 */
    EmulatorReservedSlot reserved5;
    long (*CheckPanel)(EmulatorKeyboardPanel* self, const char** why); /* slot 6; nonzero fails */
    EmulatorReservedSlot reserved7[4];
    long (*SetPanelFile)(EmulatorKeyboardPanel* self, const char* name, const char* path); /* slot 11 */
} EmulatorKeyboardPanelFunctions;
struct EmulatorKeyboardPanel {
    const EmulatorKeyboardPanelFunctions* functions;
};

/* What the simulator answers to the panel-registry query. */
typedef struct EmulatorPanelRegistry EmulatorPanelRegistry;
typedef struct EmulatorPanelRegistryFunctions {
    long (*RegisterPanel)(EmulatorPanelRegistry* self, const char* name, EmulatorKeyboardPanel* panel); /* slot 0 */
} EmulatorPanelRegistryFunctions;
struct EmulatorPanelRegistry {
    const EmulatorPanelRegistryFunctions* functions;
};

/* {420E20AD-CA49-4B9F-90A4-59C363D99414} */
static const ComponentClassId kEmulatorSimulatorClassId = {
    0x420E20ADu, 0xCA49u, 0x4B9Fu, {0x90u, 0xA4u, 0x59u, 0xC3u, 0x63u, 0xD9u, 0x94u, 0x14u}};
/* {7ECC43E7-BACD-416F-9B4E-1E1D076D2863} */
static const ComponentClassId kEmulatorChipInfoClassId = {
    0x7ECC43E7u, 0xBACDu, 0x416Fu, {0x9Bu, 0x4Eu, 0x1Eu, 0x1Du, 0x07u, 0x6Du, 0x28u, 0x63u}};
/* {6E0660A7-B53D-4419-A3B2-04FA21133310} */
static const ComponentClassId kEmulatorKeyboardPanelClassId = {
    0x6E0660A7u, 0xB53Du, 0x4419u, {0xA3u, 0xB2u, 0x04u, 0xFAu, 0x21u, 0x13u, 0x33u, 0x10u}};
/* {717D50BD-721F-476F-B09A-D3F3719B2FBF}: asked of the keyboard panel */
static const ComponentClassId kEmulatorItemTargetId = {
    0x717D50BDu, 0x721Fu, 0x476Fu, {0xB0u, 0x9Au, 0xD3u, 0xF3u, 0x71u, 0x9Bu, 0x2Fu, 0xBFu}};
/* {D2620939-1CB4-46AE-ABD7-46A31AA69AFB}: asked of each chip item */
static const ComponentClassId kEmulatorRegisterSourceId = {
    0xD2620939u, 0x1CB4u, 0x46AEu, {0xABu, 0xD7u, 0x46u, 0xA3u, 0x1Au, 0xA6u, 0x9Au, 0xFBu}};
/* {71A4516D-C781-446A-B6B2-FA021D3D671B}: asked of the simulator */
static const ComponentClassId kEmulatorPanelRegistryId = {
    0x71A4516Du, 0xC781u, 0x446Au, {0xB6u, 0xB2u, 0xFAu, 0x02u, 0x1Du, 0x3Du, 0x67u, 0x1Bu}};

#ifdef __cplusplus
}
#endif

#endif
