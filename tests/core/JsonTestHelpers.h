#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "json/JsonLite.h"
#include "json/JsonValue.h"

namespace dova::test {

/// A JSON object from compact test text.
inline JsonObjectPtr Obj(std::string_view text) {
    return JsonLite::DeserializeObject(text).AsObject();
}
/// A JSON array from compact test text.
inline JsonArrayPtr Arr(std::string_view text) {
    return JsonLite::DeserializeObject(text).AsArray();
}
/// Compact JSON text of a value.
inline std::string Text(const Value& value) {
    return JsonLite::SerializeObject(value);
}

/// Runs `action` and expects an error of type E carrying exactly `message`.
template <class E, class F>
void ExpectError(F&& action, std::string_view message) {
    try {
        action();
        ADD_FAILURE() << "expected an error: " << message;
    } catch (const E& e) {
        EXPECT_EQ(std::string_view(e.what()), message);
    }
}

}  // namespace dova::test
