/*
 * Steps a DownloadManage frame by frame against scripted web answers and checks which bundles it
 * queues, in what order, which URL it fetches and which file ends up in use. The tests set player
 * progress, files on disk and answers first, then build the manager, step frames and read its
 * public state. Stopped tasks collect at the head of taskList and startIndex counts them, so tasks
 * that may run begin at that index. A priority task is held beside the queue and can displace the
 * running one. The later tests follow descriptions arriving late, bundles shipped with the app,
 * and how URLs are resolved.
 */
#include <gtest/gtest.h>

#include "DownloadFixture.h"

namespace {

using State = DownloadTask::State;
using M = WebRequest::Method;

Res Island(const std::string& name, std::vector<int> areas) {
    return {name, ResType::IslandInfo, std::move(areas)};
}
// With no areas given, a background belongs to no particular island area; such backgrounds can
// still be queued, unlike an island with an empty list.
Res Bg(const std::string& name, std::vector<int> areas = {}) {
    return {name, ResType::GameBg, std::move(areas)};
}
Res Welfare(const std::string& name) {
    return {name, ResType::WelfareTime, {}};
}

// Keeps the list order, so comparing the result checks the queue order as well as its content.
std::vector<std::string> Names(const DownloadManage& m) {
    std::vector<std::string> out;
    for (const auto& t : m.taskList)
        out.push_back(t->name);
    return out;
}

class DownloadManageTest : public DownloadFixture {};

// With code 10 and files 5, 12 and 8, version 12 is too high and 8 wins. With code 4 none fits,
// which gives version 0 and an empty URL. A file exactly at the code still counts: 12 for code 12.
TEST_F(DownloadManageTest, VersionRuleTakesHighestFileNotAboveVersionCode) {
    struct Case {
        const char* desc;
        int code;
        int version;
        const char* url;
    };
    const char* threeFiles =
        R"({"Reslist":[{"name":"a","files":[{"version":5,"url":"http://h/5"},{"version":12,"url":"http://h/12"},
        {"version":8,"url":"http://h/8"}]}]})";
    // The name a occurs twice and both entries offer version 3: the first one's URL must win.
    // Version 9 would fit code 10 too, but it belongs to b and must not leak into a's answer.
    const char* twoEntries =
        R"({"Reslist":[{"name":"a","files":[{"version":3,"url":"http://h/first3"}]},
        {"name":"b","files":[{"version":9,"url":"http://h/b9"}]},
        {"name":"a","files":[{"version":3,"url":"http://h/second3"},{"version":2,"url":"http://h/2"}]}]})";
    const Case cases[] = {
        {threeFiles, 10, 8, "http://h/8"},   {threeFiles, 4, 0, ""},
        {threeFiles, 12, 12, "http://h/12"}, {twoEntries, 10, 3, "http://h/first3"},
        {R"({"Reslist":[]})", 10, 0, ""},    {R"({})", 10, 0, ""},
    };
    // The manager is built once, before the loop, so the version code and the description have to
    // be read at the time of the call and not remembered from construction.
    auto* m = MakeManager({}, "");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.desc) + " code " + std::to_string(c.code));
        platform::PlatformSettings::SetVersionCode(c.code);
        // Parsing straight into the manager's own description replaces the previous case's entries
        // without a web request or a frame.
        ASSERT_TRUE(UpdateRes::TryParse(c.desc, m->updateRes));
        EXPECT_EQ(m->GetUpdateVersion("a"), c.version);
        EXPECT_EQ(m->GetUpdateUrl("a", c.version), c.url);
    }
}

TEST_F(DownloadManageTest, DescriptionParsingAcceptsOnlyDescriptionObjects) {
    UpdateRes r;
    // A sentinel entry: a failed parse must leave the target as it was, so this one has to survive
    // every bad input below.
    r.Reslist.push_back({"keep", {}});
    for (const char* bad : {"", "not json", "[1,2]", "\"text\"", R"({"Reslist":5})", "{\"Reslist\":["}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(UpdateRes::TryParse(bad, r));
        ASSERT_EQ(r.Reslist.size(), 1u);
    }
    // Inside a valid description, flaws are tolerated: a file without a version gets 0, an entry
    // without a name gets an empty one, and the bare 7 is skipped. Three elements therefore give
    // two entries, and the sentinel is replaced rather than appended to.
    ASSERT_TRUE(UpdateRes::TryParse(
        R"({"Reslist":[{"name":"x","files":[{"url":"http://h/x"}]},{"files":[]},7]})", r));
    ASSERT_EQ(r.Reslist.size(), 2u);
    EXPECT_EQ(r.Reslist[0].files[0].version, 0);
    EXPECT_EQ(r.Reslist[1].name, "");
}

TEST_F(DownloadManageTest, CheakResResolvesAndQueues) {
    auto* m = MakeManager({Island("isl0", {0}), Island("isl1", {1}), Bg("bg3bundle"), Bg("bg4bundle"),
                           Bg("bg5bundle"), Bg("bg6bundle")},
                          "");
    Frames(1);
    // Not downloadable: the built-in path, never looked for.
    EXPECT_EQ(m->CheakRes("commonbundle", false, 0), engine::Paths::streamingAssetsPath() + "/commonbundle");
    // A file already in the download folder is answered with its path at once, and no task is made
    // for it.
    PutFile("isl0", "x");
    EXPECT_EQ(m->CheakRes("isl0", false, 0), DownloadFile("isl0"));
    EXPECT_TRUE(m->taskList.empty());

    // An empty path means the bundle is not available yet. Each of these requests also appends a
    // task, so the queue starts out in the order of asking.
    for (const char* n : {"isl1", "bg3bundle", "bg4bundle", "bg5bundle", "bg6bundle"})
        EXPECT_EQ(m->CheakRes(n, false, 0), "");
    EXPECT_EQ(Names(*m),
              (std::vector<std::string>{"isl1", "bg3bundle", "bg4bundle", "bg5bundle", "bg6bundle"}));
    m->CheakRes("bg6bundle", false, 0);  // position 4 -> 1
    EXPECT_EQ(Names(*m),
              (std::vector<std::string>{"isl1", "bg6bundle", "bg3bundle", "bg4bundle", "bg5bundle"}));
    m->CheakRes("bg6bundle", false, 0);  // position 1 stays
    m->CheakRes("isl1", false, 0);       // position 0 stays
    EXPECT_EQ(Names(*m),
              (std::vector<std::string>{"isl1", "bg6bundle", "bg3bundle", "bg4bundle", "bg5bundle"}));

    // With a stopped task at the head, a re-requested task lands just behind the one that may run.
    m->taskList[0]->Stop();
    // Stop alone is not relied on to update the count here; after sorting, startIndex covers the
    // stopped head, and the move below depends on it.
    m->Sort();
    ASSERT_EQ(m->startIndex, 1);
    // The target position is startIndex + 1. It was 1 with nothing stopped and is 2 now, so
    // bg5bundle passes bg3bundle and bg4bundle but not bg6bundle, which may be running.
    m->CheakRes("bg5bundle", false, 0);
    EXPECT_EQ(Names(*m),
              (std::vector<std::string>{"isl1", "bg6bundle", "bg5bundle", "bg3bundle", "bg4bundle"}));
    m->CheakRes("isl1", false, 0);  // a stopped task is not moved out of the head
    EXPECT_EQ(m->taskList[0]->name, "isl1");
    EXPECT_EQ(m->startIndex, 1);
}

// Finished level 29 is the last one at which the gate is closed; at 30 the other resources may
// join. The resource list puts bg2bundle before bg8bundle, so the expected order comes from
// sorting and not from the list.
TEST_F(DownloadManageTest, EarlyGateQueuesOnlyTheTwoBackgroundsAndBg8First) {
    const std::vector<Res> res = {Bg("bg2bundle"), Island("isl0", {0}), Bg("bg8bundle"), Island("isl5", {5}),
                                  Welfare("welfare")};
    status->CurrentFinishedLevelIndex = 29;
    auto* m = MakeManager(res, "");
    Frames(2);
    EXPECT_EQ(Names(*m), (std::vector<std::string>{"bg8bundle", "bg2bundle"}));

    status->CurrentFinishedLevelIndex = 30;
    // Called directly instead of waiting for a frame. The two backgrounds already queued are not
    // added a second time, and isl0 is sorted in ahead of them.
    m->CheakAndStartDownLoads();
    // isl5 serves an area beyond the highest unlocked one plus 2.
    EXPECT_EQ(Names(*m), (std::vector<std::string>{"isl0", "bg8bundle", "bg2bundle", "welfare"}));
}

// Level 40 is past the early gate and areas 0 to 7 are unlocked, so neither holds anything back
// and the order alone is tested.
TEST_F(DownloadManageTest, SortFavoursCurrentAndNextAreasAndPutsWelfareLast) {
    status->CurrentFinishedLevelIndex = 40;
    for (int a = 0; a <= 7; ++a)
        progress->playerProgresionData.areaList[a].Locked = false;
    // With area 5 current, its bundle comes first, then those of area 6, the island before the
    // background although the list has them the other way round. Areas 7 and 2-3 follow.
    progress->SetCurrentAreaIndex(5);
    auto* m = MakeManager({Welfare("welfare"), Island("isl23", {2, 3}), Island("isl7", {7}),
                           Bg("bgfor6", {6}), Island("isl6", {6}), Island("isl5", {5}), Island("none", {})},
                          "");
    Frames(2);
    // The island named none serves no area and is not queued at all.
    EXPECT_EQ(Names(*m), (std::vector<std::string>{"isl5", "isl6", "bgfor6", "isl7", "isl23", "welfare"}));
}

TEST_F(DownloadManageTest, PriorityRequestAbortsTheRunningTaskAndStartsItsOwn) {
    status->CurrentFinishedLevelIndex = 40;
    for (int a = 0; a <= 9; ++a)
        progress->playerProgresionData.areaList[a].Locked = false;
    progress->SetCurrentAreaIndex(4);
    auto* m = MakeManager({Island("isl4", {4}), Island("isl9", {9})}, Description({"isl4", "isl9"}));
    // This answer never comes, which keeps isl4 in its body request so there is a running transfer
    // to interrupt.
    web->Get(Url("isl4"), FakeWeb::Never());
    web->Get(Url("isl9"), FakeWeb::Ok(Bundle("nine")));
    Frames(6);
    ASSERT_EQ(m->taskList.front()->name, "isl4");
    ASSERT_EQ(m->taskList.front()->state, State::BodyRequest);

    // The path is empty because the file is not there yet, but the priority task exists as soon as
    // the call returns; the checks below need no frame in between.
    EXPECT_EQ(m->CheakRes("isl9", true, 9), "");
    EXPECT_EQ(m->priorityIndex, 9);
    // The interrupted task goes back to Start rather than Stop, so it stays in the queue and can
    // run again later.
    EXPECT_EQ(m->taskList.front()->state, State::Start);
    EXPECT_EQ(web->Aborted(), 1);
    ASSERT_TRUE(m->IsPriorityTask());
    EXPECT_EQ(m->priorityTask->name, "isl9");
    EXPECT_FLOAT_EQ(m->priorityTaskProgress(), 0.0f);
    Frames(5);
    EXPECT_FALSE(m->IsPriorityTask());
    // With no priority task left the progress reads 1, not 0, so a caller polling it sees the
    // download as finished.
    EXPECT_FLOAT_EQ(m->priorityTaskProgress(), 1.0f);
    EXPECT_EQ(ReadFile("isl9"), "nine");
    EXPECT_EQ(status->ResVersion["isl9"], 1);
    // The queued copy of the same bundle went with it.
    EXPECT_EQ(Names(*m), (std::vector<std::string>{"isl4"}));
}

// Asking with priority for the bundle that is already being fetched must take over that task
// instead of aborting it and starting a second transfer.
TEST_F(DownloadManageTest, PriorityForTheRunningQueueTaskAdoptsIt) {
    status->CurrentFinishedLevelIndex = 40;
    auto* m = MakeManager({Island("isl0", {0})}, Description({"isl0"}));
    // The 8 delays the answer, so the transfer is still open when the priority request arrives
    // after five frames.
    web->Get(Url("isl0"), FakeWeb::Ok(Bundle("zero"), 8));
    Frames(5);
    ASSERT_EQ(m->taskList.size(), 1u);
    // Kept to compare identity: the priority task has to be this very task, not a new one with the
    // same name.
    auto queued = m->taskList.front();
    m->CheakRes("isl0", true, 0);
    EXPECT_EQ(m->priorityTask, queued);
    EXPECT_TRUE(queued->priority);
    Frames(8);
    EXPECT_FALSE(m->IsPriorityTask());
    EXPECT_TRUE(m->taskList.empty());
    // One GET in total shows that the transfer was carried on and not restarted.
    EXPECT_EQ(web->Count(M::Get, Url("isl0")), 1);
}

// The bundle at the head fails with status 500 on three tries and is parked. startIndex then skips
// it, which lets the one behind it download.
TEST_F(DownloadManageTest, StoppedTasksNeverFreezeTheQueue) {
    status->CurrentFinishedLevelIndex = 40;
    auto* m = MakeManager({Island("bad", {0}), Island("good", {0})}, Description({"bad", "good"}));
    web->Get(Url("bad"), FakeWeb::Status(500));
    web->Get(Url("good"), FakeWeb::Ok(Bundle("g")));
    Frames(60);
    ASSERT_EQ(Names(*m), (std::vector<std::string>{"bad"}));
    EXPECT_EQ(m->taskList[0]->state, State::Stop);
    EXPECT_EQ(m->taskList[0]->repeat, 3);
    EXPECT_EQ(m->startIndex, 1);
    EXPECT_EQ(web->Count(M::Get, Url("bad")), 3);
    EXPECT_EQ(ReadFile("good"), "g");
    EXPECT_FALSE(engine::Files::FileExists(DownloadFile("bad")));

    // A stopped task is not stepped again; it is retried only as the priority download.
    Frames(20);
    EXPECT_EQ(web->Count(M::Get, Url("bad")), 3);
    // Removing a stopped task must lower startIndex with it, from 1 to 0; otherwise the index
    // would skip a task that may run. Removing a name that is no longer queued leaves it at 0.
    m->RemoveTaskList("bad");
    EXPECT_EQ(m->startIndex, 0);
    m->RemoveTaskList("bad");
    EXPECT_EQ(m->startIndex, 0);
}

// A task can reach Stop through an abort, or as a priority task taken from the queue. Both must
// show up in startIndex, or the queue would treat a parked task as runnable. Island d serves area
// 5, which is out of reach here, so it is not in the queue.
TEST_F(DownloadManageTest, EveryRouteToStopIsCounted) {
    status->CurrentFinishedLevelIndex = 40;
    auto* m = MakeManager({Island("a", {0}), Island("b", {0}), Island("c", {0}), Island("d", {5})},
                          Description({"a", "b", "c", "d"}));
    web->Get(Url("a"), FakeWeb::Never());
    Frames(3);
    ASSERT_EQ(m->taskList[0]->name, "a");
    // An abort during the third attempt parks the task.
    m->taskList[0]->repeat = 3;
    // Starting b aborts a. With its tries used up, a goes to Stop, whereas an abort on an earlier
    // try puts a task back to Start.
    m->StartPriorityTask("b", DownloadFile("b"));
    EXPECT_EQ(m->taskList[0]->name, "a");
    EXPECT_EQ(m->taskList[0]->state, State::Stop);
    EXPECT_EQ(m->startIndex, 1);

    web->Get(Url("b"), FakeWeb::Ok(Bundle("b")));
    Frames(6);
    ASSERT_FALSE(m->IsPriorityTask());
    ASSERT_EQ(Names(*m), (std::vector<std::string>{"a", "c"}));

    // A failed priority download that came from the queue, and is then replaced, stays counted.
    web->Get(Url("c"), FakeWeb::NetErr(6));
    Frames(4);
    ASSERT_EQ(m->taskList[1]->state, State::BodyRequest);
    // The queue is already fetching c, so this adopts its task. The delayed network error then
    // hits it as a priority download, while its entry remains in the list.
    m->StartPriorityTask("c", DownloadFile("c"));
    Frames(8);
    ASSERT_TRUE(m->IsPriorityTaskErro());
    // Both a and c are stopped now, so the count covers the whole list.
    EXPECT_EQ(m->startIndex, 2);
    // Replacing the failed priority task must neither drop c from the queue nor make it count as
    // runnable again. Unlike c, d was not queued, so the list does not change.
    m->StartPriorityTask("d", DownloadFile("d"));
    EXPECT_EQ(m->priorityTask->name, "d");
    EXPECT_EQ(Names(*m), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(m->startIndex, 2);
    m->RemoveTaskList("c");
    EXPECT_EQ(m->startIndex, 1);
}

// A priority download stops after a single failed try, where a queued one gets three. It stays in
// place as the failed priority task, so the failure can be seen until the bundle is asked for
// again.
TEST_F(DownloadManageTest, FailedPriorityWaitsStoppedUntilRetried) {
    auto* m = MakeManager({Island("isl3", {3})}, Description({"isl3"}));
    web->Get(Url("isl3"), FakeWeb::Status(404));
    Frames(2);
    m->CheakRes("isl3", true, 3);
    Frames(30);
    ASSERT_TRUE(m->IsPriorityTask());
    EXPECT_TRUE(m->IsPriorityTaskErro());
    EXPECT_EQ(web->Count(M::Get, Url("isl3")), 1);
    web->Get(Url("isl3"), FakeWeb::Ok(Bundle("three")));
    // The same call that made the task also retries it: it returns to Start and picks up the new
    // answer.
    m->CheakRes("isl3", true, 3);
    EXPECT_EQ(m->priorityTask->state, State::Start);
    Frames(6);
    EXPECT_FALSE(m->IsPriorityTask());
    EXPECT_EQ(ReadFile("isl3"), "three");
}

TEST_F(DownloadManageTest, NetworkErrorPausesAllDownloads) {
    status->CurrentFinishedLevelIndex = 40;
    auto* m = MakeManager({Island("a", {0})}, Description({"a"}));
    web->Get(Url("a"), FakeWeb::NetErr());
    Frames(5);  // start, first frame, HEAD, GET, failure
    ASSERT_EQ(web->Count(M::Get, Url("a")), 1);
    EXPECT_FLOAT_EQ(m->stopTimer, 0.5f);
    Frames(2);  // 0.5 s of pause at 0.25 s a frame
    // HEAD requests mark the tries, since a try sends one before its GET. The count stays at 1
    // while the pause runs out and rises on the frame after.
    EXPECT_EQ(web->Count(M::Head, Url("a")), 1);
    Frames(1);
    EXPECT_EQ(web->Count(M::Head, Url("a")), 2);
}

// An unreachable network is not a failed try: the task sends nothing and waits, and a single frame
// after the network returns is enough to send its HEAD.
TEST_F(DownloadManageTest, UnreachableNetworkHoldsWaitingTasks) {
    status->CurrentFinishedLevelIndex = 40;
    platform::PlatformSettings::SetNetworkReachable(false);
    auto* m = MakeManager({Island("a", {0})}, Description({"a"}));
    Frames(10);
    EXPECT_FALSE(m->runing);
    EXPECT_EQ(web->Count(M::Head, Url("a")), 0);
    platform::PlatformSettings::SetNetworkReachable(true);
    Frames(1);
    EXPECT_TRUE(m->runing);
    EXPECT_EQ(web->Count(M::Head, Url("a")), 1);
}

TEST_F(DownloadManageTest, ServerDescriptionReplacesOnlyWhenItParses) {
    const std::string check =
        std::string(kServer) + "/cgi-bin/vantrel_island/require_desc_file.py?apk_version=10";
    struct Case {
        // Points into the strings declared below, which therefore have to outlive the table.
        const char* stored;
        FakeWeb::Response answer;
        bool storedAfter;  // the server's body was stored
        int version;       // version chosen for "a" afterwards
        bool warned;
    };
    const std::string builtIn = R"({"Reslist":[{"name":"a","files":[{"version":2,"url":"http://h/a2"}]}]})";
    const std::string stored = R"({"Reslist":[{"name":"a","files":[{"version":3,"url":"http://h/a3"}]}]})";
    const std::string server = R"({"Reslist":[{"name":"a","files":[{"version":4,"url":"http://h/a4"}]}]})";
    // The versions tell the sources apart: 2 is built in, 3 stored, 4 from the server. A 500 is
    // ignored even though its body would parse, and a page that is not a description leaves the
    // stored one in force with a warning. If the stored text is broken as well, the built-in one
    // is used.
    const Case cases[] = {
        {"", FakeWeb::Ok(server), true, 4, false},
        {stored.c_str(), FakeWeb::NetErr(), false, 3, false},
        {stored.c_str(), FakeWeb::Status(500, server), false, 3, false},
        {stored.c_str(), FakeWeb::Ok("<html>oops</html>"), false, 3, true},
        {"{broken", FakeWeb::Ok(""), false, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Rebuilds the fixture by hand so that no case sees the manager, status or answers of the
        // one before. Everything set up for a case has to come after SetUp.
        TearDown();
        SetUp();
        log.Clear();
        status->UpdateRes = c.stored;
        web->Get(check, c.answer);
        auto* m = MakeManager({Island("a", {0})}, builtIn);
        Frames(4);
        EXPECT_EQ(web->Count(M::Get, check), 1);
        EXPECT_EQ(m->GetUpdateVersion("a"), c.version);
        EXPECT_EQ(status->UpdateRes == server, c.storedAfter);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "description"), c.warned);
    }
}

// Being on disk is what makes a bundle eligible: old has no recorded version, counts as 0 and is
// queued for version 4, while same is already at 4. Names outside the resource list leave no trace
// in the recorded versions.
TEST_F(DownloadManageTest, ServerCheckQueuesNewerVersionsOfBundlesOnDiskOnly) {
    const std::string check =
        std::string(kServer) + "/cgi-bin/vantrel_island/require_desc_file.py?apk_version=10";
    PutFile("old", "v1");
    PutFile("same", "v4");
    status->ResVersion["same"] = 4;
    web->Get(check, FakeWeb::Ok(R"({"Reslist":[
        {"name":"old","files":[{"version":4,"url":"http://h/old4"}]},
        {"name":"same","files":[{"version":4,"url":"http://h/same4"}]},
        {"name":"../evil","files":[{"version":4,"url":"http://h/e"}]},
        {"name":"unknown","files":[{"version":4,"url":"http://h/u"}]}]})"));
    auto* m = MakeManager({Island("old", {0}), Island("same", {0})}, "");
    Frames(3);
    EXPECT_EQ(Names(*m), (std::vector<std::string>{"old"}));
    EXPECT_EQ(status->ResVersion["old"], 0);
    EXPECT_EQ(m->taskList[0]->url, "http://h/old4");
    // Looked up with count because indexing would insert the missing key.
    EXPECT_EQ(status->ResVersion.count("../evil"), 0u);
    EXPECT_EQ(status->ResVersion.count("unknown"), 0u);
}

TEST_F(DownloadManageTest, OnlyHttpUrlsAreSent) {
    for (const char* url : {"file:///etc/passwd", "ftp://h/x", "", "javascript:alert(1)"}) {
        // A refused URL still yields a request object, already done and marked as a network error,
        // so callers handle it like any other failure. Nothing reaches the web, as the empty sent
        // list confirms.
        auto r = WebRequest::Send(M::Get, url);
        EXPECT_TRUE(r->isDone());
        EXPECT_TRUE(r->isNetworkError());
    }
    EXPECT_TRUE(web->sent.empty());
    EXPECT_TRUE(DownloadManage::IsSafeBundleName("bg2bundle"));
    // Empty names, dot names, names with either kind of slash and names with a space are refused.
    for (const char* n : {"", ".", "..", "../x", "a/b", "a\\b", "a b"})
        EXPECT_FALSE(DownloadManage::IsSafeBundleName(n));
}

}  // namespace

namespace {

const std::string kCheck =
    std::string("http://content.test") + "/cgi-bin/vantrel_island/require_desc_file.py?apk_version=10";

// Builds a description with one bundle and one file. The name and URL are pasted in unescaped, so
// they must not contain quotes or backslashes.
std::string DescriptionAt(const std::string& name, int version, const std::string& url) {
    return R"({"Reslist":[{"name":")" + name + R"(","files":[{"version":)" + std::to_string(version) +
           R"(,"url":")" + url + R"("}]}]})";
}

class DownloadRulesTest : public DownloadFixture {
  protected:
    // A built-in copy of the bundle in the streaming-assets folder.
    void ShipBuiltIn(const std::string& name, const std::string& text) {
        // Written in bundle form, because a plain text file would not open as one.
        engine::Files::WriteAllText(engine::Files::Combine(engine::Paths::streamingAssetsPath(), name),
                                    Bundle(text));
    }
    std::string BuiltInPath(const std::string& name) const {
        return engine::Files::Combine(engine::Paths::streamingAssetsPath(), name);
    }
};

// A bundle missing from the known description must not use up its tries while the server's answer
// is pending. After 10 frames the answer, delayed by 12, is still out: the task sits in Start with
// no try counted. The next 10 frames deliver the description and the bundle.
TEST_F(DownloadRulesTest, ATaskWaitsForTheServersDescriptionAndTakesItsUrlWhenATryStarts) {
    status->CurrentFinishedLevelIndex = 40;
    // Nothing stored, and the built-in description does not know the bundle: the server's does.
    web->Get(kCheck, FakeWeb::Ok(DescriptionAt("isl", 1, "http://h/isl"), 12));
    web->Get("http://h/isl", FakeWeb::Ok(Bundle("island")));
    auto* m = MakeManager({Island("isl", {0})}, R"({"Reslist":[]})");
    Frames(10);
    ASSERT_EQ(Names(*m), std::vector<std::string>{"isl"});
    EXPECT_EQ(m->taskList[0]->state, State::Start);  // waiting, not failing
    EXPECT_EQ(m->taskList[0]->repeat, 0);
    EXPECT_EQ(web->sent.size(), 1u);  // only the description request
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "Download of"));
    Frames(10);
    EXPECT_TRUE(m->taskList.empty());
    EXPECT_EQ(ReadFile("isl"), "island");
    EXPECT_EQ(status->ResVersion["isl"], 1);
}

TEST_F(DownloadRulesTest, ATryUsesTheDescriptionInForceWhenItStarts) {
    status->CurrentFinishedLevelIndex = 40;
    // The built-in file is gone from the server; the server's description, arriving later, moves it.
    web->Get(kCheck, FakeWeb::Ok(DescriptionAt("isl", 1, "http://h/moved"), 6));
    web->Get("http://h/old", FakeWeb::Status(404));
    web->Get("http://h/moved", FakeWeb::Ok(Bundle("moved")));
    auto* m = MakeManager({Island("isl", {0})}, DescriptionAt("isl", 1, "http://h/old"));
    Frames(30);
    // How many tries hit the old address before the new description arrives is left open; at least
    // one must, or the switch between tries would not be tested.
    EXPECT_GE(web->Count(M::Get, "http://h/old"), 1);
    EXPECT_EQ(web->Count(M::Get, "http://h/moved"), 1);
    EXPECT_TRUE(m->taskList.empty());
    EXPECT_EQ(ReadFile("isl"), "moved");
}

// Here the description request fails, so there is nothing left to wait for. The three tries fail
// for want of a URL, without sending anything, and the task is parked like one the server refused.
TEST_F(DownloadRulesTest, ABundleWithoutAFileForThisAppIsParkedAfterItsTries) {
    status->CurrentFinishedLevelIndex = 40;
    web->Get(kCheck, FakeWeb::Status(404));
    auto* m = MakeManager({Island("isl", {0})}, R"({"Reslist":[]})");
    Frames(20);
    ASSERT_EQ(Names(*m), std::vector<std::string>{"isl"});
    EXPECT_EQ(m->taskList[0]->state, State::Stop);
    EXPECT_EQ(m->startIndex, 1);
    // The two spaces after "from" belong to the message: the URL printed between them is empty.
    EXPECT_EQ(log.CountOf("Download of isl from  failed: no file of it for app version 10"), 3u);
    EXPECT_EQ(web->sent.size(), 1u);
}

TEST_F(DownloadRulesTest, ARetryLooksTheUrlUpAgain) {
    // The island is asked for before the server's description has come: the built-in file is gone.
    web->Get(kCheck, FakeWeb::Ok(DescriptionAt("isl3", 1, "http://h/isl3-new"), 20));
    web->Get("http://h/isl3-old", FakeWeb::Status(404));
    web->Get("http://h/isl3-new", FakeWeb::Ok(Bundle("three")));
    auto* m = MakeManager({Island("isl3", {3})}, DescriptionAt("isl3", 1, "http://h/isl3-old"));
    Frames(2);
    m->CheakRes("isl3", true, 3);
    // The built-in description does name a file, so the priority task does not wait for the
    // server. It fails by about frame 10, well before the answer delayed by 20.
    Frames(8);
    ASSERT_TRUE(m->IsPriorityTaskErro());
    Frames(20);  // the description arrives meanwhile
    // Guards the retry: the server's description must be in by now, or the old URL would be looked
    // up again.
    ASSERT_FALSE(m->CheckUpdateRunning());
    m->CheakRes("isl3", true, 3);  // the player retries
    Frames(6);
    EXPECT_FALSE(m->IsPriorityTask());
    EXPECT_EQ(ReadFile("isl3"), "three");
}

TEST_F(DownloadRulesTest, ADownloadedBundleThatDoesNotOpenIsDeletedAndFetchedAgain) {
    // Stored without the bundle form, like an error page saved under the bundle's name, so it
    // cannot be opened.
    PutRaw("isl", "<html>Sorry, not here</html>");
    status->ResVersion["isl"] = 3;
    PutFile("good", "fine");
    status->ResVersion["good"] = 1;
    auto* m = MakeManager({Island("isl", {0}), Island("good", {0})}, Description({"isl", "good"}));
    // No frame has run yet: the file is checked, deleted and queued again while the manager is
    // being set up. Its recorded version goes too, since version 3 would make it look up to date.
    EXPECT_FALSE(engine::Files::Exists(DownloadFile("isl")));
    EXPECT_EQ(status->ResVersion.count("isl"), 0u);
    EXPECT_EQ(Names(*m), std::vector<std::string>{"isl"});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Downloaded bundle isl does not open"));
    EXPECT_EQ(ReadFile("good"), "fine");
    EXPECT_EQ(status->ResVersion["good"], 1);
    web->Get(Url("isl"), FakeWeb::Ok(Bundle("again")));
    status->CurrentFinishedLevelIndex = 40;
    Frames(8);
    EXPECT_EQ(ReadFile("isl"), "again");
}

TEST_F(DownloadRulesTest, BuiltInBundlesAreUsedUntilTheServerOffersANewerOne) {
    struct Case {
        const char* what;
        int offered;            // the server's version of bg2bundle
        int downloadedVersion;  // of a copy in the download folder, or -1
        int builtInVersion;
        bool queued;
        bool usesDownload;  // after the check and its download
    };
    // A task is queued when the offered version exceeds both the shipped and the downloaded one: 3
    // against 1 and 2 is queued, 2 against 1 and 2 is not. The download is used when it is newer
    // than what ships, so a copy at version 2 loses to a shipped version 3.
    const Case cases[] = {
        {"the same version as shipped", 1, -1, 1, false, false},
        {"an older one", 1, -1, 2, false, false},
        {"a newer one", 2, -1, 1, true, true},
        {"a newer one than an earlier download", 3, 2, 1, true, true},
        {"no newer than an earlier download", 2, 2, 1, false, true},
        {"a download older than what now ships", 2, 2, 3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        ShipBuiltIn("bg2bundle", "shipped");
        if (c.downloadedVersion >= 0) {
            PutFile("bg2bundle", "earlier download");
            status->ResVersion["bg2bundle"] = c.downloadedVersion;
        }
        web->Get(kCheck, FakeWeb::Ok(DescriptionAt("bg2bundle", c.offered, "http://h/bg2"), 3));
        web->Get("http://h/bg2", FakeWeb::Ok(Bundle("from the server")));
        auto* m =
            MakeManager({Bg("bg2bundle")}, DescriptionAt("bg2bundle", c.builtInVersion, "files/bg2bundle"));
        Frames(2);
        // Always asked for at the first frame; what ships (or a newer download) needs no task.
        EXPECT_TRUE(m->taskList.empty());
        // Five frames in, the answer delayed by 3 has been handled, but a download it triggered is
        // not finished, so its task can still be seen.
        Frames(3);
        EXPECT_EQ(!m->taskList.empty(), c.queued);
        Frames(10);
        // Asked again after the download had time to end; whichever copy is chosen, the call must
        // not queue another task.
        const std::string used = m->CheakRes("bg2bundle", false, 0);
        EXPECT_EQ(used, c.usesDownload ? DownloadFile("bg2bundle") : BuiltInPath("bg2bundle"));
        EXPECT_TRUE(m->taskList.empty());
        if (c.queued) {
            EXPECT_EQ(ReadFile("bg2bundle"), "from the server");
        }
    }
}

// The server address and a relative path are joined with exactly one slash, whether both, one or
// neither brings its own, and a folder in the address is kept. Absolute URLs pass unchanged.
// Without a server a relative path has no URL, so the result is empty.
TEST_F(DownloadRulesTest, RelativeFilesLieOnTheContentServer) {
    auto* m = MakeManager({}, "");
    struct Case {
        const char* server;
        const char* url;
        const char* resolved;
    };
    const Case cases[] = {
        {"http://content.test", "files/a", "http://content.test/files/a"},
        {"http://content.test/", "/files/a", "http://content.test/files/a"},
        {"http://content.test/base", "files/a", "http://content.test/base/files/a"},
        {"http://content.test", "https://cdn.test/a", "https://cdn.test/a"},
        {"", "files/a", ""},
    };
    for (const Case& c : cases) {
        platform::PlatformSettings::SetContentServerUrl(c.server);
        ASSERT_TRUE(UpdateRes::TryParse(DescriptionAt("a", 1, c.url), m->updateRes));
        EXPECT_EQ(m->GetUpdateUrl("a", 1), c.resolved) << c.server << " + " << c.url;
    }
}

}  // namespace
