#pragma once

#include <string>
#include <utility>
#include <vector>

#include "json/JsonValue.h"

namespace dova {

/// A program record that can list its public named values, so that `JsonUtil::ToJsonObject`
/// turns it into a JSON object with one member per value, in declaration order. Records built
/// on the spot for request messages and store contexts derive from it.
class PropertyRecord : public Record {
public:
    using Property = std::pair<std::string, Value>;

    /// The record's public named values, in the order the type declares them.
    virtual std::vector<Property> Properties() const = 0;

    /// True for small value-like records (a vector) that travel unchanged instead of being
    /// turned into objects, and that a null never converts into.
    virtual bool IsPlainValue() const { return false; }

    /// The JSON object of the properties (what the JSON writer writes for the record).
    Value ToJson() const override;
};

}  // namespace dova
