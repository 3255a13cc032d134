#pragma once
// libcurl opened at run time rather than linked: with its TLS, LDAP, Kerberos and SSH libraries
// it adds a few dozen shared libraries that the dynamic linker would otherwise load and bind before
// the game's first line runs, while the player waits for the first picture. The first web request
// (or PrepareCurlLibrary, on a worker) opens it instead.
#include <curl/curl.h>

namespace engine {

// The libcurl calls the net service makes, typed by libcurl's own declarations.
struct CurlLibrary {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
};

// Opens libcurl once per run (thread-safe; a second caller waits for the first) and initialises
// it; nullptr, with the reason in `whyNot`, when the library or one of its calls is missing.
const CurlLibrary* OpenCurlLibrary(const char*& whyNot);

} // namespace engine
