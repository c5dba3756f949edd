/* The face of the additional-compiler component that takes the sources of
 * devices outside the family: <program folder>/../intarel/quorbit.so.
 * Plain C, so that the component can be built apart from the program: the
 * program looks up the creation function, asks it for the instance of the
 * class below and drives the instance through its operation table. */
#ifndef AMBREL_HOSTIF_ADDITIONAL_COMPILER_H
#define AMBREL_HOSTIF_ADDITIONAL_COMPILER_H

#ifdef __cplusplus
extern "C" {
#endif

#define ADDITIONAL_COMPILER_CREATE_EXPORT_NAME "CreateComponentInstance"
#define ADDITIONAL_COMPILER_CLASS_ID "{A5925D74-A39A-414E-8BB0-76409CCBF928}"

typedef struct AdditionalCompiler AdditionalCompiler;

typedef struct AdditionalCompilerOps {
    void (*setSourcePath)(AdditionalCompiler* self, const char* path);
    void (*setQuotedSourcePath)(AdditionalCompiler* self, const char* quotedPath);
    void (*setSettingsFile)(AdditionalCompiler* self, const char* path);
    void (*setProgramFolder)(AdditionalCompiler* self, const char* folder);
    /* Nonzero when the component compiled the source. */
    int (*run)(AdditionalCompiler* self);
    void (*release)(AdditionalCompiler* self);
} AdditionalCompilerOps;

struct AdditionalCompiler {
    const AdditionalCompilerOps* ops;
};

/* Nonzero with *instance set when the component makes objects of `classId`. */
typedef int (*CreateComponentInstanceExport)(const char* classId, AdditionalCompiler** instance);

#ifdef __cplusplus
}
#endif

#endif
