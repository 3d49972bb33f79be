#pragma once

#include <string>

#include "json/JsonValue.h"

namespace dova {

/// Makes the record a window expects as its data from the JSON of a gallery sample
/// (`"record": "MessageBox"` with `"data": {...}`). The fields are the record's own, in lower
/// camel case. A window whose data is plain JSON needs no record.
class GalleryRecords {
public:
    /// The record, or null (with `error` saying why) for an unknown type or unusable data.
    [[nodiscard]] static Value Make(const std::string& type, const Value& data, std::string* error);
};

}  // namespace dova
