// Voice messages through a test double of the phone's voice service: the queue and its timing
// on the manual clock, the seat's speaking mark, recordings handed to the board, the downloads
// (voice host only, size limit, names of our own) and the desktop rule (no service: warn, cap).
#include "overlay/SpeechController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "core/JsonUtil.h"
#include "core/Operation.h"
#include "json/JsonLite.h"
#include "tests/support/MainLoopFixture.h"

namespace dova {
namespace {

using ::testing::ElementsAre;

// Writes each call down as one line of text, so a test can assert both the calls and their order.
class FakeSpeechService : public SpeechService {
public:
    void Login(const std::string& info, const std::vector<std::string>& channels, std::function<void(bool)> done) override {
        calls.push_back("login " + info + " " + channels.at(0) + "," + channels.at(1));
        // The answer is held back, which lets a test act while the login is still under way and
        // then finish it by calling this.
        pendingLogin = std::move(done);
    }
    void Logout() override { calls.push_back("logout"); }
    bool StartRecord(const std::string& path) override {
        calls.push_back("record");
        recordPath = path;
        return true;
    }
    void StopRecord(bool cancel, std::function<void(const std::string&)> uploaded) override {
        calls.push_back(cancel ? "cancel" : "stop");
        // The upload answers inside the call itself, so board.speak can be checked right after
        // speech.stop. A cancelled recording gets no answer.
        if (!cancel) uploaded("https://voice.example/v/1.amr");
    }
    // Just the file name is noted, which keeps expectations free of the recordings directory.
    void Play(const std::string& path) override { calls.push_back("play " + std::filesystem::path(path).filename().string()); }
    void Stop() override { calls.push_back("stop-play"); }

    std::vector<std::string> calls;
    std::function<void(bool)> pendingLogin;
    std::string recordPath;
};

class SpeechControllerTest : public test::MainLoopFixture {
protected:
    void SetUp() override {
        MainLoopFixture::SetUp();
        // The quotes in the nickname break any login text put together without JSON escaping; the
        // login test parses it back.
        Store::Root().Set("user", JsonLite::DeserializeObject(R"({"uid": 103, "social": {"nickname": "小\"王\""}})"));
        Store::Root().Set("board.players", JsonLite::DeserializeObject(R"([{"uid": 103}, {"uid": 2}, {"uid": 3}, {"uid": 4}])"));
        Store::Root().Register(this, "board.speak", [this](Store*, ObserverCallbackEventArgs& e) {
            spoken.push_back(JsonLite::SerializeObject(e.Context));
        });
        server.Get("/speech/(.*)", [this](const httplib::Request& req, httplib::Response& res) {
            ++hits;
            if (req.matches[1] == "missing.amr") {
                res.status = 404;
                return;
            }
            // One byte over the limit is the smallest body that must be refused.
            res.set_content(req.matches[1] == "big.amr" ? std::string(SpeechController::MAX_FILE_BYTES + 1, 'x')
                                                        : std::string("#!AMR"), "audio/amr");
        });
        // Binding before the thread starts makes the port known by the time Host() is first used.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Store::Root().Set(SpeechController::HOST_PATH, Host() + "/speech/");
        // A file left by an earlier run would count as already downloaded, and the download tests
        // would then fetch nothing.
        std::filesystem::remove_all(SpeechController::DirectoryPath());
    }
    void TearDown() override {
        // The controller goes first, while the server can still answer it. stop() must come before
        // join(), since the thread stays in listen_after_bind until the server is stopped.
        speech.reset();
        server.stop();
        thread.join();
        MainLoopFixture::TearDown();
    }
    std::string Host() const { return "http://127.0.0.1:" + std::to_string(port); }
    /// A controller over the fake service, logged in.
    void Make(bool loggedIn = true) {
        auto fake = std::make_unique<FakeSpeechService>();
        // The controller owns the fake, so this pointer is good only as long as `speech` lives.
        service = fake.get();
        speech = std::make_unique<SpeechController>(std::move(fake));
        if (!loggedIn) return;
        // A successful user.logined makes the controller call Login, which fills pendingLogin;
        // answering true completes it. Clearing the calls then leaves tests with just what they
        // cause themselves.
        auto op = std::make_shared<Operation>();
        op->SetState(OperationState::Successful);
        Store::Root().Do("user.logined", Value(op));
        service->pendingLogin(true);
        service->calls.clear();
    }
    void Spoken(int index, const std::string& url, double duration) {
        auto m = JsonObject::Create();
        m->Set("index", index);
        m->Set("url", url);
        // The sender's file name leads out of the recordings directory on purpose; the local name
        // has to come from the url instead.
        m->Set("fileName", "../../evil.amr");
        m->Set("duration", duration);
        Store::Root().Do("board.spoken", Value(m));
    }
    // Puts a file where the controller looks for this url, so the message plays without a
    // download.
    void Present(const std::string& url) {
        const std::string path = SpeechController::GetRecordPath(SpeechController::LocalFileName(url));
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << "#!AMR";
    }
    bool Speaking(int seat) const {
        return Store::Root().GetBool("board.players[" + std::to_string(seat) + "].speaking", false);
    }
    /// Frames until the download has ended (a real loopback fetch).
    void UntilDownloaded() {
        // The fetch takes real time while the loop runs on the manual clock, so the limit is
        // measured on steady_clock and each frame is followed by a short real sleep.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (speech->Downloading() && std::chrono::steady_clock::now() < deadline) {
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_FALSE(speech->Downloading());
    }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    // Atomic because the server's handlers raise it on their own threads while the test reads it.
    std::atomic<int> hits{0};
    std::unique_ptr<SpeechController> speech;
    FakeSpeechService* service = nullptr;
    std::vector<std::string> spoken;
};

TEST_F(SpeechControllerTest, MessagesWaitForTheRecordingThenPlayOneAfterAnother) {
    Make();
    const std::string a = Host() + "/speech/a.amr", b = Host() + "/speech/b.amr";
    Present(a);
    Present(b);
    Store::Root().Do("speech.start");
    EXPECT_TRUE(speech->Recording());
    Spoken(1, a, 3.5);
    Spoken(3, b, 1.0);
    EXPECT_EQ(speech->Queue().size(), 2u) << "nothing plays while recording";
    // The odd 0.05 s carries the clock clear of the 2.0 s mark.
    RunFor(2.05);
    EXPECT_DOUBLE_EQ(speech->Duration(), 2.0);

    Store::Root().Do("speech.stop", JsonLite::DeserializeObject(R"({"cancel": false})"));
    EXPECT_FALSE(speech->Recording());
    ASSERT_EQ(spoken.size(), 1u);
    EXPECT_THAT(spoken[0], ::testing::HasSubstr(R"("url":"https://voice.example/v/1.amr")"));
    EXPECT_THAT(spoken[0], ::testing::HasSubstr(R"("duration":2)"));
    EXPECT_TRUE(Speaking(1));
    EXPECT_DOUBLE_EQ(Store::Root().Get<double>("board.players[1].speakingDuration", 0.0), 3.5);
    // Seat 1 holds its mark for 3.5 + 2 = 5.5 s: still set at 5.4 s, gone at 5.6 s, when seat 3
    // has taken over. Seat 3 needs 1 + 2 = 3 s, which the later 3.1 s covers.
    RunFor(5.4);
    EXPECT_TRUE(Speaking(1)) << "3.5 s and 2 s of grace";
    EXPECT_FALSE(Speaking(3));
    RunFor(0.2);
    EXPECT_FALSE(Speaking(1));
    EXPECT_TRUE(Speaking(3));
    RunFor(3.1);
    EXPECT_FALSE(Speaking(3));
    EXPECT_THAT(service->calls, ElementsAre("record", "stop", "play " + SpeechController::LocalFileName(a),
                                            "stop-play", "play " + SpeechController::LocalFileName(b), "stop-play"));
    // Stopping while not recording does nothing.
    Store::Root().Do("speech.stop", JsonLite::DeserializeObject(R"({"cancel": true})"));
    EXPECT_EQ(service->calls.size(), 6u);
}

TEST_F(SpeechControllerTest, FilesComeFromTheVoiceHostUnderNamesOfOurOwn) {
    Make();
    const std::string good = Host() + "/speech/good.amr";
    Spoken(2, good, 1);
    EXPECT_TRUE(speech->Downloading());
    UntilDownloaded();
    EXPECT_TRUE(Speaking(2));
    const std::string local = SpeechController::GetRecordPath(SpeechController::LocalFileName(good));
    EXPECT_TRUE(std::filesystem::exists(local));
    EXPECT_FALSE(std::filesystem::exists(SpeechController::DirectoryPath() + "/../../evil.amr"));
    EXPECT_EQ(std::filesystem::path(local).parent_path(), std::filesystem::path(SpeechController::DirectoryPath()));
    // Lets the good message end (1 s and 2 s of grace), so that nothing is playing when the bad
    // ones arrive.
    RunFor(3.1);

    // Another host, another scheme, a file too large, one that fails: each is dropped, the
    // "downloading" state cleared, and the next message goes on.
    CaptureLog();
    const int before = hits;
    Spoken(1, "http://127.0.0.2:" + std::to_string(port) + "/speech/x.amr", 1);
    Spoken(1, "file:///etc/passwd", 1);
    // Neither address raises the count: they are turned down before any request is made. The two
    // that follow do reach the server and fail on size and on status.
    EXPECT_EQ(hits, before);
    Spoken(1, Host() + "/speech/big.amr", 1);
    UntilDownloaded();
    EXPECT_FALSE(Speaking(1));
    Spoken(1, Host() + "/speech/missing.amr", 1);
    UntilDownloaded();
    EXPECT_FALSE(Speaking(1));
    Spoken(1, good, 30);  // on disk now; the duration is held to 10 s
    EXPECT_TRUE(Speaking(1));
    EXPECT_DOUBLE_EQ(Store::Root().Get<double>("board.players[1].speakingDuration", 0.0), 10.0);
    // A speaker of no seat is dropped before queueing.
    Spoken(-1, good, 1);
    // Seats run from 0 to 3. The 10 s message is still playing and has left the queue, so an
    // accepted one would be waiting there; an empty queue shows that both were dropped.
    Spoken(4, good, 1);
    EXPECT_TRUE(speech->Queue().empty());
}

TEST_F(SpeechControllerTest, LoginDataIsJsonAndRecordingNeedsTheLogin) {
    Make(false);
    std::vector<OperationState> inited;
    Store::Root().Register(this, "speech.inited", [&](Store*, ObserverCallbackEventArgs& e) {
        // The state is copied at the moment of the event, as the operation behind it may change
        // later.
        inited.push_back(e.Context.AsRecord<Operation>()->State());
    });
    Store::Root().Do("speech.start");
    ASSERT_EQ(service->calls.size(), 1u);
    // Cuts out the text between "login " (6 characters) and the last space, which comes before the
    // channels; searching from the end allows for spaces within the JSON.
    const std::string info = service->calls[0].substr(6, service->calls[0].rfind(' ') - 6);
    Value parsed = JsonLite::DeserializeObject(info);
    EXPECT_EQ(JsonUtil::GetString(parsed, "nickname"), "小\"王\"");
    EXPECT_EQ(JsonUtil::GetString(parsed, "uid"), "103");
    EXPECT_THAT(service->calls[0], ::testing::EndsWith(" 0x001,0x002"));
    EXPECT_FALSE(speech->Recording());
    Store::Root().Do("speech.start");  // a login is under way: no second one
    EXPECT_EQ(service->calls.size(), 1u);
    service->pendingLogin(true);
    EXPECT_FALSE(speech->Recording()) << "a press before the login only logged in";
    EXPECT_THAT(inited, ElementsAre(OperationState::Processing));
    Store::Root().Do("speech.start");
    EXPECT_TRUE(speech->Recording());
    // rfind with position 0 is a prefix test: the recording's name starts with the user's uid and
    // an underscore.
    EXPECT_EQ(std::filesystem::path(service->recordPath).filename().string().rfind("103_", 0), 0u);
    // No speech.stop is sent, so the recording has to end by itself.
    RunFor(10.1);
    EXPECT_FALSE(speech->Recording()) << "ten seconds at most";
    EXPECT_LE(speech->Duration(), SpeechController::MAX_RECORD_DURATION);
}

TEST_F(SpeechControllerTest, WithoutAServiceItOnlyWarnsAndKeepsTheNewest) {
    speech = std::make_unique<SpeechController>(nullptr);
    EXPECT_FALSE(speech->SdkEnable());
    CaptureLog();
    Store::Root().Do("speech.start");
    EXPECT_FALSE(speech->Recording());
    // Of messages 0 to 29 the front one left is 10, so the ten oldest were pushed out and 20
    // remain. i % 4 keeps each speaker on a real seat, so none is dropped for its index.
    for (int i = 0; i < 30; ++i) Spoken(i % 4, Host() + "/speech/" + std::to_string(i) + ".amr", 1);
    ASSERT_EQ(speech->Queue().size(), SpeechController::MAX_QUEUED);
    EXPECT_THAT(JsonUtil::GetString(speech->Queue().front(), "url").value_or(""), ::testing::EndsWith("/10.amr"));
    // Without a service the queued messages are not even downloaded.
    EXPECT_EQ(hits, 0);
}

}  // namespace
}  // namespace dova
