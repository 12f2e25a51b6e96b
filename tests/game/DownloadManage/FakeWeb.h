/*
 * Answers web requests from scripts held in memory, so download code can be tested without a
 * network. Constructing a FakeWeb installs the request factory; Make then picks the response at
 * the moment a request is created and puts it in a Live record shared by the request and the
 * server. A handler in the Input phase advances those records, and a request works out its state
 * from the frame count whenever it is asked. A response has to be scripted before its request is
 * made.
 */
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "mScript/DownloadManage/WebRequest.h"

// A scripted content server: each request takes the next response scripted for its method and
// URL (404 when none) and advances one frame per engine frame.
class FakeWeb {
  public:
    struct Response {
        long status = 200;
        std::string body;
        bool networkError = false;
        bool never = false;           // never finishes
        // With 0 the request is done as soon as it is made, before a frame has passed.
        int frames = 1;               // frames until done
        std::vector<float> progress;  // progress per frame while running; the last value holds
        // Content-Length of the response: -1 = the body's size, -2 = no header.
        long long contentLength = -1;
    };

    static Response Ok(std::string body, int frames = 1) {
        Response r;
        r.body = std::move(body);
        r.frames = frames;
        return r;
    }
    static Response Status(long status, std::string body = "") {
        Response r = Ok(std::move(body));
        r.status = status;
        return r;
    }
    static Response NetErr(int frames = 1) {
        Response r;
        r.networkError = true;
        r.frames = frames;
        return r;
    }
    static Response Never(std::vector<float> progress = {}) {
        Response r;
        r.never = true;
        r.progress = std::move(progress);
        return r;
    }

    // State shared by a request and the server. The server holds its own reference, so Aborted
    // still counts a request that the code under test has destroyed.
    struct Live {
        Response r;
        int frames = 0;
        bool aborted = false;
    };

    FakeWeb() {
        WebRequest::SetFactory([this](WebRequest::Method m, const std::string& url) { return Make(m, url); });
        _tick = engine::Engine::AddPhaseHandler(engine::FramePhase::Input, [this] { Tick(); });
    }
    // Both the factory and the phase handler capture this, so both must go before the object does,
    // or a later request or frame would call into a dead server.
    ~FakeWeb() {
        WebRequest::ResetFactory();
        engine::Engine::RemovePhaseHandler(_tick);
    }

    void Script(WebRequest::Method m, const std::string& url, Response r) { _scripts[{m, url}].push_back(r); }
    void Head(const std::string& url, Response r) { Script(WebRequest::Method::Head, url, std::move(r)); }
    void Get(const std::string& url, Response r) { Script(WebRequest::Method::Get, url, std::move(r)); }

    int Count(WebRequest::Method m, const std::string& url) const {
        int n = 0;
        for (const auto& s : sent)
            if (s.first == m && s.second == url) ++n;
        return n;
    }
    int Aborted() const {
        int n = 0;
        for (const auto& l : _live)
            if (l->aborted) ++n;
        return n;
    }

    // In order of creation, including requests that get a 404 or are aborted later.
    std::vector<std::pair<WebRequest::Method, std::string>> sent;

  private:
    class Request : public WebRequest {
      public:
        explicit Request(std::shared_ptr<Live> l) : _l(std::move(l)) {
            _data.assign(_l->r.body.begin(), _l->r.body.end());
        }
        // An abort ends the request at once, even one whose response never finishes.
        bool isDone() const override { return _l->aborted || (!_l->r.never && _l->frames >= _l->r.frames); }
        bool isNetworkError() const override { return _l->aborted || (isDone() && _l->r.networkError); }
        // The network error is tested before the status because NetErr leaves the status at 200. A
        // finished 404 gives "HTTP 404".
        std::string error() const override {
            if (!isDone()) return {};
            if (isNetworkError()) return "network down";
            if (_l->r.status >= 400) return "HTTP " + std::to_string(_l->r.status);
            return {};
        }
        long responseCode() const override { return isDone() ? _l->r.status : 0; }
        std::string GetResponseHeader(const std::string& name) const override {
            // A three-byte body gives "3" by default, while a contentLength of 10 gives "10"
            // whatever the body holds.
            if (!isDone() || name != "Content-Length" || _l->r.contentLength == -2) return {};
            return std::to_string(_l->r.contentLength == -1 ? static_cast<long long>(_l->r.body.size())
                                                            : _l->r.contentLength);
        }
        float downloadProgress() const override {
            if (isDone()) return 1.0f;
            const auto& p = _l->r.progress;
            if (p.empty()) return 0.0f;
            // With progress {0.2, 0.5}, frame 0 reports 0.2, frame 1 reports 0.5 and later running
            // frames stay at 0.5.
            const std::size_t i = static_cast<std::size_t>(_l->frames);
            return i < p.size() ? p[i] : p.back();
        }
        const std::vector<std::uint8_t>& data() const override { return _data; }
        void Abort() override { _l->aborted = true; }

      private:
        std::shared_ptr<Live> _l;
        std::vector<std::uint8_t> _data;
    };

    std::unique_ptr<WebRequest> Make(WebRequest::Method m, const std::string& url) {
        sent.emplace_back(m, url);
        auto live = std::make_shared<Live>();
        auto& queue = _scripts[{m, url}];
        const auto last = _last.find({m, url});
        if (!queue.empty()) {
            // The front is kept in _last before the pop so it can repeat once the queue is empty:
            // scripts A and B answer A, B, B, B.
            live->r = queue.front();
            _last[{m, url}] = queue.front();
            queue.pop_front();
        } else if (last != _last.end()) {
            live->r = last->second;  // the last script repeats
        } else {
            live->r.status = 404;
        }
        _live.push_back(live);
        return std::make_unique<Request>(live);
    }

    void Tick() {
        for (auto& l : _live)
            ++l->frames;
    }

    std::map<std::pair<WebRequest::Method, std::string>, std::deque<Response>> _scripts;
    std::map<std::pair<WebRequest::Method, std::string>, Response> _last;
    std::vector<std::shared_ptr<Live>> _live;
    engine::Engine::PhaseHandlerId _tick = 0;
};
