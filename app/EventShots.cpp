/*
 * Queues the keys of chosen store events as they are raised, then saves one PNG for each queued
 * key once a frame has been drawn. The constructor registers one observer per key on the root
 * store and the destructor removes them all. Rendered must be called after drawing, because it
 * saves what the renderer holds at that moment.
 */
#include "app/EventShots.h"

#include <algorithm>
#include <cctype>
#include <iostream>

#include "core/Store.h"
#include "engine/sdl/SdlRenderer.h"

namespace dova {

namespace {
// Below the views (the report observer uses -100), so the views have seen the event first.
constexpr int kPriority = -200;
// Events beyond this many between two drawn frames are dropped.
constexpr std::size_t kMaxPending = 64;
}  // namespace

std::optional<std::vector<std::string>> EventShots::ParseKeys(const std::string& list,
                                                              std::string* error) {
    std::vector<std::string> keys;
    std::size_t start = 0;
    // The bound is inclusive so that an empty last key is still seen: "a," yields "a", then "" at
    // start 2, and is refused.
    while (start <= list.size()) {
        std::size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        std::string key = list.substr(start, end - start);
        // The key becomes part of a file name.
        const bool safe = !key.empty() && key.size() <= 80 && key.front() != '.' &&
                          std::all_of(key.begin(), key.end(), [](unsigned char c) {
                              return std::isalnum(c) || c == '.' || c == '_' || c == '-';
                          });
        if (!safe) {
            if (error) *error = "--shot-on needs event names of letters, digits, '.', '_' and '-'";
            return std::nullopt;
        }
        // A repeated key is kept once, so one event gives one picture.
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
        start = end + 1;
    }
    return keys;
}

EventShots::EventShots(std::filesystem::path dir, SdlRenderer& renderer,
                       std::vector<std::string> keys)
    : dir_(std::move(dir)), renderer_(renderer) {
    for (const std::string& key : keys) {
        Store::Root().Register(
            this, key,
            [this](Store*, ObserverCallbackEventArgs& e) {
                if (pending_.size() < kMaxPending) pending_.push_back(e.Key);
            },
            kPriority);
    }
}

EventShots::~EventShots() {
    Store::Root().Unregister(this);
}

void EventShots::Rendered() {
    for (const std::string& key : pending_) {
        // Numbers below ten are padded, giving "01", "12" and "100". A failed save still uses up
        // its number.
        std::string number = std::to_string(++taken_);
        if (number.size() < 2) number.insert(0, "0");
        const std::filesystem::path path = dir_ / ("event-" + number + "-" + key + ".png");
        std::string error;
        if (renderer_.SavePng(path.string(), &error))
            std::cout << "dova: event " << key << ", screenshot " << path.string() << std::endl;
        else
            std::cerr << "dova: screenshot " << path.string() << " failed: " << error << "\n";
    }
    pending_.clear();
}

}  // namespace dova
