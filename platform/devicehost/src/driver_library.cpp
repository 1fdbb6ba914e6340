/*
 * Loads a driver's shared library and binds its seven entry points, each named by a prefix and a
 * fixed suffix, to callable members. Construction either binds them all or throws with the library
 * released. The destructor unloads the library, so no entry point may be called after it.
 */
#include "devicehost/driver_library.h"

#include <dlfcn.h>

#include <stdexcept>

namespace devicehost {
namespace {

template <class Function>
void Resolve(void* handle, const std::string& name, Function& into) {
    dlerror();
    void* symbol = dlsym(handle, name.c_str());
    if (!symbol) throw std::runtime_error("the driver library has no entry point " + name);
    into = reinterpret_cast<Function>(symbol);
}

}  // namespace

DriverLibrary::DriverLibrary(const std::filesystem::path& file, const std::string& prefix) {
    handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* reason = dlerror();
        throw std::runtime_error("cannot load the driver library " + file.string() + ": " + (reason ? reason : "?"));
    }
    try {
        Resolve(handle_, prefix + "_Init", Init);
        Resolve(handle_, prefix + "_Deinit", Deinit);
        Resolve(handle_, prefix + "_Open", Open);
        Resolve(handle_, prefix + "_Close", Close);
        Resolve(handle_, prefix + "_Read", Read);
        Resolve(handle_, prefix + "_Write", Write);
        Resolve(handle_, prefix + "_IOControl", IoControl);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the handle is
        // released here.
        dlclose(handle_);
        throw;
    }
}

DriverLibrary::~DriverLibrary() {
    if (handle_) dlclose(handle_);
}

}  // namespace devicehost
