/*
 * Creates the map, runs the generator to its end and copies its text out while the map is still
 * held. Every early return gives no text, and only a failed map shows a message.
 */
#include "asm_view/code_generator.h"

#include "paths/app_message.h"
#include "paths/program_paths.h"
#include "platform/child_process.h"
#include "platform/shared_memory_map.h"

#include <cstring>

namespace shell {

std::optional<std::filesystem::path> FindCodeGenerator()
{
    for (const char* name : {"DLL/tollen", "DLL/tollen.Exe"})
        if (std::optional<std::filesystem::path> found = FindInProgramFolder(name))
            return found;
    return std::nullopt;
}

std::optional<std::string> RunCodeGenerator(const CodeGeneratorRun& run)
{
    platform::SharedMemoryMap map(run.mapName, kCodeGeneratorMapSize);
    switch (map.GetStatus()) {
    case platform::SharedMemoryMap::Status::kOk:
        break;
    case platform::SharedMemoryMap::Status::kInUse:
        AppMessageBox(kMapInUse, platform::kMsgIconQuestion);
        return std::nullopt;
    case platform::SharedMemoryMap::Status::kCreateFailed:
        AppMessageBox(kMapCreateFailed, platform::kMsgIconQuestion);
        return std::nullopt;
    case platform::SharedMemoryMap::Status::kMapFailed:
        AppMessageBox(kMapReadWriteFailed, platform::kMsgIconQuestion);
        return std::nullopt;
    }
    // A zero first byte stands for "nothing written": a generator that leaves the map alone then
    // gives length 0 below.
    map.Data()[0] = '\0';
    platform::ChildProcess child;
    // A generator that does not start is not reported.
    if (run.program.empty() || !child.Start(run.program))
        return std::nullopt;
    if (run.wait)
        run.wait(child);
    // The map is read only after the child has ended, even when no wait function was given. One
    // that was given may have waited already.
    child.Wait();
    // The generator may fill the whole map without a closing zero byte.
    const std::size_t length = strnlen(map.Data(), map.Size() - 1);
    if (length == 0)
        return std::nullopt;
    // The bytes are copied here because the map object ends with this function.
    return std::string(map.Data(), length);
}

} // namespace shell
