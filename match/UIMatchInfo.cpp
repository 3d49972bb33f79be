/*
 * Turns a competition record into the labels of its detail sheet and into a choice of entry fees,
 * and shows the full rule text in a second window. SetData builds one dropdown option per fee and
 * stores the fee object under the same index. A change of the dropdown runs Select, which looks
 * that index up through OptionAt and raises OnSelectedTicket. The rule window gets its text
 * through the window data event, subscribed while it is enabled.
 */
#include "match/UIMatchInfo.h"

#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "market/ItemController.h"
#include "match/MatchViewParts.h"
#include "ui/UIWindow.h"

namespace dova {

void UIMatchInfo::Awake() {
    if (Dropdown* dropdown = TicketsDropdown.Get()) {
        auto alive = AliveToken();
        // The lambda holds its own copy of the token and tests it before touching this, since the
        // subscription is not removed here. The index argument goes unused, as Select asks the
        // dropdown itself.
        dropdown->onValueChanged.Subscribe([this, alive](int) {
            if (*alive) Select();
        });
    }
}

void UIMatchInfo::SetData(const JsonObjectPtr& data) {
    const Value record(data);
    const std::string time = match_view::FormatMs(JsonUtil::GetObject(record, "startTime"), "MM/dd HH:mm");
    // If GameName yields nothing for the type, the label is not written at all, so the start time
    // stays out too.
    if (auto name = match_view::GameName(JsonUtil::GetString(record, "gameType").value_or("")))
        match_view::SetText(GameRuleName, *name + "   " + time);
    std::string formats;
    if (JsonArrayPtr list = JsonUtil::GetArray(record, "formatTypes"))
        for (const Value& f : *list) {
            // Entries that are no strings are skipped before the comma is added, so ["A", 5, "B"]
            // gives "A,B" with no gap.
            if (!f.IsString()) continue;
            if (!formats.empty()) formats += ",";
            formats += f.AsString();
        }
    match_view::SetText(MatchRule, formats);
    match_view::SetText(JoinedCount, "<color=#ef802e>" + std::to_string(JsonUtil::GetLong(record, "playerCount")) + "</color>人");
    Dropdown* dropdown = TicketsDropdown.Get();
    JsonArrayPtr costs = match_view::OrderedCosts(record);
    auto showSingle = [this](bool shown) {
        if (Text* t = TicketsCount.Get()) t->GetNode().SetActive(shown);
        if (UIImage* i = TicketsIcon.Get()) i->GetNode().SetActive(shown);
    };
    // A null list means entry is free: there is nothing to choose, and the fee code below is not
    // reached.
    if (!costs) {
        if (dropdown) dropdown->GetNode().SetActive(false);
        showSingle(false);
        match_view::SetText(TicketsCount, "免费报名");
        return;
    }
    const std::string chosenKey = JsonUtil::GetString(record, "defaultCost.key").value_or("");
    // A missing key falls back to the same text on both sides. Without this test, a fee lacking a
    // key would match a record that has no default.
    const bool hasDefault = JsonUtil::GetJsonObject(record, "defaultCost") != nullptr;
    // The first fee stays chosen when there is no default or its key is not among the fees.
    int selected = 0;
    std::vector<DropdownOption> options;
    for (std::size_t i = 0; i < costs->Count(); ++i) {
        const Value& cost = costs->At(i);
        const std::string key = JsonUtil::GetString(cost, "key").value_or("");
        const std::int64_t amount = JsonUtil::GetLong(cost, "amount");
        std::string label = DataUtil::FormatNumber(amount);
        // Holding exactly the amount is enough: with 100 owned, a fee of 100 stays plain and one
        // of 101 turns red.
        if (ItemController::GetItemAmount(key) < static_cast<double>(amount)) label = "<color=#ff0000>" + label + "</color>";
        const std::string icon = JsonUtil::GetString(Value(ItemController::GetItemConfig(key)), "icon").value_or("");
        options.push_back({label, ItemAtlas + "/m_" + icon});
        if (hasDefault && key == chosenKey) selected = static_cast<int>(i);
        // The key is the option's position in the dropdown, which is how OptionAt finds the fee
        // again. Both must be filled in the same order.
        _keyMap[static_cast<int>(i)] = cost.AsObject();
    }
    if (options.size() > 1) {
        if (dropdown) {
            dropdown->GetNode().SetActive(true);
            // AddOptions appends, so the options of an earlier record have to go first.
            dropdown->ClearOptions();
            dropdown->AddOptions(options);
            // Sets the default without firing onValueChanged, so filling the sheet does not count
            // as the player picking a fee.
            dropdown->SetValueWithoutNotify(selected);
            dropdown->RefreshShownValue();
        }
        showSingle(false);
    } else {
        if (dropdown) dropdown->GetNode().SetActive(false);
        showSingle(true);
        match_view::SetText(TicketsCount, options[0].text);
        // Takes the atlas name and the slash off the path built in the loop: "ItemAtlas/m_x" loses
        // 9 + 1 characters and leaves "m_x". Change the separator in both places or in neither.
        const std::string icon = options[0].image.substr(ItemAtlas.size() + 1);
        match_view::SetSprite(TicketsIcon, ItemAtlas, icon, false);
    }
}

JsonObjectPtr UIMatchInfo::OptionAt(int index) const {
    auto it = _keyMap.find(index);
    return it == _keyMap.end() ? nullptr : it->second;
}

// Raises nothing when the dropdown's index has no stored fee, so listeners do not get null from
// here.
void UIMatchInfo::Select() {
    Dropdown* dropdown = TicketsDropdown.Get();
    if (!dropdown) return;
    if (JsonObjectPtr option = OptionAt(dropdown->Value())) OnSelectedTicket.Raise(option);
}

void UIMatchInfo::SetRule(const std::string& content) {
    // Without a line break find returns npos, and substr then keeps the whole text.
    match_view::SetText(PlayerMaxCount, content.substr(0, content.find('\n')));
}

void UIMatchInfo::VisitFields(FieldVisitor& v) {
    v.Field("TicketsDropdown", TicketsDropdown);
    v.Field("TicketsCount", TicketsCount);
    v.Field("TicketsIcon", TicketsIcon);
    v.Field("GameRuleName", GameRuleName);
    v.Field("MatchRule", MatchRule);
    v.Field("PlayerMaxCount", PlayerMaxCount);
    v.Field("JoinedCount", JoinedCount);
    v.Field("Atlas", Atlas);
    v.Field("ItemAtlas", ItemAtlas);
}

void UIMatchRuleWIndow::Awake() {
    match_view::OnClick(CloseButton, AliveToken(), [this] {
        if (UIWindow* window = match_view::WindowOf(*this)) window->HideWindow();
    });
}

void UIMatchRuleWIndow::OnEnable() {
    if (UIWindow* window = match_view::WindowOf(*this))
        dataId_ = window->OnSetWindowData.Subscribe([this](const Value& v) { SetData(v); });
}

void UIMatchRuleWIndow::OnDisable() {
    if (UIWindow* window = match_view::WindowOf(*this)) window->OnSetWindowData.Unsubscribe(dataId_);
    // Cleared so that the id of a removed subscription is not used again.
    dataId_ = 0;
}

void UIMatchRuleWIndow::SetData(const Value& obj) {
    // Data of another kind clears the text, so the rules of an earlier competition do not stay on
    // show.
    match_view::SetText(RuleText, obj.IsString() ? obj.AsString() : std::string());
}

void UIMatchRuleWIndow::VisitFields(FieldVisitor& v) {
    v.Field("RuleText", RuleText);
    v.Field("CloseButton", CloseButton);
}

}  // namespace dova
