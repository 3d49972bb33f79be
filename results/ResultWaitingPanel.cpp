/*
 * Turns the finish context into the waiting panel's texts, sprites and shown states. `Fill` takes
 * the first entry of "players" as the viewer, writes the totals, picture and streak, lets
 * `AwardRow` size the award background, and ends with the hand's gain or loss and its colours.
 * Widgets are reached through references that are checked before use, so a template without one of
 * them just goes without that part. `Visit` ties the same members to their template names.
 */
#include "results/ResultWaitingPanel.h"

#include "board/BoardInfo.h"
#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/FontStyle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "market/ItemWidgets.h"
#include "results/ResultWidgets.h"
#include "ui/GameHelper.h"

namespace dova {

namespace {
constexpr const char* kAtlas = "ResultAtlas";
using W = ResultWidgets;
}  // namespace

// Looks for "masterScore" in the viewer's "gainsItems"/"box" list; each missing level on the way
// there ends in the early return.
void ResultWaitingPanel::AwardRow(const Value& context) {
    auto height = [this](float h) {
        if (Node* bg = GameAwardBG.Get())
            if (auto* rect = bg->GetComponent<RectTransform>())
                rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, h);
    };
    // The base height is set before the early return, so a panel filled earlier with an award
    // shrinks back from 190 when this context has none.
    height(140);
    auto players = JsonUtil::GetArray(context, "players");
    const Value me = players && !players->Empty() ? players->At(0) : Value();
    auto gains = JsonUtil::GetJsonObject(me, "gainsItems");
    auto box = gains ? JsonUtil::GetArray(Value(gains), "box") : nullptr;
    if (!box) return;
    for (const Value& entry : *box) {
        // There is no break after a match: with two "masterScore" entries the amount of the later
        // one stays in the text.
        if (JsonUtil::GetString(entry, "key").value_or("") != "masterScore") continue;
        W::SetActive(MasterScore, true);
        ItemWidgets::SetText(MasterScoreAmount,
                             "x" + DataUtil::FormatNumber(JsonUtil::GetLong(entry, "amount", 0)));
        // The award is hung under the `GameAward` row only when both nodes resolve; otherwise it
        // keeps its parent.
        if (Node* award = MasterScore.Get())
            if (Node* row = GameAward.Get()) award->SetParent(row);
        height(190);
    }
}

void ResultWaitingPanel::Fill(const Value& context) {
    auto players = JsonUtil::GetArray(context, "players");
    // With no players the viewer is a null value, and the reads below fall back to zeros and empty
    // strings.
    const Value me = players && !players->Empty() ? players->At(0) : Value();
    const Value r = JsonUtil::GetObject(me, "result");
    const int streak = JsonUtil::GetInt(r, "winStreakCount", 0);
    W::SetActive(itemsContainer, false);
    W::ShowSprite(BoxIcon, kAtlas, JsonUtil::GetBool(r, "isWinner") ? "win_gold" : "lose_gold");
    ItemWidgets::SetText(Score, DataUtil::FormatNumber(JsonUtil::GetLong(me, "score", 0)));
    // Without an avatar the picture keeps whatever texture it already has.
    const std::string avatar = JsonUtil::GetString(me, "avatar").value_or("");
    if (!avatar.empty())
        if (UIImage* image = Avatar.Get()) GameHelper::SetTexture(image, avatar);
    ItemWidgets::SetText(Name, DataUtil::SetOmissionString(JsonUtil::GetString(me, "nickname").value_or(""), 12, 10));
    auto config = BoardInfo::Config();
    ItemWidgets::SetText(LevelName, config ? JsonUtil::GetString(Value(config), "name").value_or("") : "");
    W::SetActive(ButtonsContainer, true);
    W::SetActive(winStreakBG, streak >= 1);
    W::SetActive(starsContainer, streak >= 1);
    if (streak >= 1) {
        ItemWidgets::SetText(winStreakText, std::to_string(streak) + "连胜");
        // Star k is lit while k is below the streak: a streak of 3 lights stars 0 to 2 and leaves
        // 3 and 4 as background, and a streak of 7 lights all five. The cast keeps the comparison
        // signed.
        for (std::size_t k = 0; k < stars.size(); ++k)
            W::ShowSprite(stars[k], kAtlas, static_cast<int>(k) < streak ? "starFG" : "starBG");
    }
    AwardRow(context);
    const auto d = JsonUtil::GetLong(r, "score", 0);
    // Zero counts as a gain here and in the gradient below, so an even hand gets the plus sign and
    // the orange look.
    ItemWidgets::SetText(deltaScore, d >= 0 ? "+" + DataUtil::FormatNumber(d) : DataUtil::FormatNumber(d));
    if (Text* t = deltaScore.Get())
        if (auto* gradient = t->GetNode().GetComponent<UIGradient>()) {
            // Channels are written on the 0 to 255 scale and divided down to 0 to 1, so 247
            // becomes about 0.97.
            gradient->topColor = d >= 0 ? Color(247 / 255.0f, 188 / 255.0f, 0, 1) : Color::White();
            gradient->bottomColor = d >= 0 ? Color(248 / 255.0f, 123 / 255.0f, 0, 1)
                                           : Color(90 / 255.0f, 90 / 255.0f, 90 / 255.0f, 1);
        }
}

void ResultWaitingPanel::Visit(FieldVisitor& v) {
    v.Field("ButtonsContainer", ButtonsContainer);
    v.Field("BoxIcon", BoxIcon);
    v.Field("itemsContainer", itemsContainer);
    v.Field("Score", Score);
    v.Field("Avatar", Avatar);
    v.Field("Name", Name);
    v.Field("LevelName", LevelName);
    v.Field("winStreakBG", winStreakBG);
    v.Field("starsContainer", starsContainer);
    v.Field("winStreakText", winStreakText);
    // Names run from "stars0" to "stars4" with the default five slots; `Fill` walks the same
    // vector, so its size decides both.
    for (std::size_t k = 0; k < stars.size(); ++k) v.Field("stars" + std::to_string(k), stars[k]);
    v.Field("deltaScore", deltaScore);
    v.Field("GameAwardBG", GameAwardBG);
    v.Field("GameAward", GameAward);
    v.Field("MasterScore", MasterScore);
    v.Field("MasterScoreAmount", MasterScoreAmount);
}

}  // namespace dova
