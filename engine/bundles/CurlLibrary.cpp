// CurlLibrary: opening libcurl with dlopen and looking up the functions downloads use.
#include "engine/bundles/CurlLibrary.h"

#include <dlfcn.h>
#include <type_traits>

namespace engine {

Result<CurlLibrary> CurlLibrary::Load(const std::string& name) {
    const auto failure = [&name] {
        const char* reason = ::dlerror();
        return Result<CurlLibrary>::Failure(ErrorCode::NotFound, "The download client (" + name +
                                                                     ") could not be loaded: " +
                                                                     (reason ? reason : "unknown error"));
    };
    void* handle = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return failure();

    CurlLibrary library;
    bool found = true;
    const auto find = [&](const char* symbol, auto& into) {
        if (!found) return;
        ::dlerror();
        void* address = ::dlsym(handle, symbol);
        found = address != nullptr;
        into = reinterpret_cast<std::remove_reference_t<decltype(into)>>(address);
    };
    find("curl_global_init", library.global_init);
    find("curl_easy_init", library.easy_init);
    find("curl_easy_setopt", library.easy_setopt);
    find("curl_easy_getinfo", library.easy_getinfo);
    find("curl_easy_strerror", library.easy_strerror);
    find("curl_easy_cleanup", library.easy_cleanup);
    find("curl_multi_init", library.multi_init);
    find("curl_multi_add_handle", library.multi_add_handle);
    find("curl_multi_perform", library.multi_perform);
    find("curl_multi_info_read", library.multi_info_read);
    find("curl_multi_remove_handle", library.multi_remove_handle);
    find("curl_multi_cleanup", library.multi_cleanup);
    find("curl_url", library.url);
    find("curl_url_set", library.url_set);
    find("curl_url_get", library.url_get);
    find("curl_url_cleanup", library.url_cleanup);
    find("curl_free", library.free);
    if (!found) {
        auto missing = failure();
        ::dlclose(handle);
        return missing;
    }
    // The library stays loaded: its functions are used until the process ends.
    return Result<CurlLibrary>::Success(library);
}

Result<const CurlLibrary*> CurlLibrary::Process() {
    static const Result<CurlLibrary> loaded = [] {
        auto library = Load("libcurl.so.4");
        if (library) library.value.global_init(CURL_GLOBAL_DEFAULT);
        return library;
    }();
    if (!loaded) return Result<const CurlLibrary*>::Failure(loaded.status);
    return Result<const CurlLibrary*>::Success(&loaded.value);
}

} // namespace engine
