/*
 * Fills a delivery form from the player's last details without overwriting typing.
 */
#include "market/DeliveryForm.h"

#include "core/JsonUtil.h"
#include "engine/ui/InputField.h"
#include "market/ItemWidgets.h"

namespace dova {

void DeliveryForm::Watch(const std::shared_ptr<const bool>& alive) {
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (InputField* field = fields_[i]->Get())
            field->onValueChanged.Subscribe([this, alive, i](const std::string&) {
                // Stays set even if the player clears the field again, so Prefill leaves it empty.
                if (*alive && !prefilling_) touched_[i] = true;
            });
}

void DeliveryForm::Prefill(const JsonObjectPtr& reply) {
    if (!JsonUtil::Ok(reply)) return;
    const Value r(reply);
    // Same order as `fields_`: the index pairs them.
    const char* keys[3] = {"name", "phone", "applyDesc"};
    // Keeps change events raised by SetTyped from counting as typing.
    prefilling_ = true;
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (!touched_[i] && ItemWidgets::Typed(*fields_[i]).empty())
            ItemWidgets::SetTyped(*fields_[i], JsonUtil::GetString(r, keys[i]).value_or(""));
    prefilling_ = false;
}

}  // namespace dova
