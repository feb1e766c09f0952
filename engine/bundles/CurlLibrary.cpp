// CurlLibrary: opening libcurl at run time and looking up the functions downloads use.
#include "engine/bundles/CurlLibrary.h"

#include "engine/platform/RuntimeLibrary.h"

namespace engine {

// The lookups are not checked one by one. Finish gives a single status for all of them, and the
// table is handed out only when that status is good, so a caller never gets one with some
// functions missing.
Result<CurlLibrary> CurlLibrary::Load(const std::string& name) {
    RuntimeLibrary opened(name, "The download client");
    CurlLibrary library;
    opened.Find("curl_global_init", library.global_init);
    opened.Find("curl_easy_init", library.easy_init);
    opened.Find("curl_easy_setopt", library.easy_setopt);
    opened.Find("curl_easy_getinfo", library.easy_getinfo);
    opened.Find("curl_easy_strerror", library.easy_strerror);
    opened.Find("curl_easy_cleanup", library.easy_cleanup);
    opened.Find("curl_multi_init", library.multi_init);
    opened.Find("curl_multi_add_handle", library.multi_add_handle);
    opened.Find("curl_multi_perform", library.multi_perform);
    opened.Find("curl_multi_info_read", library.multi_info_read);
    opened.Find("curl_multi_remove_handle", library.multi_remove_handle);
    opened.Find("curl_multi_cleanup", library.multi_cleanup);
    opened.Find("curl_url", library.url);
    opened.Find("curl_url_set", library.url_set);
    opened.Find("curl_url_get", library.url_get);
    opened.Find("curl_url_cleanup", library.url_cleanup);
    opened.Find("curl_free", library.free);
    opened.Find("curl_slist_append", library.slist_append);
    opened.Find("curl_slist_free_all", library.slist_free_all);
    if (Status found = opened.Finish(); !found) return Result<CurlLibrary>::Failure(std::move(found));
    return Result<CurlLibrary>::Success(library);
}

Result<const CurlLibrary*> CurlLibrary::Process() {
    // Initialising a function-local static runs once, and other threads arriving meanwhile wait
    // for it. A failed load is kept just like a good one, so later calls report the same status
    // without trying again.
    static const Result<CurlLibrary> loaded = [] {
        auto library = Load("libcurl.so.4");
        // Being inside the static's initialiser, the global initialisation is over before any
        // caller can reach the table.
        if (library) library.value.global_init(CURL_GLOBAL_DEFAULT);
        return library;
    }();
    if (!loaded) return Result<const CurlLibrary*>::Failure(loaded.status);
    // The pointer leads into the static above, so callers share one table and must not free it.
    return Result<const CurlLibrary*>::Success(&loaded.value);
}

} // namespace engine
