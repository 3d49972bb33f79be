#pragma once

#include <cstdint>
#include <string>

#include "core/DateTime.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"
#include "ui/UIGridItem.h"

namespace dova {

class Text;
class UIGrid;
class UIImage;

/// The world exchange feed ("ExchangeRecordWindow"): asks for the latest exchanges of everyone
/// on its first frame, slides its panel down when the reply is there (any code; only a 200
/// fills the list) and slides it back up and hides on a click, on `CloseWindow`, or 15 seconds
/// after it opened when "ExchangeRecordWindow.AutoClose" was 1 (which it consumes).
class UIExchangeListWindow : public Component {
public:
    static constexpr const char* AUTO_CLOSE_PATH = "ExchangeRecordWindow.AutoClose";
    static constexpr const char* ROUTE = "lobby.item.worldExchangeRecord";

    ComponentRef<UIGrid> Grid;
    NodeHandle MainGo;
    NodeHandle Button;
    JsonArrayPtr GridData;

    void ShowWindow();
    void CloseWindow();
    void OnReply(const JsonObjectPtr& reply);
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Start() override;
    void OnDisable() override;

private:
    std::int32_t autoClose_ = 0;
    bool closing_ = false;
};

/// One exchange of the feed: shortened name, "x{amount}", the item's "m_" icon (hidden without
/// one), "今天"/"昨天"/"M月d日" and the time.
class UIExchangeListItem : public UIGridItem {
public:
    ComponentRef<Text> UserName;
    ComponentRef<UIImage> Icon;
    ComponentRef<Text> ItemName;
    ComponentRef<Text> Num;
    ComponentRef<Text> Date;
    ComponentRef<Text> Time;

    void UpdateData() override;
    /// "今天", "昨天" or "M月d日" for an exchange at `t` seen at `now` (both local).
    [[nodiscard]] static std::string DayText(const DateTime& t, const DateTime& now);
    void VisitFields(FieldVisitor& visitor) override;
};

}  // namespace dova
