// A stand-in additional compiler for the hand-off tests: it notes every call
// and, when released, writes the notes to "calls.txt" in the program folder
// it was given. It answers 7 from run, and makes objects of the one class.
#include "hostif/additional_compiler.h"

#include <cstring>
#include <fstream>
#include <string>

namespace {

struct Double : AdditionalCompiler {
    std::string calls;
    std::string programFolder;
};

Double& Self(AdditionalCompiler* self) { return *static_cast<Double*>(self); }

void Note(AdditionalCompiler* self, const char* operation, const char* value)
{
    Self(self).calls += std::string(operation) + " " + value + "\n";
}

const AdditionalCompilerOps kOps = {
    [](AdditionalCompiler* self, const char* path) { Note(self, "source", path); },
    [](AdditionalCompiler* self, const char* path) { Note(self, "quoted", path); },
    [](AdditionalCompiler* self, const char* path) { Note(self, "settings", path); },
    [](AdditionalCompiler* self, const char* folder) {
        Note(self, "folder", folder);
        Self(self).programFolder = folder;
    },
    [](AdditionalCompiler* self) {
        Note(self, "run", "");
        return 7;
    },
    [](AdditionalCompiler* self) {
        Double* instance = &Self(self);
        std::ofstream(instance->programFolder + "/calls.txt") << instance->calls << "release\n";
        delete instance;
    },
};

} // namespace

extern "C" __attribute__((visibility("default"))) int CreateComponentInstance(const char* classId,
                                                                              AdditionalCompiler** instance)
{
    if (std::strcmp(classId, ADDITIONAL_COMPILER_CLASS_ID) != 0)
        return 0;
    Double* created = new Double;
    created->ops = &kOps;
    *instance = created;
    return 1;
}
