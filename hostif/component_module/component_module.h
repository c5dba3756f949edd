// A plug-in module and the one object made in it: the library loaded by its
// path, the object made by its CreateComponentInstance for a class
// identifier. The failures are said in "CreateInstance" boxes. Release and
// Unload undo the two steps; the destructor does both.
#pragma once

#include "hostif/component_object.h"

#include "platform/shared_library.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace hostif {

inline constexpr long kComponentFailure = static_cast<long>(0x80004005u);

class ComponentModule {
public:
    ComponentModule() = default;
    ~ComponentModule();
    ComponentModule(const ComponentModule&) = delete;
    ComponentModule& operator=(const ComponentModule&) = delete;

    // False, with nothing loaded, when the library cannot be loaded.
    bool LoadLibrary(const std::filesystem::path& path);
    // Makes the object in the loaded library; on failure says why and frees the library.
    bool CreateObject(const ComponentClassId& id, std::string_view moduleName);
    // Each step not yet done: 0, or kComponentFailure after its message.
    long Create(const std::filesystem::path& path, const ComponentClassId& id);
    // Create by the path when that file exists, else as `folder`/<bare name>
    // (what follows the last '\' or '/'); never by library search.
    long Load(std::string_view path, const ComponentClassId& id, const std::filesystem::path& folder);

    // Releases the object (slot 2); nothing without one.
    void Release();
    void Unload();

    bool HasLibrary() const { return library_ != nullptr; }
    template <typename Object> Object* As() const { return static_cast<Object*>(object_); }

private:
    std::unique_ptr<platform::SharedLibrary> library_;
    void* object_ = nullptr;
};

} // namespace hostif
