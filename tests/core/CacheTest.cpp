/*
 * Drives the static Cache through its kinds of storage: typed preferences, files named by the
 * key's digest, protected documents, JPEG files and results held in memory. CacheTest empties the
 * stores before a test. CacheFetchTest adds a loopback web server and records the callbacks of a
 * download while the test pumps frames, since fetches advance with the main loop. CacheRequestTest
 * swaps the server link for a sender that holds the reply back until the test releases it. Many
 * tests plant files directly with PutFile to see how Cache treats content it did not write.
 */
#include "core/Cache.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "core/Configuration.h"
#include "core/MahjongActionType.h"
#include "core/Md5.h"
#include "json/JsonLite.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/ProtectedStorage.h"
#include "engine/sdl/ImageCodec.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/TestData.h"

namespace dova {

// The server link's record, as far as these tests need one.
class NetworkRequest {
public:
    std::string route;
};

namespace {

namespace fs = std::filesystem;

// For texts whose top level is an object; callers use the pointer without checking it.
JsonObjectPtr Parse(const std::string& text) {
    return JsonLite::DeserializeObject(text).AsObject();
}

// Writes behind Cache's back, so a test can plant damaged, stale or foreign content. The temporary
// stream closes at the end of its statement, so the file is complete on return, and binary mode
// keeps the bytes as given.
void PutFile(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

class CacheTest : public test::MainLoopFixture {
protected:
    void SetUp() override {
        MainLoopFixture::SetUp();
        // Cache is static and its files outlive a test, so leftovers of an earlier test or run
        // would otherwise answer for this one.
        Cache::ClearCache();
    }
    void TearDown() override {
        // The sender set by CacheRequestTest captures the fixture's this pointer, so the static
        // Cache must let go of it before the fixture object is destroyed.
        Cache::SetRequestSender(nullptr);
        MainLoopFixture::TearDown();
    }
};

TEST_F(CacheTest, FileNamesAreTheUpperCaseMd5OfTheKey) {
    EXPECT_EQ(Cache::DIRECTORY_PATH(), Paths::CacheDirectory().string());
    EXPECT_EQ(Cache::GetCachePath("abc"),
              (fs::path(Cache::DIRECTORY_PATH()) / "900150983CD24FB0D6963F7D28E17F72").string());
    EXPECT_EQ(Cache::GetCacheUrl("abc"), "file://" + Cache::GetCachePath("abc"));
    // The same name on every run: the digest of the key's UTF-8 bytes.
    EXPECT_EQ(fs::path(Cache::GetCachePath("麻将")).filename().string(),
              Md5::Hex("\xE9\xBA\xBB\xE5\xB0\x86", true));
}

TEST_F(CacheTest, TypedPreferences) {
    Cache::SetString("lastGetCodePhone", "13800000000");
    Cache::SetInt("GateServerIndex", -1);
    Cache::SetUint("big", 4294967295u);
    Cache::SetFloat("MusicLevel", 0.75f);
    Cache::SetBool("MusicEnable", false);
    Cache::SetEnum("kind", MahjongActionType::BuGang);
    // Reloading makes the reads below come from what was stored, not from values still in memory.
    Preferences::Default().Reload();
    EXPECT_EQ(Cache::GetString("lastGetCodePhone"), "13800000000");
    EXPECT_EQ(Cache::GetInt("GateServerIndex"), -1);
    EXPECT_EQ(Cache::GetUint("big"), 4294967295u);
    // The largest 32-bit unsigned value does not fit a signed int, so it is kept as decimal text
    // and can be read as a string.
    EXPECT_EQ(Cache::GetString("big"), "4294967295");
    EXPECT_EQ(Cache::GetFloat("MusicLevel"), 0.75f);
    // The default is the opposite of the stored value, so a lost entry would show. Reading the
    // same key as an int gives 0, which shows how a bool is stored.
    EXPECT_FALSE(Cache::GetBool("MusicEnable", true));
    EXPECT_EQ(Cache::GetInt("MusicEnable"), 0);
    // An enum is stored by its name, so the stored value does not depend on the enumerator's
    // number.
    EXPECT_EQ(Cache::GetString("kind"), "BuGang");
    EXPECT_EQ(Cache::GetEnum("kind", MahjongActionType::Chi), MahjongActionType::BuGang);
    // Defaults for absent keys.
    EXPECT_EQ(Cache::GetString("none"), "");
    EXPECT_EQ(Cache::GetInt("none"), 0);
    EXPECT_EQ(Cache::GetUint("none", 7), 7u);
    EXPECT_TRUE(Cache::GetBool("none", true));
    EXPECT_EQ(Cache::GetEnum("none", MahjongActionType::Hu), MahjongActionType::Hu);
    Cache::SetInt("three", 3);
    // Bools are read from ints, and a value other than 1 counts as true as well: 3 gives true.
    EXPECT_TRUE(Cache::GetBool("three"));
}

// A stored value that no longer reads is dropped instead of failing at start-up.
TEST_F(CacheTest, UnreadablePreferencesAreRemoved) {
    CaptureLog();
    // Trailing characters spoil the whole value; it is not read as 12. The default comes back and
    // the entry is removed, so the next read finds nothing stored.
    Cache::SetString("u", "12x");
    EXPECT_EQ(Cache::GetUint("u", 5), 5u);
    EXPECT_FALSE(Cache::Contains("u"));
    // 4294967296 is one more than a 32-bit unsigned int can hold. It must be refused, since
    // wrapping round would give 0. A negative number is refused too.
    Cache::SetString("u", "4294967296");
    EXPECT_EQ(Cache::GetUint("u", 5), 5u);
    Cache::SetString("u", "-1");
    EXPECT_EQ(Cache::GetUint("u", 5), 5u);
    Cache::SetString("e", "Dragon");
    EXPECT_EQ(Cache::GetEnum("e", MahjongActionType::Peng), MahjongActionType::Peng);
    EXPECT_FALSE(Cache::Contains("e"));
    Cache::SetInt("e", 3);  // an int where a name is expected
    EXPECT_EQ(Cache::GetEnum("e", MahjongActionType::Peng), MahjongActionType::Peng);
    EXPECT_FALSE(Cache::Contains("e"));
}

TEST_F(CacheTest, JsonDocumentsAreCompactTextWithoutAMark) {
    auto shelf = Parse(R"({"code":200,"items":[1,"二"],"nested":{"a":null}})");
    Cache::SetJsonObject("lobby.market.getShelf", shelf);
    // Comparing the complete file text rules out a byte order mark, added spaces and an escaped
    // form of the non-ASCII character.
    EXPECT_EQ(test::ReadFile(Cache::GetCachePath("lobby.market.getShelf")),
              R"({"code":200,"items":[1,"二"],"nested":{"a":null}})");
    auto back = Cache::GetJsonObject("lobby.market.getShelf");
    ASSERT_TRUE(back);
    // Reading builds a new object, so the contents are compared and not the pointers.
    EXPECT_TRUE(DeepEquals(Value(back), Value(shelf)));
    Cache::SetJsonArray("list", JsonArray::Create({Value(1), Value("x")}));
    EXPECT_EQ(Cache::GetJsonArray("list")->Count(), 2u);
    EXPECT_THROW(Cache::SetJsonObject("k", nullptr), std::invalid_argument);
    EXPECT_THROW(Cache::SetJsonArray("k", nullptr), std::invalid_argument);
}

TEST_F(CacheTest, EmptyBrokenOrWrongDocumentsGiveTheDefault) {
    CaptureLog();
    auto fallback = JsonObject::Create();
    // An empty file gives the default but stays on disk. Broken text, and valid JSON of another
    // kind such as an array or a number, gives the default and is deleted.
    struct Case {
        const char* text;
        bool removed;
    } cases[] = {{"", false}, {"{broken", true}, {"[1,2]", true}, {"7", true}};
    for (const auto& c : cases) {
        std::string path = Cache::GetCachePath("doc");
        PutFile(path, c.text);
        // The same pointer is expected back, so the default is handed through as it is, not
        // copied.
        EXPECT_EQ(Cache::GetJsonObject("doc", fallback), fallback) << c.text;
        EXPECT_EQ(fs::exists(path), !c.removed) << c.text;
    }
    // The reverse mismatch: an object stored where an array is asked for. With no default given
    // the answer is nullptr, and the file goes.
    PutFile(Cache::GetCachePath("arr"), R"({"a":1})");
    EXPECT_EQ(Cache::GetJsonArray("arr"), nullptr);
    EXPECT_FALSE(Cache::Contains("arr"));
}

TEST_F(CacheTest, BytesAndStrings) {
    // The zero byte comes first, so code that treated the data as a C string would lose
    // everything.
    Bytes data{0, 1, 2, 255};
    EXPECT_EQ(Cache::SaveBytes("bin", data), Cache::GetCachePath("bin"));
    EXPECT_EQ(Cache::LoadBytes("bin"), data);
    // Saving null is not a way to delete: it reports nullopt and leaves the earlier bytes in
    // place.
    EXPECT_EQ(Cache::SaveBytes("bin", nullptr), std::nullopt);
    EXPECT_EQ(Cache::LoadBytes("bin"), data);  // untouched
    EXPECT_EQ(Cache::LoadBytes("none"), std::nullopt);
    Cache::SaveString("s", "文字");
    EXPECT_EQ(Cache::LoadString("s"), "文字");
    // Two characters of three bytes each make 6, so neither a mark nor a terminator is written.
    EXPECT_EQ(fs::file_size(Cache::GetCachePath("s")), std::string("文字").size());

    auto dir = test::MakeTempDir("withpath");
    std::string path = (dir / "x" / "y.bin").string();
    EXPECT_EQ(Cache::LoadBytesWithPath(path), std::nullopt);
    EXPECT_TRUE(fs::is_directory(dir / "x"));  // made even for reading
    EXPECT_EQ(Cache::SaveBytesWithPath(path, &data), path);
    EXPECT_EQ(Cache::LoadBytesWithPath(path), data);
}

TEST_F(CacheTest, ContainsAndClearKey) {
    Cache::SetInt("pref", 1);
    EXPECT_TRUE(Cache::Contains("pref"));
    // Contains also has to look for the key's file with .jpg added, where pictures are kept. The
    // three keys here cover a preference, a picture and a plain file.
    PutFile(Cache::GetCachePath("pic") + ".jpg", "x");
    EXPECT_TRUE(Cache::Contains("pic"));
    Cache::SaveString("file", "x");
    EXPECT_TRUE(Cache::Contains("file"));
    EXPECT_FALSE(Cache::Contains("nothing"));
    // Clearing one key must reach whichever store holds it, and clearing a key that was never
    // stored does nothing.
    for (const char* key : {"pref", "pic", "file", "nothing"}) {
        Cache::ClearCache(key);
        EXPECT_FALSE(Cache::Contains(key)) << key;
    }
}

TEST_F(CacheTest, ClearAllDeletesPreferencesFilesAndProtectedDocuments) {
    Cache::SetString("a", "1");
    Cache::SaveString("b", "2");
    // A subfolder is planted because deleting only the plain files would leave it behind.
    fs::create_directories(fs::path(Cache::DIRECTORY_PATH()) / "sub");
    Cache::SetJsonObject("Tokens", Parse(R"({"token":"t"})"));
    Cache::ClearCache();
    EXPECT_FALSE(Cache::Contains("a"));
    EXPECT_FALSE(Cache::Contains("b"));
    EXPECT_FALSE(Cache::Contains("Tokens"));
    // fs::is_empty throws for a missing path, so this also requires that the cache folder itself
    // still exists after clearing.
    EXPECT_TRUE(fs::is_empty(Cache::DIRECTORY_PATH()));
}

TEST_F(CacheTest, TokensStayInProtectedStorage) {
    CaptureLog();
    Cache::SetJsonObject("Tokens", Parse(R"({"wechat":{"token":"s3cret-token"}})"));
    std::string path = Cache::GetCachePath("Tokens");
    // Tokens is protected without a call to ProtectKey, and its path already points into the
    // protected folder.
    EXPECT_EQ(fs::path(path).parent_path(), ProtectedStorage::Default().Folder());
    // rfind with position 0 can match only at the start of the path, so a result other than 0
    // means that the file lies outside the ordinary cache folder.
    EXPECT_NE(path.rfind(Cache::DIRECTORY_PATH(), 0), 0u);
    EXPECT_FALSE(fs::exists(fs::path(Cache::DIRECTORY_PATH()) / fs::path(path).filename()));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file type bits. 0600 lets the owner read and write, and gives group and
    // others nothing.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_TRUE(Cache::Contains("Tokens"));
    auto back = Cache::GetJsonObject("Tokens");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Get("wechat").AsObject()->Get("token"), Value("s3cret-token"));
    // A damaged document is dropped without its text reaching the log.
    PutFile(path, R"({"token":"s3cret-token")");
    EXPECT_EQ(Cache::GetJsonObject("Tokens"), nullptr);
    EXPECT_FALSE(Cache::Contains("Tokens"));
    for (const auto& line : logLines) EXPECT_EQ(line.Text.find("s3cret"), std::string::npos);
    // Marking comes before the save, so the file is written to the protected folder from the
    // start.
    Cache::ProtectKey("OtherSecret");
    Cache::SaveString("OtherSecret", "x");
    EXPECT_EQ(fs::path(Cache::GetCachePath("OtherSecret")).parent_path(),
              ProtectedStorage::Default().Folder());
}

TEST_F(CacheTest, JpegBesideTheKeysFile) {
    Image image(20, 10);
    // JPEG is lossy, so the pixel set here is not compared afterwards; the size is what has to
    // survive.
    image.PixelAt(0, 0)[0] = 255;
    std::string path = Cache::SetJpg("ScreenShotForShare", image);
    EXPECT_EQ(path, Cache::GetCachePath("ScreenShotForShare") + ".jpg");
    EXPECT_TRUE(Cache::Contains("ScreenShotForShare"));
    auto back = Cache::GetJpg("ScreenShotForShare");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Width(), 20);
    EXPECT_EQ(back->Height(), 10);
    EXPECT_EQ(Cache::GetJpg("none"), nullptr);
    PutFile(path, "not a picture");
    // A file that cannot be decoded gives nullptr, the same answer as a missing one.
    EXPECT_EQ(Cache::GetJpg("ScreenShotForShare"), nullptr);
}

TEST_F(CacheTest, MemoryResults) {
    Cache::SetMemoryResult("Lobby", "a", Value(1));
    Cache::SetMemoryResult("Lobby", "b", Value(2));
    // The name a is used in both groups on purpose: clearing Lobby must not touch the entry of
    // Shop.
    Cache::SetMemoryResult("Shop", "a", Value(3));
    EXPECT_TRUE(Cache::ContainsMemoryResult("Lobby", "a"));
    EXPECT_EQ(Cache::GetMemoryResult("Lobby", "b"), Value(2));
    // An absent entry reads as a null Value, so ContainsMemoryResult is what tells it from a
    // stored null.
    EXPECT_TRUE(Cache::GetMemoryResult("Lobby", "c").IsNull());
    EXPECT_FALSE(Cache::ContainsMemoryResult("Nope", "a"));
    Cache::ClearMemory("Lobby");
    EXPECT_FALSE(Cache::ContainsMemoryResult("Lobby", "a"));
    EXPECT_FALSE(Cache::ContainsMemoryResult("Lobby", "b"));
    EXPECT_EQ(Cache::GetMemoryResult("Shop", "a"), Value(3));
    // Leaves no group behind for later tests in the same process.
    Cache::ClearMemory("Shop");
}

// A stand-in web server on an ephemeral loopback port.
class WebServer {
public:
    WebServer() {
        // Binding comes before the thread starts, so the port is known by the time the constructor
        // returns. listen_after_bind blocks, hence the thread of its own, and the wait below keeps
        // a test from sending a request or stopping the server before it runs.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~WebServer() {
        // stop makes the blocking listen call return; without it join would wait forever, and
        // destroying a thread that was not joined ends the program.
        server_.stop();
        thread_.join();
    }
    void Serve(const std::string& path, std::string body, int status = 200) {
        // Body and status are copied into the handler, which outlives this call and runs on a
        // server thread.
        server_.Get(path, [this, body, status](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.status = status;
            res.set_content(body, "application/octet-stream");
        });
    }
    // Answers once `release` is ready; sets `timedOut` when that takes more than 5 seconds.
    void ServeWhen(const std::string& path, std::shared_future<void> release,
                   std::atomic<bool>& timedOut) {
        // The shared future is copied into the handler, which must be copyable, while the flag
        // stays the caller's own and is reached by reference.
        server_.Get(path, [release, &timedOut](const httplib::Request&, httplib::Response& res) {
            if (release.wait_for(std::chrono::seconds(5)) != std::future_status::ready)
                timedOut = true;
            res.set_content("late", "text/plain");
        });
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Atomic because handlers raise it on server threads while the test reads it. It counts
    // answers registered through Serve, failures such as a 404 included, but not those of
    // ServeWhen.
    std::atomic<int> hits{0};

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// Adds a web server of its own to each test, so hit counts start at 0. calls keeps the history of
// callbacks and last keeps the newest operation alive, so its Result can be read once the fetch
// has ended.
class CacheFetchTest : public CacheTest {
protected:
    // A copy of state and progress at the time of the callback; the operation itself changes
    // later.
    struct Call {
        OperationState state;
        float progress;
    };
    std::vector<Call> calls;
    std::shared_ptr<Operation> last;
    Cache::WwwCallback Record() {
        return [this](const std::shared_ptr<Operation>& op) {
            calls.push_back({op->State(), op->Progress});
            last = op;
        };
    }
    // Pumps frames until the fetch has ended.
    void RunUntilDone() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while ((!last || !last->Done()) && std::chrono::steady_clock::now() < deadline) {
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(last && last->Done());
    }
    WebServer web;
};

TEST_F(CacheFetchTest, DownloadOnceThenFromTheCache) {
    // Large enough to arrive in several pieces; the text and the stored file must still match it
    // exactly.
    std::string body(300000, 'r');
    web.Serve("/replay/1", body);
    std::string url = web.Url("/replay/1");
    Cache::GetWww(url, Record());
    ASSERT_FALSE(calls.empty());  // the first step runs inside the call
    RunUntilDone();
    EXPECT_EQ(calls.back().state, OperationState::Successful);
    EXPECT_EQ(calls.back().progress, 1.0f);
    // i + 1 < size leaves out the last call, which is the successful one, and does not wrap round
    // on an empty list as size - 1 would.
    for (std::size_t i = 0; i + 1 < calls.size(); ++i)
        EXPECT_EQ(calls[i].state, OperationState::Processing);
    EXPECT_EQ(last->Result.AsRecord<WwwRequest>()->Text(), body);
    EXPECT_EQ(test::ReadFile(Cache::GetCachePath(url)), body);
    EXPECT_EQ(web.hits, 1);

    calls.clear();
    last.reset();
    Cache::GetWww(url, Record());
    // A file cache hit keeps the sequence of a download: one Processing call inside GetWww, and
    // success only after frames have run. Callers therefore need no separate case for it.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].state, OperationState::Processing);  // as a download would
    RunUntilDone();
    EXPECT_EQ(calls.back().state, OperationState::Successful);
    EXPECT_EQ(last->Result.AsRecord<WwwRequest>()->Text(), body);
    EXPECT_EQ(web.hits, 1);  // served from the file cache

    // Ignoring the cache downloads again and replaces the file.
    PutFile(Cache::GetCachePath(url), "stale");
    last.reset();
    Cache::GetWww(url, Record(), true);
    RunUntilDone();
    EXPECT_EQ(web.hits, 2);
    EXPECT_EQ(test::ReadFile(Cache::GetCachePath(url)), body);
}

TEST_F(CacheFetchTest, FailedDownloadLeavesNoFile) {
    web.Serve("/missing", "nope", 404);
    std::string url = web.Url("/missing");
    Cache::GetWww(url, Record());
    RunUntilDone();
    EXPECT_EQ(last->State(), OperationState::Erred);
    EXPECT_EQ(last->Result.AsRecord<WwwRequest>()->Error(), "HTTP 404");
    // The body of an error answer must not be stored, or the next fetch would serve it as a good
    // result.
    EXPECT_FALSE(Cache::Contains(url));
    last.reset();
    Cache::GetWww(url, Record());
    RunUntilDone();
    EXPECT_EQ(web.hits, 2);  // tried the network again

    // Nothing listens here.
    last.reset();
    Cache::GetWww("http://127.0.0.1:1/x", Record());
    RunUntilDone();
    EXPECT_EQ(last->State(), OperationState::Erred);
}

// A download that its owner gives up on never holds the owner up: the server below answers only
// after the request is gone, and would give up waiting if the destruction waited for it.
TEST_F(CacheFetchTest, AbandonedDownloadDoesNotBlock) {
    std::promise<void> released;
    std::atomic<bool> timedOut{false};
    web.ServeWhen("/held", released.get_future().share(), timedOut);
    auto request = WwwRequest::Get(web.Url("/held"));
    EXPECT_FALSE(request->IsDone());
    // The order is the test: the request is destroyed while the server still holds its answer, and
    // the answer is released afterwards. A destructor that waited would let the 5 seconds run out
    // and set the flag.
    request.reset();
    released.set_value();
    EXPECT_FALSE(timedOut);

    // An unsupported scheme ends the request at creation, so it can be checked without waiting.
    request = WwwRequest::Get("ftp://x/y");
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), "unsupported URL");
}

TEST_F(CacheFetchTest, OnlyWebAddressesAreFetchedAndEachRefusalIsLogged) {
    CaptureLog();
    const std::string secret = Cache::DIRECTORY_PATH() + "/secret.txt";
    // The file exists and can be read, so the error below comes from the refusal and not from a
    // missing file.
    PutFile(secret, "secret");
    for (const std::string url :
         {"file://" + secret, std::string("ftp://127.0.0.1/x"), std::string("javascript:x"),
          std::string("/etc/passwd"), std::string("HTTP2://x")}) {
        // Emptied in each round, so a line logged for an earlier address cannot satisfy the check
        // for this one.
        logLines.clear();
        last.reset();
        Cache::GetWww(url, Record());
        RunUntilDone();
        EXPECT_EQ(last->State(), OperationState::Erred) << url;
        auto request = WwwRequest::Get(url);
        EXPECT_TRUE(request->IsDone()) << url;
        EXPECT_EQ(request->Error(), "unsupported URL") << url;
        EXPECT_TRUE(request->Text().empty()) << url;
        ASSERT_FALSE(logLines.empty()) << url;
        EXPECT_EQ(logLines.back().Text, "download refused: not an http or https address");
    }
}

TEST_F(CacheFetchTest, ADownloadPastTheSizeLimitIsStoppedAndLogged) {
    CaptureLog();
    web.Serve("/big.png", std::string(64 * 1024, 'p'));
    web.Serve("/small.png", std::string(1000, 'p'));
    // 64 * 1024 = 65536 bytes against a limit of 32 * 1024 = 32768, so this one is cut off, while
    // 1000 bytes pass under the same limit.
    auto big = WwwRequest::Get(web.Url("/big.png"), 32 * 1024);
    auto small = WwwRequest::Get(web.Url("/small.png"), 32 * 1024);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((!big->IsDone() || !small->IsDone()) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(big->Error(), "too large");
    // The part already received is not handed out, so a caller cannot mistake it for a complete
    // body.
    EXPECT_TRUE(big->Text().empty());
    EXPECT_EQ(small->Error(), "");
    EXPECT_EQ(small->Text().size(), 1000u);
    bool logged = false;
    // Other lines may stand in the log, so the message is searched for instead of being expected
    // last.
    for (const auto& line : logLines)
        logged |= line.Text == "download stopped: larger than 32768 bytes";
    EXPECT_TRUE(logged);
    // The default limit is the setting's: 8 MB unless configured.
    EXPECT_EQ(Configuration::DOWNLOAD_MAX_BYTES(), Configuration::DEFAULT_DOWNLOAD_MAX_BYTES);
    EXPECT_EQ(Configuration::DEFAULT_DOWNLOAD_MAX_BYTES, 8u * 1024 * 1024);
}

TEST_F(CacheFetchTest, LocalFilesAreReadOnlyInsideTheClientsOwnFolder) {
    const std::string root = "file://" + Cache::DIRECTORY_PATH();
    PutFile(Cache::DIRECTORY_PATH() + "/inside.txt", "inside");
    // The local file is read within the call, so its text is there at once with no frames run.
    auto inside = WwwRequest::Open(root + "/inside.txt", root);
    EXPECT_EQ(inside->Text(), "inside");
    // The first address climbs out through the parent folder. The second begins with the same text
    // as the root but names a sibling folder ending in x, so comparing prefixes without a
    // separator would let it in.
    for (const std::string url : {root + "/../outside.txt", root + "x/inside.txt",
                                  std::string("file:///etc/hostname")}) {
        auto request = WwwRequest::Open(url, root);
        EXPECT_TRUE(request->IsDone()) << url;
        EXPECT_EQ(request->Error(), "unsupported URL") << url;
    }
    EXPECT_EQ(WwwRequest::ReadLocal("http://127.0.0.1/x")->Error(), "unsupported URL");
}

TEST_F(CacheFetchTest, EmptyUrlOrCallbackDoesNothing) {
    Cache::GetWww("", Record());
    Cache::GetWww(web.Url("/x"), nullptr);
    Cache::GetWwwTexture("", Record());
    EXPECT_TRUE(calls.empty());
    // Beyond the missing callbacks, no background work may have been started either.
    EXPECT_EQ(Loom::Instance().RunningCount(), 0u);
}

TEST_F(CacheFetchTest, TextureIsDecodedAndKeptInMemory) {
    Image picture(6, 4);
    // PNG is lossless, so this exact value of 200 can be expected after the round trip.
    picture.PixelAt(1, 1)[1] = 200;
    web.Serve("/avatar.png", ImageCodec::EncodePng(picture));
    std::string url = web.Url("/avatar.png");
    Cache::GetWwwTexture(url, Record(), "LobbyScene");
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().state, OperationState::Processing);
    RunUntilDone();
    ASSERT_EQ(last->State(), OperationState::Successful);
    auto texture = last->Result.AsRecord<Image>();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 6);
    EXPECT_EQ(texture->PixelAt(1, 1)[1], 200);
    EXPECT_TRUE(Cache::ContainsMemoryResult("LobbyScene", url));

    // A memory hit answers once, before returning.
    calls.clear();
    Cache::GetWwwTexture(url, Record(), "LobbyScene");
    // Unlike a file cache hit, a memory hit skips the Processing call and needs no frames, so last
    // is already up to date without RunUntilDone.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].state, OperationState::Successful);
    EXPECT_EQ(calls[0].progress, 1.0f);
    // The pointer is the same, so holders of one memory key share a single decoded image.
    EXPECT_EQ(last->Result.AsRecord<Image>(), texture);
    EXPECT_EQ(web.hits, 1);

    // Without a memory key it is decoded again from the file cache.
    last.reset();
    Cache::GetWwwTexture(url, Record());
    RunUntilDone();
    EXPECT_EQ(last->State(), OperationState::Successful);
    // texture still keeps the first image alive, so a different pointer really means a second
    // decoding. The hit count of 1 shows that the bytes came from the file.
    EXPECT_NE(last->Result.AsRecord<Image>(), texture);
    EXPECT_EQ(web.hits, 1);
    Cache::ClearMemory("LobbyScene");
}

TEST_F(CacheFetchTest, BodyThatIsNotAPictureErrsAndIsForgotten) {
    // Served with status 200, so the download itself succeeds and only decoding finds the problem.
    // The file must then go, or later calls would keep failing on it without asking the server.
    web.Serve("/bad.png", "<html>not found</html>");
    std::string url = web.Url("/bad.png");
    Cache::GetWwwTexture(url, Record(), "Scene");
    RunUntilDone();
    EXPECT_EQ(last->State(), OperationState::Erred);
    EXPECT_FALSE(Cache::Contains(url));
    EXPECT_FALSE(Cache::ContainsMemoryResult("Scene", url));
}

class CacheRequestTest : public CacheTest {
protected:
    void SetUp() override {
        CacheTest::SetUp();
        // The sender notes what would be sent and answers nothing by itself. Route followed by
        // compact JSON is also the form of the cache key, as the tests below use it.
        Cache::SetRequestSender([this](const std::string& route, const JsonObjectPtr& message,
                                       bool loginedOnly, Cache::Responded responded) {
            sent.push_back(route + JsonLite::SerializeObject(Value(message)));
            lastLoginedOnly = loginedOnly;
            auto record = std::make_shared<NetworkRequest>();
            record->route = route;
            // record and responded are copied, but reply is read through this when pending runs,
            // so a test sets reply first and calls pending afterwards.
            pending = [record, responded, this] { responded(record, reply); };
        });
    }
    std::vector<std::string> sent;
    bool lastLoginedOnly = false;
    // Holds the newest request alone; a further one that reaches the sender overwrites it.
    std::function<void()> pending;
    JsonObjectPtr reply;
};

TEST_F(CacheRequestTest, SuccessfulReplyIsAnsweredFromTheCacheAfterwards) {
    auto message = Parse(R"({"key":"mj"})");
    std::vector<std::pair<NetworkRequestPtr, JsonObjectPtr>> answers;
    auto responded = [&](const NetworkRequestPtr& r, const JsonObjectPtr& o) {
        answers.emplace_back(r, o);
    };
    Cache::Request("lobby.handler.getProtos", message, responded, false);
    ASSERT_EQ(sent, std::vector<std::string>{R"(lobby.handler.getProtos{"key":"mj"})"});
    EXPECT_FALSE(lastLoginedOnly);
    // Nothing is cached yet, so the answer waits for the sender.
    EXPECT_TRUE(answers.empty());
    reply = Parse(R"({"code":200,"protos":{"a":1}})");
    pending();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].first);
    EXPECT_TRUE(Cache::Contains(R"(lobby.handler.getProtos{"key":"mj"})"));

    Cache::Request("lobby.handler.getProtos", message, responded);
    ASSERT_EQ(answers.size(), 2u);  // answered before returning
    // A null record is how the caller can tell a cached answer from one that came over the link.
    EXPECT_EQ(answers[1].first, nullptr);
    EXPECT_TRUE(DeepEquals(Value(answers[1].second), Value(reply)));
    EXPECT_EQ(sent.size(), 1u);

    // Another message is another key.
    Cache::Request("lobby.handler.getProtos", Parse(R"({"key":"other"})"), responded);
    EXPECT_EQ(sent.size(), 2u);
}

TEST_F(CacheRequestTest, ACachedReplyIsKeptWithoutItsCommands) {
    auto message = Parse(R"({"key":"mj"})");
    std::vector<JsonObjectPtr> answers;
    auto responded = [&](const NetworkRequestPtr&, const JsonObjectPtr& o) { answers.push_back(o); };
    Cache::Request("route", message, responded);
    reply = Parse(R"({"code":200,"protos":{"a":1},"cmds":[{"type":"rewards"}]})");
    pending();
    ASSERT_EQ(answers.size(), 1u);
    // The first answer carries its commands for the caller to run once.
    EXPECT_TRUE(answers[0]->Contains("cmds"));
    Cache::Request("route", message, responded);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(JsonLite::SerializeObject(Value(answers[1])), R"({"code":200,"protos":{"a":1}})");
    // A reply stored with commands by an older client never runs them either.
    PutFile(Cache::GetCachePath(R"(route{"key":"old"})"), R"({"code":200,"cmds":[{"type":"toast"}]})");
    Cache::Request("route", Parse(R"({"key":"old"})"), responded);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_FALSE(answers[2]->Contains("cmds"));
}

TEST_F(CacheRequestTest, OtherRepliesAreNotStored) {
    auto message = Parse("{}");
    int answered = 0;
    auto responded = [&](const NetworkRequestPtr&, const JsonObjectPtr&) { ++answered; };
    // Only code 200 counts as worth keeping: another success number, 201, and a reply without a
    // code are passed on but not stored, so the three rounds all reach the sender.
    for (const char* text : {R"({"code":500})", R"({"code":201})", "{}"}) {
        Cache::Request("route", message, responded);
        reply = Parse(text);
        pending();
        EXPECT_FALSE(Cache::Contains("route{}")) << text;
    }
    EXPECT_EQ(answered, 3);
    EXPECT_EQ(sent.size(), 3u);
}

TEST_F(CacheRequestTest, BrokenStoredReplyAsksTheServerAgain) {
    CaptureLog();
    PutFile(Cache::GetCachePath("route{}"), "{broken");
    // A null responder is accepted. The damaged file must count as a miss, which the one sent
    // request shows.
    Cache::Request("route", Parse("{}"), nullptr);
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(CacheRequestTest, MisuseIsAClearError) {
    EXPECT_THROW(Cache::Request("route", nullptr, nullptr), std::invalid_argument);
    Cache::SetRequestSender(nullptr);
    // Nothing is stored under this key, so the request has to go to the sender, and there is none.
    EXPECT_THROW(Cache::Request("route", Parse("{}"), nullptr), std::logic_error);
}

}  // namespace
}  // namespace dova
