// RuntimeLibrary: dlopen, dlsym and the failure that names the library.
#include "engine/platform/RuntimeLibrary.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <vector>

namespace engine {
namespace {
std::string LastError() {
    const char* reason = ::dlerror();
    return reason ? reason : "unknown error";
}
} // namespace

RuntimeLibrary::RuntimeLibrary(std::string name, std::string what) : m_name(std::move(name)), m_what(std::move(what)) {
    m_handle = ::dlopen(m_name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) m_error = LastError();
}

void* RuntimeLibrary::Lookup(const char* symbol) {
    if (!m_handle || !m_error.empty()) return nullptr;
    ::dlerror();
    void* address = ::dlsym(m_handle, symbol);
    if (!address) m_error = LastError();
    return address;
}

Status RuntimeLibrary::Finish() {
    if (m_error.empty()) return {};
    if (m_handle) ::dlclose(m_handle);
    m_handle = nullptr;
    return Status::Failure(ErrorCode::NotFound, m_what + " (" + m_name + ") could not be loaded: " + m_error);
}

// Mesa unloads its driver when the window system lets go of it, before the
// process ends. What the driver still holds in its own static data then looks
// leaked to the leak check, from frames of a module that is gone, so nothing
// can name it. Kept loaded until exit, the driver's data stays visible (and
// its frames readable); this costs nothing, as a window reopened loads it again.
void KeepGlDriverLoaded() {
    std::vector<std::string> paths;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) -> int {
            const char* path = info->dlpi_name;
            if (!path || !*path) return 0;
            const char* slash = std::strrchr(path, '/');
            const char* name = slash ? slash + 1 : path;
            if (std::strstr(name, "_dri.so") || std::strncmp(name, "libgallium", 10) == 0)
                static_cast<std::vector<std::string>*>(out)->push_back(path);
            return 0;
        },
        &paths);
    // Not from inside the walk, which holds the loader's lock. The handle is
    // kept on purpose: it is the reference that holds the module.
    for (const std::string& path : paths) dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

} // namespace engine
