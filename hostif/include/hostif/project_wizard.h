/* The outside project wizard (<program folder>/LuWizard/magrin): a plug-in
 * object (component_object.h) made with the production-test class
 * identifier (kProductionTestClassId, production_test.h), with six
 * functions in slot order. A negative answer ends the wizard's run. */
#ifndef HOSTIF_PROJECT_WIZARD_H
#define HOSTIF_PROJECT_WIZARD_H

#include "hostif/component_object.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The bytes GetProjectPath may write, its closing zero byte included. */
#define PROJECT_WIZARD_PATH_SIZE 260

typedef struct ProjectWizardObject ProjectWizardObject;

typedef struct ProjectWizardFunctions {
    long (*QueryInterface)(ProjectWizardObject* self, const ComponentClassId* id, void** object); /* slot 0 */
    unsigned long (*AddRef)(ProjectWizardObject* self);                                          /* slot 1 */
    unsigned long (*Release)(ProjectWizardObject* self);                                         /* slot 2 */
    /* The folder of the wizard's own files. */
    long (*Initialize)(ProjectWizardObject* self, const char* wizardFolder); /* slot 3 */
    long (*RunWizard)(ProjectWizardObject* self);                            /* slot 4 */
    /* The created project's path, empty when none was created. */
    long (*GetProjectPath)(ProjectWizardObject* self, char* path); /* slot 5 */
} ProjectWizardFunctions;

struct ProjectWizardObject {
    const ProjectWizardFunctions* functions;
};

#ifdef __cplusplus
}
#endif

#endif
