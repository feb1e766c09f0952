#pragma once
// The download client, libcurl, loaded at run time on the first download instead of linked.
#include <string>

#include <curl/curl.h>

#include "engine/Status.h"

namespace engine {

// The libcurl functions downloads and HTTPS requests use, looked up in a loaded library. Only
// the games that download pay for loading libcurl and its dependencies.
struct CurlLibrary {
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&::curl_url) url = nullptr;
    decltype(&::curl_url_set) url_set = nullptr;
    decltype(&::curl_url_get) url_get = nullptr;
    decltype(&::curl_url_cleanup) url_cleanup = nullptr;
    decltype(&::curl_free) free = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;

    // The process's libcurl (libcurl.so.4), loaded and globally initialised by
    // the first call from any thread; later calls give the same table or failure.
    static Result<const CurlLibrary*> Process();

    // Loads the named library and looks up every function, without
    // initialising it; fails when the library or one of them is missing.
    static Result<CurlLibrary> Load(const std::string& name);
};

} // namespace engine
