#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "json/JsonValue.h"

namespace dova {

class Text;
class UIImage;

/// The item cell: one item entry ({"key", "amount"}: a bag batch, a prize, an attachment) with
/// its icon, name and amount, looked up in the item configuration each time it is filled. A
/// press opens "ItemDetailWindow" with the entry (its configuration added when missing).
class BagItem : public Component {
public:
    ComponentRef<Text> Name;
    ComponentRef<Text> Amount;
    ComponentRef<UIImage> Icon;
    /// Put before the configuration's "icon" to form the sprite name.
    std::string IconPrefix;
    /// "{0}" stands for the formatted amount; empty shows the plain amount.
    std::string AmountFormat;
    /// The atlas of the item sprites.
    std::string ItemAtlas = "ItemAtlas";

    /// Fills the cell from an entry; anything but an object shows an unconfigured item.
    virtual void SetData(const Value& data);
    void OnClick();

    [[nodiscard]] const JsonObjectPtr& Data() const { return curData; }
    [[nodiscard]] const JsonObjectPtr& Config() const { return curConfig; }
    /// The sprite name last shown.
    [[nodiscard]] const std::string& SpriteName() const { return spriteName_; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;

    JsonObjectPtr curData;
    JsonObjectPtr curConfig;

private:
    std::string spriteName_;
};

}  // namespace dova
