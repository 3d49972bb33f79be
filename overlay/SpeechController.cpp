/*
 * Runs voice messages as a small state machine driven by store events, service callbacks and
 * timers. A recording goes from the start event through the recorder and its upload to
 * "board.speak". A received message is queued, checked against the voice host, fetched if not yet
 * on disk and played; a timer then ends it and starts the next. PlaySequentially is the gate for
 * the queue: the steps that free the player call it again, and it returns without effect while
 * something else is going on.
 */
#include "overlay/SpeechController.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

#include "account/UserController.h"
#include "core/DataUtil.h"
#include "core/DateTime.h"
#include "core/FileUtil.h"
#include "core/JsonUtil.h"
#include "core/Loom.h"
#include "core/Md5.h"
#include "core/Operation.h"
#include "core/Store.h"
#include "engine/platform/Paths.h"
#include "engine/runtime/Log.h"
#include "json/JsonLite.h"

namespace dova {

namespace {

// The table has four seats, 0 to 3.
bool InSeats(int index) { return index >= 0 && index < 4; }

/// "scheme://authority/" of an http(s) address in lower case; empty for anything else.
std::string Origin(const std::string& url) {
    std::string lower = url;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::size_t start = 0;
    if (lower.rfind("http://", 0) == 0)
        start = 7;
    else if (lower.rfind("https://", 0) == 0)
        start = 8;
    else
        return {};
    // The search starts behind the scheme, so its own slashes do not count; with no delimiter the
    // authority runs to the end of the text.
    const std::size_t end = lower.find_first_of("/?#", start);
    const std::string authority = lower.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // User information before the host ("user@host") is turned down, so that callers compare host
    // and port alone.
    if (authority.empty() || authority.find('@') != std::string::npos) return {};
    return lower.substr(0, start) + authority + "/";
}

// Keeps a duration within 0 to 10 seconds: -3 becomes 0 and 60 becomes 10. Received durations set
// the play timer, so a message that claims 60 seconds holds the player for 12 (10 plus the
// timeout), not 62.
double Clamped(double seconds) { return std::clamp(seconds, 0.0, SpeechController::MAX_RECORD_DURATION); }

}  // namespace

SpeechController::SpeechController() : SpeechController(nullptr) {}

SpeechController::SpeechController(std::unique_ptr<SpeechService> service) : service_(std::move(service)) {
    Register();
}

SpeechController::~SpeechController() {
    *alive_ = false;
    // The observers capture "this" and must be gone before the members are. The play timer and the
    // service callbacks are not cancelled here; they hold a weak token, find it expired and
    // return.
    Store::Root().Unregister(this);
    Loom& loom = Loom::Instance();
    loom.CancelInvoke(_durationChangingEventId);
    loom.CancelInvoke(_downloadPollId);
    loom.CancelInvoke(_recordLimitId);
}

void SpeechController::Register() {
    Store& root = Store::Root();
    root.Register(this, START_SPEECH, [this](Store*, ObserverCallbackEventArgs&) { StartRecord(); });
    root.Register(this, STOP_SPEECH, [this](Store*, ObserverCallbackEventArgs& e) {
        // A stop event without "cancel" counts as false, so the recording is uploaded.
        StopRecord(JsonUtil::ConvertTo<bool>(JsonUtil::GetObject(e.Context, "cancel"), false));
    });
    root.Register(this, "user.logined", [this](Store*, ObserverCallbackEventArgs& e) {
        auto operation = e.Context.AsRecord<Operation>();
        // Other outcomes of the login operation are ignored; the voice login follows a successful
        // one only.
        if (operation && operation->State() == OperationState::Successful) LoginSpeech();
    });
    root.Register(this, "user.logouted", [this](Store*, ObserverCallbackEventArgs&) { LogoutSpeech(); });
    root.Register(this, "board.spoken", [this](Store*, ObserverCallbackEventArgs& e) { OnSpoken(e.Context); });
}

bool SpeechController::Recording() const { return Store::Root().GetBool("speech.recording", false); }
double SpeechController::Duration() const { return Store::Root().Get<double>("speech.duration", 0.0); }
double SpeechController::Volume() const { return Store::Root().Get<double>("speech.volume", 0.0); }

std::string SpeechController::UserInfo() {
    auto info = JsonObject::Create();
    info->Set("nickname", UserController::Nickname().value_or(""));
    info->Set("uid", std::to_string(UserController::Id()));
    return JsonLite::SerializeObject(Value(info));
}

void SpeechController::LoginSpeech() {
    if (!SdkEnable() || _logining) return;
    // Set before the event below, so an observer that asks for a login again does not start a
    // second one.
    _logining = true;
    auto operation = std::make_shared<Operation>();
    operation->SetState(OperationState::Processing);
    Store::Root().Do(INITED, Value(operation));
    // An earlier session is closed before the new login; without one this does nothing.
    LogoutSpeech();
    std::weak_ptr<bool> alive = alive_;
    service_->Login(UserInfo(), {"0x001", "0x002"}, [this, alive, operation](bool ok) {
        // The answer may come after the controller is gone, so the token is checked before any
        // member is touched.
        if (alive.expired()) return;
        operation->SetState(ok ? OperationState::Successful : OperationState::Erred);
        OnLoggedIn(ok);
    });
}

void SpeechController::OnLoggedIn(bool ok) {
    _logining = false;
    _logined = ok;
    // A failed login leaves the queue as it is. The next message to arrive calls PlaySequentially,
    // which tries the login again.
    if (!ok) return;
    if (_prerecording)
        BeginRecording();
    else
        PlaySequentially();
}

void SpeechController::LogoutSpeech() {
    if (!SdkEnable() || !_logined) return;
    _logined = false;
    service_->Logout();
}

void SpeechController::StartRecord() {
    if (!SdkEnable()) {
        Log::Warning("Speech is disable.");
        return;
    }
    if (Recording() || _prerecording) return;
    if (!_logined) {
        LoginSpeech();
        return;
    }
    _prerecording = true;
    BeginRecording();
}

void SpeechController::BeginRecording() {
    _prerecording = false;
    recordFile_ = NewRecordFileName();
    const std::string path = GetRecordPath(recordFile_);
    DataUtil::ValidateDirectory(path);
    // The recording state is published after the recorder has started, so on failure StopRecord
    // finds nothing to stop and playback is not held back.
    if (!service_->StartRecord(path)) {
        Log::Warning("Speech: the recorder did not start");
        return;
    }
    Store::Root().Set("speech.duration", 0.0);
    Store::Root().Set("speech.recording", true);
    Loom& loom = Loom::Instance();
    std::weak_ptr<bool> alive = alive_;
    // The duration is counted in ticks, not measured: each adds one second, so after three ticks
    // it reads 3.0, and it stops at 10.
    _durationChangingEventId = loom.InvokeRepeatedly(
        [this, alive](float) {
            if (alive.expired()) return;
            Store::Root().Set("speech.duration", Clamped(Duration() + DURATION_CHANGING_INTERVAL));
        },
        static_cast<float>(DURATION_CHANGING_INTERVAL), static_cast<float>(DURATION_CHANGING_INTERVAL));
    // Ends a recording that reaches the limit as if the user had stopped it, so it is still
    // uploaded and sent.
    _recordLimitId = loom.InvokeOnMainThread(
        [this, alive] {
            if (!alive.expired() && Recording()) StopRecord(false);
        },
        static_cast<float>(MAX_RECORD_DURATION));
}

void SpeechController::StopRecord(bool cancel) {
    if (!SdkEnable() || !Recording()) return;
    // Cleared before the call at the end of this method, since PlaySequentially returns while a
    // recording runs.
    Store::Root().Set("speech.recording", false);
    Loom& loom = Loom::Instance();
    loom.CancelInvoke(_durationChangingEventId);
    loom.CancelInvoke(_recordLimitId);
    _durationChangingEventId = _recordLimitId = 0;
    // Name and duration are copied for the callback: a new recording may begin before the upload
    // ends and would replace both.
    const std::string fileName = recordFile_;
    const double duration = Clamped(Duration());
    std::weak_ptr<bool> alive = alive_;
    service_->StopRecord(cancel, [this, alive, fileName, duration](const std::string& url) {
        if (alive.expired()) return;
        if (url.empty()) {
            Log::Warning("Speech: the upload failed");
            return;
        }
        SendSpeech(url, fileName, duration);
    });
    // Messages received during the recording were held in the queue; this lets them play without
    // waiting for the upload.
    PlaySequentially();
}

void SpeechController::OnRecordVolumeChanged(const Value&) {}

void SpeechController::SendSpeech(const std::string& url, const std::string& fileName, double duration) {
    auto args = JsonObject::Create();
    args->Set("url", url);
    args->Set("fileName", fileName);
    args->Set("duration", Clamped(duration));
    Store::Root().Do("board.speak", Value(args));
}

void SpeechController::OnSpoken(const Value& message) {
    const int index = JsonUtil::GetInt(message, "index", -1);
    // Unseated speakers arrive as -1: there is no seat to mark.
    if (!InSeats(index)) {
        Log::Warning("Speech: a message of no seat dropped");
        return;
    }
    _speeches.push_back(message);
    // Without a service nothing takes messages out, so the queue is cut here: the 21st message
    // pushes out the first.
    if (!SdkEnable())
        while (_speeches.size() > MAX_QUEUED) _speeches.pop_front();
    PlaySequentially();
}

// Starts at most one message per call, and none while a download, playback or recording is active.
// It is called after each change that may free the player, so extra calls do no harm.
void SpeechController::PlaySequentially() {
    if (!SdkEnable() || _speeches.empty() || _downloading || _playing || Recording()) return;
    // The message stays queued during the login; OnLoggedIn calls back here once it succeeds.
    if (!_logined) {
        LoginSpeech();
        return;
    }
    // Loops only past refused addresses; the first allowed message is played or fetched and ends
    // the call.
    while (!_speeches.empty()) {
        Value message = _speeches.front();
        _speeches.pop_front();
        const std::string url = JsonUtil::GetString(message, "url").value_or("");
        if (!AllowedUrl(url)) {
            Log::Warning("Speech: a message from an address outside the voice host dropped");
            continue;
        }
        const int index = JsonUtil::GetInt(message, "index", -1);
        const double duration = Clamped(JsonUtil::ConvertTo<double>(JsonUtil::GetObject(message, "duration"), 0.0));
        const std::string path = GetRecordPath(LocalFileName(url));
        std::error_code ec;
        // The file name is a digest of the address, so a message whose address was fetched before
        // plays from disk.
        if (std::filesystem::exists(path, ec)) {
            Play(index, path, duration);
        } else {
            Download(message);
        }
        return;
    }
}

void SpeechController::Download(const Value& message) {
    // Blocks PlaySequentially until PollDownload clears it, so there is one request and one
    // pending message at a time.
    _downloading = true;
    downloadMessage_ = message;
    download_ = WwwRequest::Get(JsonUtil::GetString(message, "url").value_or(""), MAX_FILE_BYTES);
    std::weak_ptr<bool> alive = alive_;
    _downloadPollId = Loom::Instance().InvokeRepeatedly(
        [this, alive](float) {
            if (!alive.expired()) PollDownload();
        },
        0.05f);
}

void SpeechController::PollDownload() {
    if (!download_ || !download_->IsDone()) return;
    Loom::Instance().CancelInvoke(_downloadPollId);
    _downloadPollId = 0;
    // The request and message are moved to locals and the members reset first, because
    // PlaySequentially below may start the next download, which fills the same members.
    WwwRequestPtr request = std::move(download_);
    Value message = downloadMessage_;
    downloadMessage_ = Value();
    _downloading = false;
    if (!request->Error().empty()) {
        Log::Warning("Speech: a voice file could not be fetched: " + request->Error());
        // The failed message has already left the queue, so it is dropped and the next one gets
        // its turn.
        PlaySequentially();
        return;
    }
    const std::string path = GetRecordPath(LocalFileName(request->Url()));
    // Creating the folder or writing the file may throw; catching it here drops this one message
    // and keeps the queue moving.
    try {
        DataUtil::ValidateDirectory(path);
        CommonUitl::FileUtil::WriteString(path, request->Text());
    } catch (const std::exception& e) {
        Log::Warning(std::string("Speech: a voice file could not be stored: ") + e.what());
        PlaySequentially();
        return;
    }
    const int index = JsonUtil::GetInt(message, "index", -1);
    const double duration = Clamped(JsonUtil::ConvertTo<double>(JsonUtil::GetObject(message, "duration"), 0.0));
    Play(index, path, duration);
}

void SpeechController::Play(int index, const std::string& path, double duration) {
    if (!SdkEnable() || _playing) return;
    SetPlaying(true, index, duration);
    service_->Play(path);
    // Each playback gets its own number, so a timer left over from an earlier message cannot end a
    // later one.
    const std::uint64_t serial = ++playSerial_;
    std::weak_ptr<bool> alive = alive_;
    // The end of a message is timed, not reported by the service: a duration of 4 ends after 6
    // seconds, and a missing one, read as 0, after 2. The timer then clears the seat's mark and
    // moves on to the next message.
    Loom::Instance().InvokeOnMainThread(
        [this, alive, serial, index, duration] {
            if (alive.expired() || serial != playSerial_ || !_playing) return;
            Stop();
            SetPlaying(false, index, duration);
            PlaySequentially();
        },
        static_cast<float>(duration + PLAY_TIMEOUT));
}

void SpeechController::SetPlaying(bool playing, int index, double duration) {
    // Set even for an index outside the seats, as the queue depends on it; only the seat's mark is
    // skipped then. Index 2 writes to "board.players[2]".
    _playing = playing;
    if (!InSeats(index)) return;
    auto seat = JsonObject::Create();
    seat->Set("speaking", playing);
    seat->Set("speakingDuration", duration);
    Store::Root().Set(seat, "board.players[" + std::to_string(index) + "]");
}

void SpeechController::Stop() {
    _playing = false;
    if (service_) service_->Stop();
}

std::string SpeechController::NewRecordFileName() {
    return std::to_string(UserController::Id()) + "_" +
           std::to_string(DataUtil::ToTimestamp(DateTime::Now(), true)) + ".amr";
}

std::string SpeechController::DirectoryPath() { return (Paths::CacheDirectory() / "Speeches").string(); }

std::string SpeechController::GetRecordPath(const std::string& fileName) { return DirectoryPath() + "/" + fileName; }

std::string SpeechController::LocalFileName(const std::string& url) { return Md5::Hex(url) + ".amr"; }

bool SpeechController::AllowedUrl(const std::string& url) {
    const std::string origin = Origin(url);
    if (origin.empty()) return false;
    const std::string host = Origin(Store::Root().GetString(HOST_PATH).value_or(""));
    // Scheme, host and port must all match, in any letter case; the path is free. A missing or
    // malformed host setting gives an empty origin and refuses every address.
    return !host.empty() && origin == host;
}

}  // namespace dova
