/*
 * Checks the HTTP client against a local httplib server on its own thread, a raw socket server
 * that cuts its reply short, and a port where nothing listens. Requests advance when the client is
 * polled, so a test either loops over Poll with a time limit or lets engine frames do it. It then
 * reads the outcome from the request: status code, error kind and text, body and byte counts. The
 * last tests run in child processes, because they depend on whether libcurl is already loaded in
 * the process.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/net/CurlLibrary.h"
#include "engine/net/HttpClient.h"
#include "engine/util/Log.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;

// Polls as a frame loop would, until the request ends (or a generous limit passes).
void Drive(const std::shared_ptr<HttpRequest>& r) {
    // Reaching the limit ends the loop without a failure, so whether the request is done has to be
    // checked afterwards.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!r->isDone() && std::chrono::steady_clock::now() < limit) {
        HttpClient::Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

class HttpClientTest : public ::testing::Test {
  protected:
    // One server is shared by the whole suite, which is why it lives in static members: this
    // function runs once, before the first test.
    static void SetUpTestSuite() {
        server = new httplib::Server();
        server->Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello \xe5\xb3\xb6", "text/plain");
        });
        server->Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(3 * 1024 * 1024, 'x'), "application/octet-stream");
        });
        server->Get("/to-hello",
                    [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        server->Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        // httplib passes HEAD requests to the Get handlers too, so the handler has to look at the
        // method to fail one and serve the other.
        server->Get("/head-fails", [](const httplib::Request& req, httplib::Response& res) {
            if (req.method == "HEAD") {
                res.status = 500;
                return;
            }
            res.set_content("body", "text/plain");
        });
        server->Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // Long enough for a test to abort the request, or to let a 200 ms timeout pass, before
            // any answer comes.
            std::this_thread::sleep_for(std::chrono::milliseconds(1000));
            res.set_content("late", "text/plain");
        });
        // The system picks a free port. Binding happens before the thread starts, so the port is
        // known by the time a test builds a URL.
        port = server->bind_to_any_port("127.0.0.1");
        thread = new std::thread([] { server->listen_after_bind(); });
        while (!server->is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    static void TearDownTestSuite() {
        // Order matters here: stop makes the listening call return, join waits for the thread to
        // leave it, and only then can the server that thread uses be deleted.
        server->stop();
        thread->join();
        delete thread;
        delete server;
    }
    // Ends whatever a test left running, so that the next one starts with no active requests.
    void TearDown() override { HttpClient::AbortAll(); }

    static std::string Url(const std::string& path) {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    static inline httplib::Server* server = nullptr;
    static inline std::thread* thread = nullptr;
    static inline int port = 0;
};

TEST_F(HttpClientTest, GetReturnsWholeBodyAndHeaders) {
    const auto r = HttpClient::Get(Url("/hello"));
    EXPECT_FALSE(r->isDone());  // nothing moves before the frame's poll
    Drive(r);
    ASSERT_TRUE(r->isDone());
    EXPECT_FALSE(r->isNetworkError()) << r->error();
    EXPECT_FALSE(r->isHttpError());
    EXPECT_EQ(r->error(), "");
    EXPECT_EQ(r->responseCode(), 200);
    EXPECT_EQ(r->text(), "hello \xe5\xb3\xb6");
    // The length is in bytes: six for "hello " and three for the one UTF-8 character after it.
    EXPECT_EQ(r->contentLength(), 9);
    EXPECT_EQ(r->GetResponseHeader("Content-Type"), "text/plain");
    EXPECT_EQ(r->downloadedBytes(), 9u);
    EXPECT_EQ(r->downloadProgress(), 1.0f);
    EXPECT_EQ(HttpClient::ActiveCount(), 0u);
}

TEST_F(HttpClientTest, ProgressRisesDuringALargeBody) {
    const auto r = HttpClient::Get(Url("/big"));
    float last = 0.0f;
    bool sawPartial = false;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!r->isDone() && std::chrono::steady_clock::now() < limit) {
        HttpClient::Poll();
        const float p = r->downloadProgress();
        // Progress may stand still between two polls but must not fall.
        EXPECT_GE(p, last);
        // This loop has no sleep, unlike the shared helper, which gives more chances to see a
        // value strictly between 0 and 1.
        if (p > 0.0f && p < 1.0f) sawPartial = true;
        last = p;
    }
    ASSERT_TRUE(r->isDone());
    EXPECT_FALSE(r->isNetworkError()) << r->error();
    EXPECT_EQ(r->downloadedBytes(), 3u * 1024 * 1024);
    EXPECT_EQ(r->downloadProgress(), 1.0f);
    EXPECT_TRUE(sawPartial);
}

TEST_F(HttpClientTest, HeadGivesLengthWithoutBody) {
    const auto r = HttpClient::Head(Url("/big"));
    Drive(r);
    ASSERT_TRUE(r->isDone());
    EXPECT_FALSE(r->isNetworkError()) << r->error();
    EXPECT_EQ(r->responseCode(), 200);
    // The length comes from the response header, so it is known although no byte of the body was
    // downloaded.
    EXPECT_EQ(r->contentLength(), 3 * 1024 * 1024);
    EXPECT_EQ(r->downloadedBytes(), 0u);
}

TEST_F(HttpClientTest, StatusErrorsAreHttpErrorsNotNetworkErrors) {
    struct Case {
        std::string path;
        bool head;
        long code;
    };
    const Case cases[] = {{"/missing", false, 404}, {"/missing", true, 404}, {"/head-fails", true, 500}};
    for (const Case& c : cases) {
        const auto r = c.head ? HttpClient::Head(Url(c.path)) : HttpClient::Get(Url(c.path));
        Drive(r);
        ASSERT_TRUE(r->isDone()) << c.path;
        EXPECT_FALSE(r->isNetworkError()) << c.path << ": " << r->error();
        EXPECT_TRUE(r->isHttpError()) << c.path;
        EXPECT_EQ(r->responseCode(), c.code) << c.path;
        // The error text must contain the status code, for example "404".
        EXPECT_NE(r->error().find(std::to_string(c.code)), std::string::npos) << r->error();
    }
    // The body of a path whose HEAD fails is still served.
    const auto body = HttpClient::Get(Url("/head-fails"));
    Drive(body);
    EXPECT_EQ(body->text(), "body");
}

TEST_F(HttpClientTest, RedirectsFollowedOnlyToHttp) {
    const auto ok = HttpClient::Get(Url("/to-hello"));
    Drive(ok);
    EXPECT_FALSE(ok->isNetworkError()) << ok->error();
    EXPECT_EQ(ok->responseCode(), 200);
    EXPECT_EQ(ok->text(), "hello \xe5\xb3\xb6");

    // The first answer is a valid redirect, but to a file URL, so the request must end as a
    // network error rather than be followed.
    const auto bad = HttpClient::Get(Url("/to-file"));
    Drive(bad);
    ASSERT_TRUE(bad->isDone());
    EXPECT_TRUE(bad->isNetworkError());
    EXPECT_FALSE(bad->error().empty());
    EXPECT_EQ(bad->text().find("\n"), std::string::npos);  // no local file came back
}

TEST_F(HttpClientTest, NonHttpUrlsAreRefusedAtOnce) {
    // Covers other schemes, a scheme in capitals, an empty string, a missing host and a path
    // without a scheme.
    const char* urls[] = {"file:///etc/passwd", "ftp://127.0.0.1/x",   "gopher://127.0.0.1/", "", "http://",
                          "/relative/path",     "javascript:alert(1)", "FILE:///etc/passwd"};
    for (const char* url : urls) {
        const auto r = HttpClient::Get(url);
        // Done without a single poll: a refused URL never becomes an active request.
        EXPECT_TRUE(r->isDone()) << url;
        EXPECT_TRUE(r->isNetworkError()) << url;
        EXPECT_FALSE(r->error().empty()) << url;
        EXPECT_TRUE(r->bytes().empty()) << url;
    }
    EXPECT_EQ(HttpClient::ActiveCount(), 0u);
    // The scheme is matched without regard to case.
    EXPECT_TRUE(HttpClient::IsAllowedUrl("HTTPS://example.invalid/a"));
}

TEST_F(HttpClientTest, AbortEndsTheRequestAsANetworkError) {
    const auto r = HttpClient::Get(Url("/slow"));
    // One poll gets the transfer going; the server waits a second before it answers, so the abort
    // meets a request in progress.
    HttpClient::Poll();
    r->Abort();
    EXPECT_TRUE(r->isDone());
    EXPECT_TRUE(r->isNetworkError());
    EXPECT_EQ(r->error(), "Request aborted");
    EXPECT_EQ(HttpClient::ActiveCount(), 0u);
    HttpClient::Poll();  // an aborted request is not completed again
    EXPECT_EQ(r->error(), "Request aborted");
}

TEST_F(HttpClientTest, TimeOutIsANetworkError) {
    engine::HttpOptions options;
    // The server answers after 1000 ms, so a limit of 200 ms runs out first.
    options.timeoutMs = 200;
    const auto r = HttpClient::Get(Url("/slow"), options);
    Drive(r);
    ASSERT_TRUE(r->isDone());
    EXPECT_TRUE(r->isNetworkError());
    EXPECT_TRUE(r->text().empty());
}

TEST_F(HttpClientTest, BodyOverTheLimitIsRefused) {
    engine::HttpOptions options;
    // The body is 3 MiB, far over this limit of 1 KiB.
    options.maxBodyBytes = 1024;
    const auto r = HttpClient::Get(Url("/big"), options);
    Drive(r);
    ASSERT_TRUE(r->isDone());
    EXPECT_TRUE(r->isNetworkError());
    EXPECT_EQ(r->error(), "Response body too large");
}

TEST_F(HttpClientTest, DroppedRequestStillCompletesSafely) {
    HttpClient::Get(Url("/hello"));  // the caller keeps no handle
    const auto r = HttpClient::Get(Url("/hello"));
    Drive(r);
    // Finishing the second request says nothing about the first, so polling goes on until no
    // request is active, for at most 200 rounds.
    for (int i = 0; i < 200 && HttpClient::ActiveCount() > 0; ++i) {
        HttpClient::Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(HttpClient::ActiveCount(), 0u);
}

TEST_F(HttpClientTest, EngineFramesDriveRequestsAndShutdownAbortsThem) {
    // The fixture does not start the engine, so the test does it and has to shut it down as well.
    engine::Engine::Init();
    const auto r = HttpClient::Get(Url("/hello"));
    for (int i = 0; i < 2000 && !r->isDone(); ++i) {
        engine::Engine::Step();  // no direct Poll: the frame does it
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(r->text(), "hello \xe5\xb3\xb6");

    // The handle outlives the engine, so the outcome of the aborted request can still be read
    // after the shutdown.
    const auto pending = HttpClient::Get(Url("/slow"));
    engine::Engine::Step();
    engine::Engine::Shutdown();
    EXPECT_TRUE(pending->isDone());
    EXPECT_EQ(pending->error(), "Request aborted");
    EXPECT_EQ(HttpClient::ActiveCount(), 0u);
}

// A server that promises more bytes than it sends, then hangs up.
class ShortBodyServer {
  public:
    // The socket is listening before the constructor returns, so a client may connect even if the
    // thread has not reached accept yet. One connection is served, then the thread ends.
    ShortBodyServer() {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose; getsockname then reads back the port it chose.
        addr.sin_port = 0;
        ::bind(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(_fd, 4);
        socklen_t len = sizeof addr;
        ::getsockname(_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
        // The thread uses the object through this, so the object must stay in place until the join
        // in the destructor.
        _thread = std::thread([this] {
            const int c = ::accept(_fd, nullptr, nullptr);
            // Reached when the socket is shut down before a client has come.
            if (c < 0) return;
            std::string req;
            char buf[1024];
            // A request may arrive in pieces, so reading goes on to the blank line that ends the
            // headers, or until the client closes or an error occurs.
            while (req.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                req.append(buf, static_cast<std::size_t>(n));
            }
            // The header promises 100 bytes and 10 follow, so progress can reach 0.1 at most.
            const std::string reply =
                "HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\n0123456789";
            ::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(c);
        });
    }
    // On Linux, shutting down a listening socket wakes a waiting accept, so the join returns even
    // if no client ever connected.
    ~ShortBodyServer() {
        ::shutdown(_fd, SHUT_RDWR);
        ::close(_fd);
        _thread.join();
    }
    int port() const { return _port; }

  private:
    int _fd = -1;
    int _port = 0;
    std::thread _thread;
};

TEST(HttpClientShortBody, BodyShorterThanContentLengthIsANetworkError) {
    ShortBodyServer server;
    const auto r = HttpClient::Get("http://127.0.0.1:" + std::to_string(server.port()) + "/bundle");
    Drive(r);
    ASSERT_TRUE(r->isDone());
    EXPECT_TRUE(r->isNetworkError());
    EXPECT_FALSE(r->error().empty());
    EXPECT_LT(r->downloadProgress(), 1.0f);
}

TEST(HttpClientEscape, EscapeURLEncodesReservedBytes) {
    using namespace std::string_view_literals;
    struct Case {
        std::string_view in;
        std::string_view out;
    };
    // The sv literals carry their length, so a zero byte inside the text is part of the input; a
    // plain C string would end there.
    const Case cases[] = {{""sv, ""sv},
                          {"abc-._~XYZ09"sv, "abc-._~XYZ09"sv},
                          {" "sv, "%20"sv},
                          {"/"sv, "%2F"sv},
                          {"%"sv, "%25"sv},
                          {"100%"sv, "100%25"sv},
                          {"a b&c=d/e?f#g"sv, "a%20b%26c%3Dd%2Fe%3Ff%23g"sv},
                          {"+:@!*'()"sv, "%2B%3A%40%21%2A%27%28%29"sv},
                          {"\xe5\xb3\xb6"sv, "%E5%B3%B6"sv},
                          {"\x7f\xff"sv, "%7F%FF"sv},
                          {"a\0b"sv, "a%00b"sv},
                          {"\0"sv, "%00"sv}};
    for (const Case& c : cases)
        EXPECT_EQ(HttpClient::EscapeURL(c.in), c.out) << c.out;

    // Every byte: kept when unreserved, else "%" and two upper-case hex digits.
    const std::string_view unreserved = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
    for (int b = 0; b < 256; ++b) {
        const char ch = static_cast<char>(b);
        // Room for "%", two digits and the terminating zero.
        char hex[4];
        // Formats the int and not the char: where char is signed, byte 0xE5 would be negative and
        // print as more than two digits.
        std::snprintf(hex, sizeof hex, "%%%02X", b);
        const std::string expected = unreserved.find(ch) != std::string_view::npos ? std::string(1, ch) : hex;
        EXPECT_EQ(HttpClient::EscapeURL(std::string_view(&ch, 1)), expected) << "byte " << b;
    }
}

// Lines of this process's memory map that name libcurl (either build of it).
int MappedLibcurl() {
    // Linux lists each mapped region on a line of its own, and a loaded library usually has
    // several, so callers only ask whether the count is zero.
    std::ifstream maps("/proc/self/maps");
    int n = 0;
    for (std::string line; std::getline(maps, line);)
        if (line.find("libcurl") != std::string::npos) ++n;
    return n;
}

// Ends a child process with a reason the parent's EXPECT_EXIT shows.
void Require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

// Each check runs in a fresh process (the threadsafe style re-runs the program): libcurl, once
// loaded by another test here, stays loaded.
TEST(HttpClientLazyLoad, LibcurlIsLoadedOnlyByARequestThatGoesOut) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The first half does what must not load the library: escaping, polling, aborting and a
    // refused URL. The second half sends an allowed URL, which must load it within Get itself,
    // before any poll. The block has to end in exit, since a death test fails if its statement
    // returns.
    EXPECT_EXIT(
        {
            Require(MappedLibcurl() == 0, "the test program maps libcurl from the start");
            Require(HttpClient::EscapeURL("a b") == "a%20b", "escape");
            HttpClient::Poll();
            Require(HttpClient::ActiveCount() == 0, "a request is active");
            HttpClient::AbortAll();
            const auto refused = HttpClient::Get("file:///etc/passwd");
            Require(refused->isDone() && refused->error() == "Unsupported protocol", "refused URL");
            Require(MappedLibcurl() == 0, "libcurl was loaded with nothing started");

            const auto r = HttpClient::Get("http://127.0.0.1:1/");  // nothing listens there
            Require(MappedLibcurl() > 0, "a request went out without libcurl in the map");
            Require(!r->isDone() && HttpClient::ActiveCount() == 1, "the request did not start");
            HttpClient::AbortAll();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(HttpClientLazyLoad, LaterLibraryNamesAreTriedWhenTheFirstIsMissing) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The names are set before the first request, because that is when the library is loaded.
    // Falling back to the second name is no error: nothing is logged at that level, but the name
    // that worked is.
    EXPECT_EXIT(
        {
            engine::CurlLibrary::SetLibraryNames({"libvi-absent-curl.so.4", "libcurl.so.4"});
            engine::LogCapture log;
            const auto r = HttpClient::Get("http://127.0.0.1:1/");
            Require(!r->isDone() && HttpClient::ActiveCount() == 1, r->error().c_str());
            Require(log.Count(engine::LogLevel::Error) == 0, "an error was logged");
            Require(log.Contains("loaded libcurl.so.4"), "the library loaded is not logged");
            HttpClient::AbortAll();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(HttpClientLazyLoad, MissingLibcurlFailsRequestsAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A file that does not exist, and a library without libcurl's functions.
    const auto check = [](const char* library, const char* logged) {
        engine::CurlLibrary::SetLibraryNames({library});
        engine::LogCapture log;
        // Two requests, a Get and a Head, show that later ones fail the same way as the first.
        for (int i = 0; i < 2; ++i) {
            const auto r =
                i == 0 ? HttpClient::Get("http://127.0.0.1:1/") : HttpClient::Head("https://127.0.0.1:1/");
            Require(r->isDone() && r->isNetworkError(), "the request did not fail at once");
            Require(r->error() == "HTTP is unavailable: libcurl could not be loaded", r->error().c_str());
            Require(r->bytes().empty() && r->responseCode() == 0, "a failed request has a response");
        }
        HttpClient::Poll();
        Require(HttpClient::ActiveCount() == 0, "a failed request is active");
        // Two requests failed but the loading failure is logged once.
        Require(log.Count(engine::LogLevel::Error) == 1, "not exactly one error logged");
        Require(log.Contains(engine::LogLevel::Error, logged), "the error does not say what is missing");
        Require(MappedLibcurl() == 0, "libcurl was loaded anyway");
        // Error texts must be available even though the library that normally supplies them is
        // absent.
        Require(engine::CurlLibrary::ErrorText(CURLE_PARTIAL_FILE) == "Transferred a partial file",
                "fixed error text");
        std::exit(0);
    };
    EXPECT_EXIT(check("libvi-absent-curl.so.4", "libvi-absent-curl.so.4"), ::testing::ExitedWithCode(0), "");
    // This library does load, but it lacks the function named here, so the error must name the
    // function and not the file.
    EXPECT_EXIT(check("libc.so.6", "curl_global_init"), ::testing::ExitedWithCode(0), "");
}

}  // namespace
