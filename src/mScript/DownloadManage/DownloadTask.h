#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "mScript/DownloadManage/Res.h"
#include "mScript/DownloadManage/WebRequest.h"

class DownloadManage;

// Fetches one bundle file into the download folder: HEAD for the size, then the body.
class DownloadTask {
  public:
    enum class State { Start = 0, HeadRequest = 1, BodyRequest = 2, Error = 3, Succeed = 4, Stop = 5 };

    static constexpr int MAXREPEAT = 3;

    DownloadTask(DownloadManage& manage, Res res, std::string path, bool priority);
    ~DownloadTask();
    DownloadTask(const DownloadTask&) = delete;
    DownloadTask& operator=(const DownloadTask&) = delete;

    // One step. Time-outs are measured on the real clock (engine::NetworkClock).
    State Run();
    float Progress() const;
    ::ResType ResType() const { return res.type; }
    void Reset();
    void Abort();
    void Stop() { state = State::Stop; }
    // Negative when this task runs before other.
    int CompareTo(const DownloadTask& other) const;

    std::string name;
    std::int64_t maxlen = 0;
    std::string error;
    float time = 0.0f;
    Res res;
    std::unique_ptr<WebRequest> webRequest;
    std::string url;
    std::string path;
    int version = 0;
    State state = State::Start;
    int repeat = 0;
    bool priority = false;
    int nowProgress = 0;
    float changeTime = 0.0f;

  private:
    void StartTry();
    void RunBody();
    void DropRequest();
    // Ends the try: the error is kept and logged once, with the bundle, the URL and the reason.
    void Fail(const std::string& reason);
    void WriteFile();

    DownloadManage& _manage;
    double _tryStart = 0.0;
};
