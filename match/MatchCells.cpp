/*
 * Draws the rows of the competition lists: awards by place, past champions and player rankings.
 * The inherited itemData is the only input of a row, except that the player's own ranking row
 * takes name and avatar from the account. UpdateData rewrites the widgets from it and also
 * switches the visibility of picture and number, since a row may show another record later. A
 * click on a champion opens the ranking window of that competition.
 */
#include "match/MatchCells.h"

#include "account/UserController.h"
#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "market/ItemController.h"
#include "match/MatchController.h"
#include "match/MatchViewParts.h"
#include "ui/GameHelper.h"
#include "ui/UIWindowController.h"

namespace dova {

using match_view::Fill;

namespace {

void ShowImage(const ComponentRef<UIImage>& image, bool shown) {
    if (UIImage* i = image.Get()) i->GetNode().SetActive(shown);
}

void ShowText(const ComponentRef<Text>& text, bool shown) {
    if (Text* t = text.Get()) t->GetNode().SetActive(shown);
}

void LoadAvatar(const ComponentRef<UIImage>& avatar, const std::string& url) {
    UIImage* image = avatar.Get();
    // Built-in avatars are picture names, not addresses.
    if (!image || !DataUtil::IsUrl(url)) return;
    // Clears the old picture before the new one is requested, so a reused row doesn't show the
    // previous player's face while loading.
    image->SetSprite(std::shared_ptr<Sprite>());
    GameHelper::SetTexture(image, url, {}, false, true);
}

std::string Place(const Value& row) {
    // The formatted place is shortened to fit the row.
    return DataUtil::SetOmissionString(DataUtil::FormatLocation(JsonUtil::GetJsonObject(row, "location")), 12, 10);
}

}  // namespace

void UIMatchAwardItem::UpdateData() {
    const int upper = JsonUtil::GetInt(itemData, "upper");
    const int lower = JsonUtil::GetInt(itemData, "lower");
    // A picture stands for exactly one place from 1 to 3. With upper and lower both 2 the sprite
    // is IconPrefix followed by "2"; 5 and 5 give "第5名"; 4 and 10 give "第4-10名"; and 1 to 3 as a
    // range is text as well.
    const bool picture = upper == lower && upper >= 1 && upper <= 3;
    ShowImage(RankIcon, picture);
    ShowText(RankText, !picture);
    if (picture)
        match_view::SetSprite(RankIcon, Atlas, IconPrefix + std::to_string(upper), true);
    else if (upper == lower)
        match_view::SetText(RankText, Fill("第{0}名", std::to_string(upper)));
    else
        match_view::SetText(RankText, Fill("第{0}-{1}名", std::to_string(upper), std::to_string(lower)));
    match_view::SetText(AwardText, ItemController::ItemsToString(JsonUtil::GetArray(itemData, "awards")));
}

void UIMatchAwardItem::VisitFields(FieldVisitor& v) {
    v.Field("RankText", RankText);
    v.Field("RankIcon", RankIcon);
    v.Field("AwardText", AwardText);
    v.Field("Atlas", Atlas);
    v.Field("IconPrefix", IconPrefix);
}

void UIMatchChampionItem::Awake() {
    match_view::OnClick(NodeHandle(&GetNode()), AliveToken(), [this] { OnClick(); });
}

void UIMatchChampionItem::UpdateData() {
    match_view::SetText(Nickname, DataUtil::SetOmissionString(JsonUtil::GetString(itemData, "nickname").value_or(""), 10, 8));
    LoadAvatar(Avatar, JsonUtil::GetString(itemData, "avatar").value_or(""));
    // The location label is optional; testing it first saves formatting a place nobody sees.
    if (Location.Get()) match_view::SetText(Location, Place(itemData));
    match_view::SetText(Date, match_view::FormatMs(JsonUtil::GetObject(itemData, "date"), "MM/dd HH:mm"));
    match_view::SetText(PlayerCount, std::to_string(JsonUtil::GetLong(itemData, "playerCount")));
}

void UIMatchChampionItem::OnClick() {
    // A row that holds no record yet ignores the click.
    if (!itemData.IsObject()) return;
    auto data = JsonObject::Create();
    // The date is handed over as finished text in the row's own format, so the window can show the
    // same words; matchId is passed on unchanged.
    data->Set("date", match_view::FormatMs(JsonUtil::GetObject(itemData, "date"), "MM/dd HH:mm"));
    data->Set("playerCount", JsonUtil::GetInt(itemData, "playerCount"));
    data->Set("matchId", JsonUtil::GetObject(itemData, "matchId"));
    UIWindowController::CreateWindow("BeforeRankWindow", UIWindowState::Show, Value(data));
}

void UIMatchChampionItem::VisitFields(FieldVisitor& v) {
    v.Field("Nickname", Nickname);
    v.Field("Avatar", Avatar);
    v.Field("Location", Location);
    v.Field("Date", Date);
    v.Field("PlayerCount", PlayerCount);
}

void UIMatchRankItem::UpdateData() {
    // The own row may come without personal data, so name and, further down, avatar are read from
    // the account. Rank, score and state still come from itemData.
    const std::string name = IsMyRank ? UserController::Nickname().value_or("")
                                      : JsonUtil::GetString(itemData, "nickname").value_or("");
    match_view::SetText(Nickname, DataUtil::SetOmissionString(name, 14, 12));
    const int rank = JsonUtil::GetInt(itemData, "rank");
    const bool picture = rank >= 1 && rank <= 3;
    ShowImage(RankIcon, picture);
    ShowText(RankText, !picture);
    if (picture) match_view::SetSprite(RankIcon, Atlas, "RankIcon_" + std::to_string(rank), true);
    else if (rank == -1) match_view::SetText(RankText, "未参赛");
    else if (RankTextFomat.empty()) match_view::SetText(RankText, std::to_string(rank));
    else match_view::SetText(RankText, Fill(RankTextFomat, std::to_string(rank)));
    // Has to follow the sprite change, because the size is taken from the picture in place at that
    // moment.
    if (UIImage* icon = RankIcon.Get()) icon->SetNativeSize();
    const std::string url = IsMyRank ? UserController::Avatar().value_or("")
                                     : JsonUtil::GetString(itemData, "avatar").value_or("");
    LoadAvatar(Avatar, url);
    const int type = JsonUtil::GetInt(itemData, "type");
    const int promote = JsonUtil::GetInt(itemData, "promoteState");
    const std::string score = std::to_string(JsonUtil::GetLong(itemData, "score"));
    // While the status list is shown the award column carries the player's progress instead of a
    // prize; any state other than the three named ones reads as still playing.
    if (type == MatchController::RANK_STATUS) {
        const char* state = promote == MatchController::PROMOTE_WAITING    ? "等待晋级"
                            : promote == MatchController::PROMOTE_PROMOTED ? "晋级成功"
                            : promote == MatchController::PROMOTE_ELIMINATED ? "已淘汰"
                                                                             : "比赛中";
        match_view::SetText(AwardText, state);
        match_view::SetText(Score, score);
    } else if (type == MatchController::RANK_RESULTS) {
        match_view::SetText(AwardText, ItemController::ItemsToString(JsonUtil::GetArray(itemData, "awards")));
        // In the results a player who didn't take part gets "-" so that no score of 0 is
        // suggested.
        match_view::SetText(Score, rank == -1 ? "-" : score);
    } else {
        // In the remaining lists the award text isn't touched, so being knocked out is told in the
        // score column, in place of the number.
        match_view::SetText(Score, promote == MatchController::PROMOTE_ELIMINATED ? "已淘汰" : score);
    }
    if (Location.Get()) match_view::SetText(Location, Place(itemData));
}

void UIMatchRankItem::VisitFields(FieldVisitor& v) {
    v.Field("RankText", RankText);
    v.Field("Nickname", Nickname);
    v.Field("Avatar", Avatar);
    v.Field("RankIcon", RankIcon);
    v.Field("AwardText", AwardText);
    v.Field("Location", Location);
    v.Field("Score", Score);
    v.Field("BG", BG);
    v.Field("Atlas", Atlas);
    v.Field("RankTextFomat", RankTextFomat);
    v.Field("IsMyRank", IsMyRank);
}

}  // namespace dova
