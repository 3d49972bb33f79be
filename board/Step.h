#pragma once

#include <cstdint>
#include <string>

#include "json/JsonValue.h"

namespace dova {

/// Where a step came from.
enum class StepType : std::int32_t {
    Updated = 0,  ///< a table message ("onGameRoomUpdated" or a replay)
    Acted = 1,    ///< an acted message ("onGameRoomAction")
};

/// One received table or acted message with the numbers the pipeline orders it by.
struct Step {
    StepType Type = StepType::Updated;
    JsonObjectPtr Message;
    std::string Id;
    /// The message carries the whole table.
    bool Initial = false;
    /// The viewing player's "current" push count; -1 when the message has none.
    std::int32_t PushCount = -1;
    /// The viewing player's "last" push count; 0 when absent.
    std::int32_t PreviousPushCount = 0;
};

}  // namespace dova
