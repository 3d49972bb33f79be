/*
 * Turns ids and JSON values into tiles. Entries that cannot be read become back tiles instead of
 * being dropped, so the list keeps the array's length and order.
 */
#include "table/TableCards.h"

#include <stdexcept>

#include "core/JsonUtil.h"
#include "engine/runtime/Log.h"

namespace dova {

CardPtr TableCards::FromId(int id) {
    try {
        return Card::Create(id);
    } catch (const std::exception& e) {
        Log::Error(std::string("Table tile shown as a back: ") + e.what());
        return Card::CreateBackCard();
    }
}

CardPtr TableCards::FromValue(const Value& value) {
    // Turned away before the conversion, so the text "12" gives a back tile too.
    if (value.IsNull() || value.IsString() || value.IsContainer()) {
        Log::Error("Table tile shown as a back: not a tile id");
        return Card::CreateBackCard();
    }
    return FromId(JsonUtil::ConvertTo<int>(value, 0));
}

CardList TableCards::FromArray(const JsonArrayPtr& ids) {
    CardList out;
    if (!ids) return out;
    out.reserve(ids->Count());
    for (const Value& v : *ids) out.push_back(FromValue(v));
    return out;
}

}  // namespace dova
