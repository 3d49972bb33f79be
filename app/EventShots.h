#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace dova {

class SdlRenderer;

/// Takes a picture whenever one of the named store actions or board events is raised: after
/// the next drawn frame, so the views have answered the event. The pictures are numbered in the
/// order the events came: "event-01-board.dealt.png". It observes with a low priority and never
/// completes an action itself.
class EventShots {
public:
    /// The keys of a comma-separated list ("board.dealt,board.finished"); none, with `error`
    /// set, when a key is empty or holds anything but letters, digits, ".", "_" and "-".
    [[nodiscard]] static std::optional<std::vector<std::string>> ParseKeys(const std::string& list,
                                                                           std::string* error);

    EventShots(std::filesystem::path dir, SdlRenderer& renderer, std::vector<std::string> keys);
    ~EventShots();
    EventShots(const EventShots&) = delete;
    EventShots& operator=(const EventShots&) = delete;

    /// After each drawn frame: writes the pictures of the events raised before it.
    void Rendered();
    int Taken() const { return taken_; }

private:
    std::filesystem::path dir_;
    SdlRenderer& renderer_;
    std::vector<std::string> pending_;
    int taken_ = 0;
};

}  // namespace dova
