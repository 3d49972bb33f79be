#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Bytes.h"
#include "json/JsonValue.h"

namespace dova {

/// The stand-in's writer of the Pomelo project's protobuf form (what npm pomelo-protobuf
/// writes): a schema in its JSON form ({"option", "type", "tag"} per field, "__tags",
/// "__messages") and messages encoded by it, members in the message's order, members the schema
/// lacks left out, empty repeated members written as nothing. Pure functions.
class DevProtobuf {
public:
    /// A schema for the top-level message `name` whose repeated member `member` holds the given
    /// objects: every member of theirs with one kind of value becomes a field (integers and
    /// bools "sInt32"/"uInt32", other numbers "double", texts "string", objects nested messages,
    /// arrays of one such kind repeated fields); members mixing kinds, nulls only, empty arrays
    /// only or arrays of arrays are left out.
    static JsonObjectPtr InferSchema(const std::string& name, const std::string& member,
                                     const std::vector<JsonObjectPtr>& items);
    /// Encodes `message` as the schema's message `name`; throws std::invalid_argument for a
    /// name without schema or a value that does not fit its field.
    static Bytes Encode(const JsonObjectPtr& schema, const std::string& name,
                        const JsonObjectPtr& message);
};

}  // namespace dova
