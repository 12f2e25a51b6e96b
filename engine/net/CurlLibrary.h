#pragma once

#include <curl/curl.h>

#include <string>
#include <vector>

namespace engine {

// The libcurl functions engine/net calls. setopt and getinfo stay variadic, as libcurl declares them.
struct CurlApi {
    CURLcode (*globalInit)(long flags) = nullptr;
    CURLM* (*multiInit)() = nullptr;
    CURLMcode (*multiCleanup)(CURLM* multi) = nullptr;
    CURLMcode (*multiAddHandle)(CURLM* multi, CURL* easy) = nullptr;
    CURLMcode (*multiRemoveHandle)(CURLM* multi, CURL* easy) = nullptr;
    CURLMcode (*multiPerform)(CURLM* multi, int* running) = nullptr;
    CURLMsg* (*multiInfoRead)(CURLM* multi, int* left) = nullptr;
    CURL* (*easyInit)() = nullptr;
    void (*easyCleanup)(CURL* easy) = nullptr;
    CURLcode (*easySetopt)(CURL* easy, CURLoption option, ...) = nullptr;
    CURLcode (*easyGetinfo)(CURL* easy, CURLINFO info, ...) = nullptr;
    const char* (*easyStrerror)(CURLcode code) = nullptr;
};

// libcurl, opened with dlopen the first time a transfer starts: libcurl and the TLS, Kerberos and
// LDAP libraries under it cost some 25 mappings and megabytes of memory that a run which never goes
// online should not pay. Main thread only, like the rest of engine/net.
class CurlLibrary {
  public:
    // Opens and initialises libcurl on the first call; null (with one logged error) when the
    // library or one of its functions is missing. Later calls return the same answer.
    static const CurlApi* Get();
    // The table when libcurl is already open; never opens it.
    static const CurlApi* IfLoaded();
    // libcurl's text for a code when the library is open, else a fixed text of the same meaning.
    static std::string ErrorText(CURLcode code);

    // The files the first Get() tries, in order; no effect once it has run. Tests use it to stand
    // in for a machine without libcurl.
    static void SetLibraryNames(std::vector<std::string> names);
};

}  // namespace engine
