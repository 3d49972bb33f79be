#pragma once

#include <string>

#include "core/SingletonStore.h"
#include "json/JsonValue.h"

namespace dova {

/// Rankings fetched page by page: "rank.get" {"identity", "key", "game", "date", "nextPage"}
/// sends "lobby.rank.getList" and keeps, under "ranks.{key}", the player's own line ("my"),
/// every entry accepted so far ("players"), "bottom" and the last page ("page"); each accepted
/// page is announced with "rank.got" {"identity", "page", "bottom", "players"}. A reply for a
/// page that no longer follows the stored one is dropped whole. Keys that are not letters,
/// digits, "_" and "-" are refused with a log line, so a key never steers a store path.
/// Main thread only.
class RanksController : public SingletonStore<RanksController> {
public:
    static constexpr const char* GET = "rank.get";
    static constexpr const char* GOT = "rank.got";
    static constexpr std::size_t MAX_KEY_LENGTH = 64;

    /// True for a non-empty key of at most `MAX_KEY_LENGTH` letters, digits, "_" and "-".
    [[nodiscard]] static bool IsValidKey(const std::string& key);

private:
    friend class SingletonStore<RanksController>;
    RanksController();
    void OnGet(const Value& args);
};

}  // namespace dova
