#pragma once

#include <string>

#include "core/DateTime.h"
#include "engine/runtime/Task.h"
#include "json/JsonValue.h"
#include "ui/UIGridItem.h"

namespace dova {

class HorizontalLayoutGroup;
class Text;
class UIImage;

/// A bag grid cell: one batch of the bag (a copy made by `ItemController::GetBagItems`) with
/// its icon, shortened name, batch amount, corner label and, for a batch expiring within seven
/// days, a countdown. A batch whose time is up asks for a refresh ("item_refresh") ten seconds
/// later, once per bag session: the grid's extra data "refreshed" remembers the batches that
/// already asked. A press opens "ItemDetailWindow" with the batch.
class BagCell : public UIGridItem {
public:
    ComponentRef<Text> Name;
    ComponentRef<Text> Amount;
    ComponentRef<UIImage> Icon;
    std::string IconPrefix;
    std::string AmountFormat;
    std::string ItemAtlas = "ItemAtlas";
    NodeHandle ExpireMark;
    NodeHandle Corner;
    ComponentRef<HorizontalLayoutGroup> Layout;
    ComponentRef<Text> expireCD;
    JsonObjectPtr curConfig;

    void UpdateData() override;
    void OnClick();
    /// The countdown shown in `text` until the expiry.
    Task RefreshExpriteTime(DateTime expiry, Text* text);

    /// The key under which the grid's extra data remembers a batch that asked for a refresh.
    [[nodiscard]] static std::string RefreshKey(const Value& batch);

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;

private:
    void Relayout();
    void RequestRefreshOnce();
};

}  // namespace dova
