#pragma once

#include <array>
#include <memory>

#include "engine/scene/Component.h"
#include "json/JsonValue.h"

namespace dova {

class InputField;

/// The name, phone and address fields of a delivery form. It notes which fields the player has
/// typed in, so the player's last delivery details fill only fields still empty and untouched.
class DeliveryForm {
public:
    DeliveryForm(ComponentRef<InputField>& name, ComponentRef<InputField>& phone,
                 ComponentRef<InputField>& address)
        : fields_{&name, &phone, &address} {}
    DeliveryForm(const DeliveryForm&) = delete;
    DeliveryForm& operator=(const DeliveryForm&) = delete;

    /// Starts noting the player's typing while the owner's `alive` token holds.
    void Watch(const std::shared_ptr<const bool>& alive);
    /// Fills the untouched empty fields from a "lastestAuditInfo" reply; a failed reply fills
    /// nothing and what the player typed stays.
    void Prefill(const JsonObjectPtr& reply);

private:
    std::array<ComponentRef<InputField>*, 3> fields_;
    std::array<bool, 3> touched_{};
    bool prefilling_ = false;
};

}  // namespace dova
