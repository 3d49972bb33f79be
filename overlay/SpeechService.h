#pragma once

#include <functional>
#include <string>
#include <vector>

namespace dova {

/// The voice service of a phone: what the table's voice messages need of it. Its protocol, file
/// store and codec are its own; every call comes on the main thread and every callback must
/// too. None exists on desktops.
class SpeechService {
public:
    virtual ~SpeechService() = default;
    /// Logs in with the user information (JSON text) on the channels; `done(true)` on success.
    virtual void Login(const std::string& userInfo, const std::vector<std::string>& channels,
                       std::function<void(bool)> done) = 0;
    virtual void Logout() = 0;
    /// Starts recording into `path`; false when the recorder cannot start.
    virtual bool StartRecord(const std::string& path) = 0;
    /// Ends the recording. Unless cancelled, the file is uploaded and `uploaded` receives its
    /// address (empty when the upload failed); a cancelled recording is discarded.
    virtual void StopRecord(bool cancel, std::function<void(const std::string& url)> uploaded) = 0;
    /// Plays the file at `path`; `Stop` ends it.
    virtual void Play(const std::string& path) = 0;
    virtual void Stop() = 0;
};

}  // namespace dova
