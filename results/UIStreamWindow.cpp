/*
 * Shows the scoring events of a hand and their sum. UIStreamWindow hands the "details" array to
 * the grid and adds up the scores itself; each UIStreamItem draws one entry from itemData and
 * consults the live player list for its arrows. Disabling the window raises the Store events that
 * bring the result window's parts back.
 */
#include "results/UIStreamWindow.h"

#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "market/ItemWidgets.h"
#include "results/ResultWidgets.h"
#include "ui/UIGrid.h"

namespace dova {

void UIStreamItem::UpdateData() {
    const Value& entry = itemData;
    const std::string type = ResultWidgets::First(entry, "huTypeInfo");
    ItemWidgets::SetText(CardTypeText, type);
    const int gen = JsonUtil::GetInt(entry, "genCount", 0);
    ItemWidgets::SetText(Gen, gen > 0 ? "×" + std::to_string(gen) + "根" : "");
    ResultWidgets::SetActive(LimitIcon, JsonUtil::GetInt(entry, "isFengDing", 0) == 1);
    const auto score = JsonUtil::GetLong(entry, "score", 0);
    // Sign and number are separate texts, so a negative score is negated first: -1500 shows "-"
    // beside the formatted 1500. Zero takes the other branch and gets a plus.
    if (score < 0) {
        ItemWidgets::SetText(Sign, "-");
        ItemWidgets::SetText(Score, DataUtil::FormatNumber(-score));
    } else {
        ItemWidgets::SetText(Sign, "<color=#ffff00>+</color>");
        ItemWidgets::SetText(Score, "<color=#ffff00>" + DataUtil::FormatNumber(score) + "</color>");
    }
    // Cleared before the list is checked, so arrows from an earlier entry do not stay when the row
    // gets new data or "uidWith" is missing.
    for (auto& arrow : ArrowIcons) ResultWidgets::SetActive(arrow, false);
    auto with = JsonUtil::GetArray(entry, "uidWith");
    if (!with) {
        Log::Error("uidWith == null  " + type);
        return;
    }
    auto players = Store::Root().GetArray("board.players");
    for (const Value& uid : *with) {
        if (!players) break;
        for (std::size_t seat = 0; seat < players->Count(); ++seat) {
            // A uid that is not a number becomes -1, which does not match the 0 read for a player
            // without a uid.
            if (JsonUtil::GetLong(players->At(seat), "uid", 0) != (uid.IsNumber() ? static_cast<std::int64_t>(uid.NumberAsDouble()) : -1)) continue;
            // Seat 0 gets no arrow; seats 1, 2 and 3 light arrows 0, 1 and 2.
            const int relation = static_cast<int>(seat % 4);
            if (relation > 0) ResultWidgets::SetActive(ArrowIcons[relation - 1], true);
            break;
        }
    }
}

void UIStreamItem::VisitFields(FieldVisitor& v) {
    v.Field("CardTypeText", CardTypeText);
    v.Field("Gen", Gen);
    v.Field("LimitIcon", LimitIcon);
    v.Field("Sign", Sign);
    v.Field("Score", Score);
    for (int i = 0; i < 3; ++i) v.Field("ArrowIcons" + std::to_string(i), ArrowIcons[i]);
}

void UIStreamWindow::Awake() {
    ItemWidgets::OnClick(*this, CloseButton, [this] { ItemWidgets::HideWindow(*this); });
}

void UIStreamWindow::OnEnable() {
    enabledOnce_ = true;
    dataId_ = ItemWidgets::SubscribeData(*this, [this](const Value& v) { SetWindowData(v); });
}

void UIStreamWindow::OnDisable() {
    ItemWidgets::UnsubscribeData(*this, dataId_);
    dataId_ = 0;
    // The result window waits for this to show its information board again.
    if (!enabledOnce_) return;
    Store::Root().Do("showResultInfo");
    Store::Root().Do("showNextButton");
}

void UIStreamWindow::SetWindowData(const Value& data) {
    data_ = data;
    auto details = JsonUtil::GetArray(data, "details");
    if (!details) {
        ResultWidgets::SetScore(TotalScore, "0", false);
        return;
    }
    if (UIGrid* grid = ItemList.Get()) grid->SetData(details, 0);
    // The total is the sum of the entries: 300 and -500 give -200, passed with the negative flag
    // set. Unlike in the rows, a total of 0 carries no plus.
    std::int64_t total = 0;
    for (const Value& entry : *details) total += JsonUtil::GetLong(entry, "score", 0);
    ResultWidgets::SetScore(TotalScore,
                            total > 0 ? "+" + DataUtil::FormatNumber(total) : DataUtil::FormatNumber(total),
                            total < 0);
}

void UIStreamWindow::VisitFields(FieldVisitor& v) {
    v.Field("TotalScore", TotalScore);
    v.Field("ItemList", ItemList);
    v.Field("CloseButton", CloseButton);
}

}  // namespace dova
