// RuntimeLibrary: dlopen, dlsym and the failure that names the library.
#include "engine/platform/RuntimeLibrary.h"

#include <dlfcn.h>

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

} // namespace engine
