#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace dova {

/// One parsed step of a JSON path: a key step ("players") or an index step ("[0]").
/// Only the path parsers of `JsonUtil` fill these; nothing changes a record afterwards.
struct JsonAccessor {
    /// The exact path text this step consumed (with one adjoining '.' where the parser takes
    /// it); its length is what the cutting operations remove.
    std::string Fragment;
    /// True for an index step, false for a key step.
    bool IsArray = false;
    /// The index of an index step; 0 in a key step.
    std::int32_t Index = 0;
    /// The key of a key step; absent in an index step.
    std::optional<std::string> Key;
};

}  // namespace dova
