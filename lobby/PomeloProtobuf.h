#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "json/JsonValue.h"

namespace dova {

/// A message that does not decode under its schema; the text says what and at which byte.
class PomeloProtobufError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Decodes binary messages in the Pomelo project's protobuf form, driven by the schema the server
/// hands out in its JSON form: per message name, each field name maps to {"option", "type",
/// "tag"}, "__tags" maps tag numbers to field names and nested message schemas stand under
/// "__messages" (a type is looked up there, then as the top-level "message {type}").
///
/// The form differs from standard protobuf in two ways that are kept: "int32" is zigzag encoded
/// like "sInt32", and a repeated number field is one tag, a count of values and the values.
/// Every tag, wire type, length and count is checked against the bytes left, the nesting depth,
/// the input size and the number of values are limited, and text must be UTF-8; any violation
/// throws `PomeloProtobufError` and nothing partial is returned. Pure: no state between calls.
class PomeloProtobufDecoder {
public:
    static constexpr std::size_t MAX_BYTES = 8u << 20;
    static constexpr int MAX_DEPTH = 24;
    /// Decoded values (fields, repeated items) in one message tree.
    static constexpr std::size_t MAX_VALUES = 1u << 20;

    /// The schema document (the parsed JSON form); null throws std::invalid_argument.
    explicit PomeloProtobufDecoder(JsonObjectPtr schema);

    /// Decodes `bytes` as the top-level message `name`.
    [[nodiscard]] JsonObjectPtr Decode(std::string_view name,
                                       std::span<const std::uint8_t> bytes) const;

private:
    JsonObjectPtr _schema;
};

}  // namespace dova
