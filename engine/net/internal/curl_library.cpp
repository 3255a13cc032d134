/*
 * Loads libcurl at run time and fills one table of function pointers for the whole process. The
 * first caller of OpenCurlLibrary opens the library, binds each call and runs the global
 * initialisation; later callers get that same outcome, so a failure is not retried.
 */
#include "engine/net/internal/curl_library.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

namespace engine {

namespace {

constexpr const char* kLibraryName = "libcurl.so.4";

// Looks the symbol up and casts it to the type of the field passed in, so the table's declaration
// decides the signature. False means the library has no such symbol.
template <typename Call> bool Bind(void* library, const char* name, Call& call) {
    call = reinterpret_cast<Call>(dlsym(library, name));
    return call != nullptr;
}

} // namespace

const CurlLibrary* OpenCurlLibrary(const char*& whyNot) {
    static CurlLibrary calls;
    static std::string failure;
    static std::once_flag once;
    std::call_once(once, [] {
        // Kept open for the whole run: transfers call into it until the end.
        void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            // dlerror clears its message when read, so it is read once and kept.
            const char* error = dlerror();
            failure = std::string("libcurl (") + kLibraryName + ") could not be loaded: " + (error ? error : "?");
            return;
        }
        const bool bound = Bind(library, "curl_global_init", calls.global_init) &&
                           Bind(library, "curl_easy_init", calls.easy_init) &&
                           Bind(library, "curl_easy_setopt", calls.easy_setopt) &&
                           Bind(library, "curl_easy_getinfo", calls.easy_getinfo) &&
                           Bind(library, "curl_easy_cleanup", calls.easy_cleanup) &&
                           Bind(library, "curl_easy_strerror", calls.easy_strerror) &&
                           Bind(library, "curl_multi_init", calls.multi_init) &&
                           Bind(library, "curl_multi_add_handle", calls.multi_add_handle) &&
                           Bind(library, "curl_multi_remove_handle", calls.multi_remove_handle) &&
                           Bind(library, "curl_multi_perform", calls.multi_perform) &&
                           Bind(library, "curl_multi_info_read", calls.multi_info_read) &&
                           Bind(library, "curl_multi_cleanup", calls.multi_cleanup);
        if (!bound) {
            failure = std::string(kLibraryName) + " lacks a call the game needs";
            return;
        }
        // Must run before any handle is created; call_once also keeps two threads from
        // initialising at the same time.
        if (calls.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) failure = "libcurl did not start";
    });
    // The text lives in a static that is not changed after call_once, so the caller's pointer
    // stays valid.
    whyNot = failure.empty() ? nullptr : failure.c_str();
    return failure.empty() ? &calls : nullptr;
}

} // namespace engine
