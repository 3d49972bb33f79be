#pragma once

#include <cstdint>
#include <vector>

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"
#include "social/RequestGuard.h"

namespace dova {

class Text;
class UIGrid;
class UIWeeklyCardItem;

/// The weekly card ("WeeklyCardWindow"): seven day cells, the buy offer, the claim of the day
/// with its count-up of the total, the purchase periods and the rules. A claim is guarded until
/// its reply or the request time-out; the reply's commands run once, after the claimed day's
/// effect, or at once when the window closes before that. Fewer days than cells hide the rest.
class UIWeeklyCardWindow : public Component {
public:
    struct Cell {
        ComponentRef<UIWeeklyCardItem> item;
        void VisitFields(FieldVisitor& v) { v.Field("item", item); }
    };
    std::vector<Cell> Items;
    NodeHandle RecordsContainer;
    ComponentRef<UIGrid> Records;
    NodeHandle BuyButton;
    NodeHandle BuyInfoText;
    NodeHandle GetInfoText;
    NodeHandle CompleteText;
    NodeHandle RuleInfo;
    ComponentRef<Text> WeeklyCardTip;
    ComponentRef<Text> BuyButtonText2;
    ComponentRef<Text> TotalGetText;
    NodeHandle RecordsButton;
    NodeHandle RuleButton;
    NodeHandle CloseButton;

    static constexpr const char* kClaimRoute = "lobby.item.getWeeklyCardReward";

    void SetWindowData(const Value& data);
    void OnClickGetItem();
    void OnClickBuyWeeklyCard();
    void OnClickWeeklyCardRecords();
    void OnClickWeeklyCardRule();
    /// The claim reply: the day and the total change, then the commands run.
    void GotReward(const JsonObjectPtr& reply);
    [[nodiscard]] const JsonObjectPtr& Data() const noexcept { return _data; }
    [[nodiscard]] bool Claiming() const noexcept { return _claim.Busy(); }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetDaysView();
    [[nodiscard]] JsonArrayPtr Days() const;
    void ShowTotal(std::int64_t value, bool rounded);
    void TweenValue(float startValue, float endValue, float duration);
    void FinishClaim();

    JsonObjectPtr _data;
    bool _recordSate = false;
    bool _ruleSate = false;
    RequestGuard _claim;
    /// The reply whose commands still have to run.
    JsonObjectPtr _pendingReply;
    std::int32_t _countTimer = 0;
    Event<const Value&>::Id dataId_ = 0;
};

}  // namespace dova
