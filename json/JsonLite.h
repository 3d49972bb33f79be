#pragma once

#include <string>
#include <string_view>

#include "json/JsonValue.h"

namespace dova {

/// The client's JSON text reader and writer.
///
/// Reading: a number without '.', 'e' or 'E' is a 64-bit signed integer, any other a double; a
/// number that does not parse makes the whole text unreadable. White space is space, tab, line
/// feed, carriage return, backspace and form feed. The escapes \" \\ \/ \b \f \n \r \t and \uXXXX
/// are understood (a high surrogate must be followed at once by a low one); any other escape is
/// dropped with its backslash. A repeated member name keeps its last value, and text after the
/// first complete value is ignored. Nesting deeper than `kMaxDepth` is unreadable.
///
/// Writing is compact: no white space, members in the object's order, integers in plain decimal,
/// floats with 7 significant digits, doubles in the shortest form that reads back to the same
/// double (integral doubles without a fraction), exponents as a capital E with a sign and at least
/// two digits; exactly seven characters are escaped in text (" \ and backspace, form feed, line
/// feed, carriage return, tab), every other character is written unchanged. Values that JSON
/// cannot hold (non-finite numbers, records without a JSON form) are written as null.
class JsonLite {
public:
    static constexpr int kMaxDepth = 512;

    /// Parses a JSON text; unreadable text raises std::runtime_error("Invalid JSON string").
    static Value DeserializeObject(std::string_view text);
    /// Parses a JSON text; false (and `result` left null) when the text is unreadable.
    [[nodiscard]] static bool TryDeserializeObject(std::string_view text, Value& result);

    /// The compact JSON text of a value. Throws std::runtime_error when containers nest deeper
    /// than `kMaxDepth` (which is also what a container holding itself does).
    static std::string SerializeObject(const Value& value);
    /// Appends the compact JSON text of a value to `out`.
    static void SerializeTo(const Value& value, std::string& out);
};

}  // namespace dova
