#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "core/SingletonStore.h"
#include "core/WwwRequest.h"
#include "json/JsonValue.h"
#include "overlay/SpeechService.h"

namespace dova {

/// The bookkeeping of voice messages at the table: the recording state ("speech.recording",
/// "speech.duration"), the queue of received messages played one at a time (their files
/// fetched from the configured voice host into names of our own), the speaking mark of the
/// seat ("board.players[i].speaking", "speakingDuration") and the hand-over of a finished
/// recording to the board ("board.speak"). The voice service exists on phones only; without it
/// the actions only warn and at most `MAX_QUEUED` messages wait, the oldest dropped first.
class SpeechController : public SingletonStore<SpeechController> {
public:
    static constexpr double MAX_RECORD_DURATION = 10.0;
    static constexpr double DURATION_CHANGING_INTERVAL = 1.0;
    static constexpr double PLAY_TIMEOUT = 2.0;
    static constexpr std::size_t MAX_QUEUED = 20;
    /// Largest voice file fetched.
    static constexpr std::uint64_t MAX_FILE_BYTES = 512 * 1024;
    static constexpr const char* START_SPEECH = "speech.start";
    static constexpr const char* STOP_SPEECH = "speech.stop";
    static constexpr const char* INITED = "speech.inited";
    /// The environment key of the address voice files are fetched from.
    static constexpr const char* HOST_PATH = "resource.dova.speechHost";

    /// The application's controller: the platform's voice service (none on desktops).
    SpeechController();
    /// A controller over the given service (null: disabled), for tests and platforms.
    explicit SpeechController(std::unique_ptr<SpeechService> service);
    ~SpeechController() override;

    [[nodiscard]] bool SdkEnable() const { return service_ != nullptr; }
    [[nodiscard]] bool Recording() const;
    [[nodiscard]] double Duration() const;
    [[nodiscard]] double Volume() const;
    [[nodiscard]] const std::deque<Value>& Queue() const { return _speeches; }
    [[nodiscard]] bool Downloading() const { return _downloading; }
    [[nodiscard]] bool Playing() const { return _playing; }
    [[nodiscard]] bool LoggedIn() const { return _logined; }

    void LoginSpeech();
    void LogoutSpeech();
    void StartRecord();
    void StopRecord(bool cancel);
    void OnRecordVolumeChanged(const Value& data);
    void SendSpeech(const std::string& url, const std::string& fileName, double duration);
    void PlaySequentially();
    void Play(int index, const std::string& path, double duration);
    void SetPlaying(bool playing, int index, double duration);
    void Stop();

    /// "{uid}_{milliseconds}.amr".
    [[nodiscard]] static std::string NewRecordFileName();
    /// The voice files' folder in the cache ("/Speeches").
    [[nodiscard]] static std::string DirectoryPath();
    [[nodiscard]] static std::string GetRecordPath(const std::string& fileName);
    /// The local name of a received message's file: a digest of its address, never the
    /// sender's name.
    [[nodiscard]] static std::string LocalFileName(const std::string& url);
    /// Whether a received file's address may be fetched: http(s) on the configured voice host.
    [[nodiscard]] static bool AllowedUrl(const std::string& url);
    /// The user information the voice service logs in with (JSON text).
    [[nodiscard]] static std::string UserInfo();

private:
    void Register();
    void OnSpoken(const Value& message);
    void OnLoggedIn(bool ok);
    void BeginRecording();
    void Download(const Value& message);
    void PollDownload();

    std::unique_ptr<SpeechService> service_;
    bool _logined = false;
    bool _logining = false;
    bool _prerecording = false;
    std::int32_t _durationChangingEventId = 0;
    std::int32_t _downloadPollId = 0;
    std::int32_t _recordLimitId = 0;
    std::deque<Value> _speeches;
    bool _downloading = false;
    bool _playing = false;
    std::uint64_t playSerial_ = 0;
    std::string recordFile_;
    WwwRequestPtr download_;
    Value downloadMessage_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace dova
