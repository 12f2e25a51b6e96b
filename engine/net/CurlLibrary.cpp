/*
 * Loads libcurl at run time and fills a table of function pointers for its callers. Get() makes
 * the single attempt, trying the library names in order, resolving each function and running
 * libcurl's global setup; the outcome is kept for the rest of the run. IfLoaded() and ErrorText()
 * only look at that outcome, and SetLibraryNames() matters only before the attempt.
 */
#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include "engine/util/Log.h"

namespace engine {

namespace {

struct LoaderState {
    std::vector<std::string> names{"libcurl.so.4", "libcurl-gnutls.so.4"};
    // tried records that the attempt was made, ok that it succeeded; api is handed out only when
    // ok is true.
    bool tried = false;
    bool ok = false;
    CurlApi api;
};

LoaderState& Loader() {
    // Never destroyed: transfers may still run while statics are torn down at exit.
    static LoaderState* s = new LoaderState();
    return *s;
}

std::string DlError() {
    const char* e = dlerror();
    return e ? e : "unknown error";
}

template <typename Fn>
bool Resolve(void* handle, const char* name, Fn& out, std::string& missing) {
    // Drops any older error, so the text read after a failed dlsym belongs to this lookup.
    dlerror();
    void* p = dlsym(handle, name);
    if (!p) {
        // Only the first failure is kept for the log.
        if (missing.empty()) missing = DlError();
        return false;
    }
    out = reinterpret_cast<Fn>(p);
    return true;
}

bool Open(LoaderState& s) {
    void* handle = nullptr;
    std::string name;
    std::string errors;
    for (const std::string& candidate : s.names) {
        // RTLD_NOW makes unresolved symbols fail here, where the next name can still be tried,
        // instead of at a later call. RTLD_LOCAL keeps libcurl's symbols from serving libraries
        // loaded afterwards.
        handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle) {
            name = candidate;
            break;
        }
        if (!errors.empty()) errors += "; ";
        errors += DlError();
    }
    if (!handle) {
        Log::Error("HTTP is unavailable: libcurl could not be loaded (" + errors + ")");
        return false;
    }

    CurlApi& a = s.api;
    std::string missing;
    bool all = true;
    // &= does not short-circuit, so each lookup runs even after one has failed.
    all &= Resolve(handle, "curl_global_init", a.globalInit, missing);
    all &= Resolve(handle, "curl_multi_init", a.multiInit, missing);
    all &= Resolve(handle, "curl_multi_cleanup", a.multiCleanup, missing);
    all &= Resolve(handle, "curl_multi_add_handle", a.multiAddHandle, missing);
    all &= Resolve(handle, "curl_multi_remove_handle", a.multiRemoveHandle, missing);
    all &= Resolve(handle, "curl_multi_perform", a.multiPerform, missing);
    all &= Resolve(handle, "curl_multi_info_read", a.multiInfoRead, missing);
    all &= Resolve(handle, "curl_easy_init", a.easyInit, missing);
    all &= Resolve(handle, "curl_easy_cleanup", a.easyCleanup, missing);
    all &= Resolve(handle, "curl_easy_setopt", a.easySetopt, missing);
    all &= Resolve(handle, "curl_easy_getinfo", a.easyGetinfo, missing);
    all &= Resolve(handle, "curl_easy_strerror", a.easyStrerror, missing);
    if (!all) {
        Log::Error("HTTP is unavailable: " + name + " lacks a libcurl function (" + missing + ")");
        a = CurlApi{};
        dlclose(handle);  // nothing of it ran
        return false;
    }
    const CURLcode init = a.globalInit(CURL_GLOBAL_DEFAULT);
    if (init != CURLE_OK) {
        Log::Error("HTTP is unavailable: curl_global_init failed (" + std::string(a.easyStrerror(init)) +
                   ")");
        // The table is emptied, but the library stays open because its code has already run.
        a = CurlApi{};
        return false;
    }
    Log::Info("HTTP: loaded " + name);
    return true;
}

}  // namespace

const CurlApi* CurlLibrary::Get() {
    LoaderState& s = Loader();
    if (!s.tried) {
        // Set before the attempt, so a failure is remembered and neither the load nor its error
        // message is repeated.
        s.tried = true;
        s.ok = Open(s);
    }
    return s.ok ? &s.api : nullptr;
}

const CurlApi* CurlLibrary::IfLoaded() {
    const LoaderState& s = Loader();
    return s.ok ? &s.api : nullptr;
}

std::string CurlLibrary::ErrorText(CURLcode code) {
    if (const CurlApi* api = IfLoaded()) return api->easyStrerror(code);
    // libcurl's own wording for the codes raised before or without a transfer.
    switch (code) {
        case CURLE_OK:
            return "No error";
        case CURLE_UNSUPPORTED_PROTOCOL:
            return "Unsupported protocol";
        case CURLE_FAILED_INIT:
            return "Failed initialization";
        case CURLE_PARTIAL_FILE:
            return "Transferred a partial file";
        default:
            return "Network error " + std::to_string(static_cast<int>(code));
    }
}

void CurlLibrary::SetLibraryNames(std::vector<std::string> names) {
    LoaderState& s = Loader();
    // Once the attempt has been made, new names could not change its result, so they are dropped.
    if (!s.tried) s.names = std::move(names);
}

}  // namespace engine
