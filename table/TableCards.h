#pragma once

#include "json/JsonValue.h"
#include "rules/Card.h"

namespace dova {

/// Tiles from the server's numbers for the table view: an id that names no face becomes a back
/// tile and is logged, so a bad message never throws out of a view.
class TableCards {
public:
    /// The tile of `id`; a back tile (logged) when the id names no face.
    static CardPtr FromId(int id);
    /// The tile of a JSON number; a back tile (logged) for anything else.
    static CardPtr FromValue(const Value& value);
    /// Every entry of an array (null gives an empty list).
    static CardList FromArray(const JsonArrayPtr& ids);
};

}  // namespace dova
