#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "mScript/DownloadManage/DownloadTask.h"
#include "mScript/DownloadManage/Res.h"
#include "mScript/DownloadManage/UpdateRes.h"
#include "mScript/DownloadManage/WebRequest.h"

// Knows the downloadable bundles, resolves bundle names to files, and runs one download step per
// frame: the priority download first, then the background queue.
class DownloadManage : public engine::Component {
  public:
    using DownloadTask = ::DownloadTask;
    using TaskPtr = std::shared_ptr<DownloadTask>;

    DownloadManage();
    ~DownloadManage() override;

    static DownloadManage* Instance;

    // One download step; Update runs it with the frame's delta.
    void Step(float frameTime);

    std::string CheakRes(const std::string& name, bool priority, int priorityIndex);
    void CheakAndStartDownLoads();
    void Sort();
    void CheckUpdate();
    int GetUpdateVersion(const std::string& name) const;
    // A URL of the description that is not absolute lies on the content server.
    std::string GetUpdateUrl(const std::string& name, int version) const;
    // The version of the copy that ships in the streaming-assets folder (the built-in description's
    // by the version rule), or -1 when none ships.
    int BuiltInVersion(const std::string& name) const;
    bool ContainsDownloadRes(const std::string& name) const;
    Res GetRes(const std::string& name) const;
    void StartPriorityTask(const std::string& name, const std::string& path);
    void RemoveTaskList(const std::string& name);
    bool IsPriorityTask() const { return priorityTask != nullptr; }
    float priorityTaskProgress() const;
    bool IsPriorityTaskErro() const;
    float priorityTaskTime() const;
    int versionCode() const;

    // The player's records the download reads and writes.
    int FinishedLevelCount() const;
    int MaxArea() const;
    int CurrentAreaIndex() const;
    void SetResVersion(const std::string& name, int version);
    void ClearResVersion(const std::string& name);
    int GetResVersion(const std::string& name) const;
    bool HasResVersion(const std::string& name) const;
    const std::string& StoredDescription() const;
    void SetStoredDescription(const std::string& text);

    // Sort key of a bundle for the current area c: -2, -1, 0 for c, c + 1, c + 2, else its lowest area.
    static int AreaKey(const Res& res, int currentArea);
    // Letters, digits, '_', '-' and '.', and not a relative folder name.
    static bool IsSafeBundleName(const std::string& name);
    bool CheckUpdateRunning() const { return _checkRequest != nullptr; }

    std::string savePath = "Download";
    std::vector<Res> downloadRes;
    std::string updateJson;
    std::vector<TaskPtr> taskList;
    TaskPtr priorityTask;
    int priorityIndex = 0;
    int startIndex = 0;
    bool runing = false;
    float stopTimer = 0.0f;
    ::UpdateRes updateRes;

    static void ResetStatics();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    engine::Routine FirstFrameRoutine();
    void FirstFrame();
    void ParseDescription();
    void PollCheckUpdate();
    // Keeps stopped tasks at the head of the queue and startIndex equal to their count.
    void NormaliseStopped();
    int StoppedCount() const;
    bool HasRunnableTask() const { return startIndex < static_cast<int>(taskList.size()); }
    std::string DownloadPath(const std::string& name) const;
    std::string BuiltInPath(const std::string& name) const;
    // The version of the copy in use: the downloaded one's, or the built-in one's when that is newer.
    int InstalledVersion(const std::string& name) const;
    // At creation: downloaded bundles that do not open are deleted and fetched again.
    void DropBrokenDownloads();
    static int BestVersion(const ::UpdateRes& description, const std::string& name, int versionCode);

    bool _firstFrameDone = false;
    // The built-in description, read once from updateJson.
    mutable ::UpdateRes _builtIn;
    mutable bool _builtInRead = false;
    std::unique_ptr<WebRequest> _checkRequest;
};
