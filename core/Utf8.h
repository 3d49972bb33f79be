#pragma once

#include <cstddef>
#include <string_view>

namespace dova {

/// Character counting on UTF-8 text. A byte that does not start a well-formed sequence counts as
/// one character of its own, so every text has a defined length and no cut splits a sequence.
class Utf8 {
public:
    /// The number of characters (code points).
    static std::size_t Length(std::string_view text) noexcept;
    /// The first `count` characters (the whole text when it is shorter).
    static std::string_view Prefix(std::string_view text, std::size_t count) noexcept;

private:
    static std::size_t SequenceLength(std::string_view text, std::size_t at) noexcept;
};

}  // namespace dova
