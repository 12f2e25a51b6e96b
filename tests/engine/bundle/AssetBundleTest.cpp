/*
 * Checks packing folders into bundles and loading them back, with the focus on what happens to bad
 * input. A bundle is a zip archive whose manifest.json lists the assets; BundlePacker makes one
 * from a folder, and WriteZip builds archives by hand that the packer would not make. Loading puts
 * a bundle in a process-wide list until it is unloaded, so the fixture empties that list after
 * each test. Failures come back as null or nullopt together with a logged error, and the tests
 * count those errors to make sure that each failure is reported once.
 */
#include <gtest/gtest.h>

#include <zip.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/AssetBundleCreateRequest.h"
#include "engine/bundle/BundlePacker.h"
#include "engine/util/Files.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"

namespace {

namespace fs = std::filesystem;
using engine::AssetBundle;
using engine::BundlePacker;
using engine::Files;

// An archive built directly, for contents the packer would refuse to make.
void WriteZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries,
              zip_int32_t method = ZIP_CM_STORE) {
    int err = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(zip, nullptr);
    for (const auto& [name, data] : entries) {
        // With 0 as its last argument the buffer is not copied and libzip reads it later, in
        // zip_close. That works because the caller's entries outlive this function.
        const zip_int64_t idx =
            zip_file_add(zip, name.c_str(), zip_source_buffer(zip, data.data(), data.size(), 0), 0);
        ASSERT_GE(idx, 0);
        // The method decides what can be found in the file afterwards: stored data stays readable
        // byte for byte, which the damage test depends on.
        zip_set_file_compression(zip, static_cast<zip_uint64_t>(idx), method, 0);
    }
    ASSERT_EQ(zip_close(zip), 0);
}

class AssetBundleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep test runs that happen at the same time out of each
        // other's folders.
        _dir = fs::temp_directory_path() / ("vi_bundle_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removes what an earlier, interrupted run under the same id may have left.
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override {
        // Bundles are unloaded before their files are deleted. The list is static, so one left
        // loaded would also spoil the counts in the next test.
        AssetBundle::UnloadAllAssetBundles(true);
        fs::remove_all(_dir);
    }
    std::string Path(const std::string& rel) const { return (_dir / rel).string(); }
    void Write(const std::string& rel, const std::string& text) const {
        // SetUp makes just the top folder, so writing "src/sub/c.png" counts on WriteAllText to
        // create the folders in between.
        ASSERT_TRUE(Files::WriteAllText(Path(rel), text));
    }
    std::string Pack(const std::string& src, const std::string& name) const {
        std::string error;
        // A failed pack is recorded but does not stop the test, and the path is returned either
        // way.
        EXPECT_TRUE(BundlePacker::PackFolder(Path(src), Path("out/" + name), &error)) << error;
        return Path("out/" + name);
    }

    fs::path _dir;
};

TEST_F(AssetBundleTest, OwnManifestKeepsItsOrderAndTypes) {
    Write("src/dailypanel.json", "{\"title\":\"Daily \xe5\xb3\xb6\"}");
    Write("src/notes.txt", "not listed, not packed");
    Write("src/shopui.json", "{}");
    // The order is deliberately not alphabetical, so a packer that sorted the list would fail the
    // check below.
    Write("src/manifest.json", R"({"assets": [
        {"name": "shopui", "type": "template", "file": "shopui.json"},
        {"name": "dailypanel", "type": "template", "file": "dailypanel.json"},
        {"name": "worldmanager", "type": "template"}]})");
    const auto bundle = AssetBundle::LoadFromFile(Pack("src", "boot"));
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->name(), "boot");
    EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"shopui", "dailypanel", "worldmanager"}));
    EXPECT_EQ(bundle->Find("dailypanel")->type, "template");
    // The title holds bytes outside ASCII, which must come back unchanged.
    EXPECT_EQ(bundle->LoadText("dailypanel"), "{\"title\":\"Daily \xe5\xb3\xb6\"}");
    EXPECT_EQ(bundle->LoadText("worldmanager"), "");  // listed without data
    EXPECT_FALSE(bundle->Contains("notes"));

    engine::LogCapture log;
    // An asset that is not listed gives nullopt and an error, unlike one listed without a file,
    // which gives an empty string and no failure.
    EXPECT_EQ(bundle->LoadText("notes"), std::nullopt);
    EXPECT_EQ(bundle->LoadBytes("missing"), std::nullopt);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

TEST_F(AssetBundleTest, WrittenManifestListsFilesInSortedOrder) {
    // The length is given because the data starts with a zero byte, at which a plain C string
    // would end.
    const std::string binary("\x00\x01\xff\x7f", 4);
    Write("src/b.json", "{\"b\":1}");
    Write("src/a.txt", "alpha");
    Write("src/sub/c.png", binary);
    Write("src/.hidden", "skipped");
    const auto bundle = AssetBundle::LoadFromFile(Pack("src", "bg1bundle"));
    ASSERT_NE(bundle, nullptr);
    // Without a manifest of its own the folder gets one: names are relative paths without the
    // extension, types follow from the extension, and files starting with a dot are left out.
    EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"a", "b", "sub/c"}));
    EXPECT_EQ(bundle->Find("a")->type, "text");
    EXPECT_EQ(bundle->Find("b")->type, "json");
    EXPECT_EQ(bundle->Find("sub/c")->type, "texture");
    EXPECT_EQ(bundle->LoadBytes("sub/c"), (std::vector<std::uint8_t>{0, 1, 255, 127}));
    EXPECT_EQ(bundle->LoadText("a"), "alpha");
}

TEST_F(AssetBundleTest, PackingIsRepeatableAndRefusesBadSources) {
    Write("src/x.json", "{}");
    std::string first, second, error;
    Pack("src", "one");
    Pack("src", "two");
    ASSERT_TRUE(Files::ReadAllText(Path("out/one"), first));
    ASSERT_TRUE(Files::ReadAllText(Path("out/two"), second));
    // Byte for byte equal, so nothing that differs between runs, such as the time of packing, may
    // get into the archive.
    EXPECT_EQ(first, second);

    struct Case {
        const char* file;
        const char* text;
    };
    // In order: a listed file that does not exist, a name used twice, an entry without a name, no
    // assets list, broken JSON, and two files that share one name once the extension is dropped.
    const Case bad[] = {
        {"manifest.json", "{\"assets\": [{\"name\": \"x\", \"file\": \"gone.json\"}]}"},
        {"manifest.json", "{\"assets\": [{\"name\": \"x\"}, {\"name\": \"x\"}]}"},
        {"manifest.json", "{\"assets\": [{\"type\": \"json\"}]}"},
        {"manifest.json", "{\"items\": []}"},
        {"manifest.json", "{\"assets\": [ }"},
        {"x.txt", "same name as x.json"},
    };
    for (const Case& c : bad) {
        // Starts each row from an empty folder. A manifest left by the row before would hide the
        // name clash in the last one.
        fs::remove_all(Path("bad"));
        Write("bad/x.json", "{}");
        Write(std::string("bad/") + c.file, c.text);
        // Stands in for an earlier good bundle at the output path.
        Write("out/kept", "old");
        error.clear();
        EXPECT_FALSE(BundlePacker::PackFolder(Path("bad"), Path("out/kept"), &error)) << c.text;
        EXPECT_FALSE(error.empty()) << c.text;
        std::string kept;
        ASSERT_TRUE(Files::ReadAllText(Path("out/kept"), kept));
        EXPECT_EQ(kept, "old") << "a failed pack leaves the old bundle: " << c.text;
    }
    EXPECT_FALSE(BundlePacker::PackFolder(Path("nowhere"), Path("out/n"), &error));
}

TEST_F(AssetBundleTest, DamagedOrMissingFilesGiveNullAndAnError) {
    Write("src/a.json", std::string(4000, 'a'));
    const std::string good = Pack("src", "good");
    std::string bytes;
    ASSERT_TRUE(Files::ReadAllText(good, bytes));

    struct Case {
        std::string name;
        std::string content;
    };
    // A zip keeps its directory at the end, so the first half alone cannot be opened.
    std::string truncated = bytes.substr(0, bytes.size() / 2);
    std::string noise(512, '\0');
    // A fixed formula instead of random bytes, so a failure can be repeated.
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>(i * 37 + 11);
    const Case cases[] = {
        {"empty", ""}, {"noise", noise}, {"truncated", truncated}, {"text", "PK not really"}};
    for (const Case& c : cases) {
        Write(c.name, c.content);
        engine::LogCapture log;
        EXPECT_EQ(AssetBundle::LoadFromFile(Path(c.name)), nullptr) << c.name;
        // Exactly one error, so the layers a load passes through do not each report the same
        // failure.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << c.name;
    }
    // These open as zip archives but have no usable manifest: none at all, one that lists a
    // missing file, one that is not JSON, and one whose assets are an object instead of a list.
    const std::vector<std::pair<std::string, std::string>> badManifests[] = {
        {{"a.json", "{}"}},
        {{"manifest.json", "{\"assets\": [{\"name\": \"a\", \"file\": \"gone.json\"}]}"}},
        {{"manifest.json", "not json"}},
        {{"manifest.json", "{\"assets\": {}}"}},
    };
    for (const auto& entries : badManifests) {
        WriteZip(Path("hand"), entries);
        engine::LogCapture log;
        EXPECT_EQ(AssetBundle::LoadFromFile(Path("hand")), nullptr) << entries[0].second;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << entries[0].second;
    }
    engine::LogCapture log;
    EXPECT_EQ(AssetBundle::LoadFromFile(Path("does-not-exist")), nullptr);
    EXPECT_EQ(AssetBundle::LoadFromFile(Path("src")), nullptr);  // a folder is not a bundle
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    // None of the failed loads may leave an entry in the list.
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
}

TEST_F(AssetBundleTest, DamagedEntryIsReportedWhenRead) {
    // A stored (uncompressed) entry lets one data byte be flipped.
    const std::string path = Path("crc");
    const std::string payload(64, 'Q');
    WriteZip(path,
             {{"manifest.json", R"({"assets": [{"name": "a", "file": "a.txt"}]})"}, {"a.txt", payload}});

    std::string bytes;
    ASSERT_TRUE(Files::ReadAllText(path, bytes));
    // The payload can be searched for because WriteZip stores entries uncompressed by default.
    const auto at = bytes.find(payload);
    ASSERT_NE(at, std::string::npos);
    // Changes the data but not the checksum stored beside it, so reading the entry finds a
    // mismatch.
    bytes[at + 10] = 'R';
    ASSERT_TRUE(Files::WriteAllText(path, bytes));

    engine::LogCapture log;
    const auto bundle = AssetBundle::LoadFromFile(path);
    ASSERT_NE(bundle, nullptr);  // the directory is intact; the damage shows on reading
    EXPECT_EQ(bundle->LoadText("a"), std::nullopt);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

// Puts `size` as the uncompressed size of the archive's only entry, in its local header and in the
// central directory alike, so the archive stays consistent.
void ClaimSize(std::string& bytes, std::uint32_t size) {
    auto put = [&](std::size_t at) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<char>((size >> (8 * i)) & 0xff);
    };
    // Makes sure that a local header starts the file, since the offsets below count from it.
    ASSERT_EQ(bytes.compare(0, 4, "PK\x03\x04"), 0);
    // The uncompressed size is 22 bytes into the local header and 24 bytes into the central
    // directory record.
    put(22);
    const auto central = bytes.find("PK\x01\x02");
    ASSERT_NE(central, std::string::npos);
    put(central + 24);
}

TEST_F(AssetBundleTest, AnEntryClaimingMoreThanTheArchiveHoldsIsRefusedBeforeItIsRead) {
    // Long enough to be deflated rather than stored.
    const std::string manifest = R"({"assets": [{"name": "a", "type": ")" + std::string(3000, 'x') + "\"}]}";
    struct Case {
        const char* what;
        zip_int32_t method;
        std::uint32_t claimed;
    };
    // Stored data has to be as long as it claims, so even one byte too many is refused. Deflate
    // expands at most about 1032 to 1, so 2,097,152 bytes would need over 2,000 compressed ones,
    // far more than this repetitive manifest takes.
    const Case cases[] = {
        {"stored, 511 MB", ZIP_CM_STORE, 511u << 20},
        {"stored, one byte more", ZIP_CM_STORE, static_cast<std::uint32_t>(manifest.size() + 1)},
        {"deflated, 511 MB", ZIP_CM_DEFLATE, 511u << 20},
        {"deflated, 2 MB from a few bytes", ZIP_CM_DEFLATE, 2u << 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteZip(Path("bomb"), {{"manifest.json", manifest}}, c.method);
        std::string bytes;
        ASSERT_TRUE(Files::ReadAllText(Path("bomb"), bytes));
        // The size is changed after the archive is closed, because libzip writes the true one
        // itself.
        ClaimSize(bytes, c.claimed);
        Write("bomb", bytes);
        std::string why;
        EXPECT_FALSE(AssetBundle::Check(Path("bomb"), &why));
        // The message has to give the claimed number, which shows that the refusal rests on the
        // declared size and not on a failed read.
        EXPECT_NE(why.find("manifest.json: the entry declares " + std::to_string(c.claimed) + " bytes"),
                  std::string::npos)
            << why;
        engine::LogCapture log;
        EXPECT_EQ(AssetBundle::LoadFromFile(Path("bomb")), nullptr);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "declares"));
    }
    // The same archive with its true size opens.
    WriteZip(Path("fine"), {{"manifest.json", manifest}}, ZIP_CM_DEFLATE);
    // Shows that the manifest itself is acceptable, so the refusals above come from the changed
    // sizes alone.
    EXPECT_TRUE(AssetBundle::Check(Path("fine")));
}

TEST_F(AssetBundleTest, LoadedBundlesAreListedUntilUnloaded) {
    Write("src/a.json", "{}");
    const std::string one = Pack("src", "levelselectui");
    const std::string two = Pack("src", "daily");
    const auto a = AssetBundle::LoadFromFile(one);
    const auto b = AssetBundle::LoadFromFile(two);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Loading an open file again returns the same object and adds nothing to the list, which still
    // holds two.
    EXPECT_EQ(AssetBundle::LoadFromFile(one), a);  // the same file stays one bundle
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 2u);

    // Unloading takes the bundle out of the list, but the shared handle stays valid and answers
    // isLoaded with false.
    a->Unload(false);
    EXPECT_FALSE(a->isLoaded());
    const auto left = AssetBundle::GetAllLoadedAssetBundles();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]->name(), "daily");
    engine::LogCapture log;
    EXPECT_EQ(a->LoadText("a"), std::nullopt);  // a held handle fails safely after unload
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);

    const auto again = AssetBundle::LoadFromFile(one);  // can be opened afresh
    ASSERT_NE(again, nullptr);
    // Loading after an unload makes a new object and does not revive the old handle.
    EXPECT_NE(again, a);
    EXPECT_EQ(again->LoadText("a"), "{}");
}

TEST_F(AssetBundleTest, AsyncLoadCompletesInTheBackground) {
    Write("src/a.json", "{\"v\":1}");
    const auto request = AssetBundle::LoadFromFileAsync(Pack("src", "girlanimation"));
    // The time limit turns a load that never finishes into a failed check and not a test that
    // hangs.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!request->isDone() && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->progress(), 1.0f);
    const auto bundle = request->assetBundle();
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->LoadText("a"), "{\"v\":1}");
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 1u);

    engine::LogCapture log;
    const auto failed = AssetBundle::LoadFromFileAsync(Path("missing"));
    // Asked for at once, without polling: assetBundle() waits for the load to finish, which is why
    // isDone is already true on the next line.
    EXPECT_EQ(failed->assetBundle(), nullptr);
    EXPECT_TRUE(failed->isDone());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST(BuiltInBundles, CommonBundleIsPackedIntoStreamingAssets) {
    const auto bundle =
        AssetBundle::LoadFromFile(Files::Combine(engine::Paths::streamingAssetsPath(), "commonbundle"));
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->name(), "commonbundle");
    // There is no fixture here to clean up, so the test takes its bundle out of the shared list
    // itself.
    bundle->Unload(true);
}

}  // namespace
