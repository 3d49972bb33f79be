/*
 * Fills a competition cell from the list's JSON record, keeps its start line current and sends a
 * tap on to the right window. UpdateData caches the status and the two times, has the button drawn
 * and then settles the fee. From then on Update passes the server time to Countdown, which may
 * move the cached status to 2 and have the button drawn again. UpdateButtonView therefore mixes
 * two sources: the cached status, and the sign-up state read fresh from the shared record. The
 * vertical cell replaces the button and start-line drawing and inherits the rest.
 */
#include "match/UICompetitionItem.h"

#include <cstdio>

#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "market/ItemController.h"
#include "match/MatchController.h"
#include "match/MatchViewParts.h"
#include "match/UICompetitionWindow.h"
#include "ui/GameHelper.h"
#include "ui/UIWindowController.h"

namespace dova {

using match_view::Fill;

namespace {

// Pads to at least two digits, so 5 gives "05". The buffer has room for seven characters, which is
// ample for the values below 60 that Left passes.
std::string TwoDigits(std::int64_t n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(n));
    return text;
}

// Hours, minutes and seconds left, whole days left out.
std::string Left(TimeSpan span) {
    // Cuts fractions of a second, then takes each unit modulo the next larger one. 90061 seconds
    // are 25 h 1 min 1 s and give "01:01:01", the 25 hours wrapping at 24.
    std::int64_t s = std::chrono::duration_cast<std::chrono::seconds>(span).count();
    // A negative span would give negative remainders and minus signs in the text, so it counts as
    // zero.
    if (s < 0) s = 0;
    return TwoDigits(s / 3600 % 24) + ":" + TwoDigits(s / 60 % 60) + ":" + TwoDigits(s % 60);
}

std::string ClockOf(const DateTime& t) { return t.Format("HH:mm"); }

}  // namespace

void UICompetitionItem::Awake() {
    auto alive = AliveToken();
    // Slides is virtual, so the vertical cell never subscribes and its playId_ stays 0. The
    // callbacks set up here test the alive token before they touch the cell.
    if (Slides())
        playId_ = UICompetitionWindow::OnPlay.Subscribe([this, alive](bool isShow) {
            if (*alive) Animation(isShow);
        });
    match_view::OnClick(NodeHandle(&GetNode()), alive, [this] { OnClick(); });
    // The sign-up button leads to the same place as the cell.
    if (dova::Button* button = Button.Get())
        button->onClick.Subscribe([this, alive] {
            if (*alive) OnClick();
        });
}

void UICompetitionItem::OnDestroy() {
    // An id of 0 means Awake made no subscription, so there is nothing to take back.
    if (playId_) UICompetitionWindow::OnPlay.Unsubscribe(playId_);
    playId_ = 0;
}

void UICompetitionItem::OnEnable() {
    // The notice carries nothing that is used here: the callback redraws from the record. Whoever
    // raises it must have written the new sign-up state into the record first.
    Store::Root().Register(this, MatchController::JOIN_BUTTON_VIEW,
                           [this](Store*, ObserverCallbackEventArgs&) { UpdateButtonView(); });
}

void UICompetitionItem::OnDisable() { Store::Root().Unregister(this); }

// Order matters here. The status has to be cached before UpdateButtonView reads it, while
// corderCosts is filled after that call, so the button drawing must not depend on it.
void UICompetitionItem::UpdateData() {
    match_view::SetText(CompetitionName, JsonUtil::GetString(itemData, "title").value_or(""));
    const std::string game = JsonUtil::GetString(itemData, "gameType").value_or("");
    match_view::SetSprite(GameTypeBG, Atlas, "type_" + game, false);
    // The caption is written only when GameName has a name for the type; the background sprite is
    // requested in either case.
    if (auto name = match_view::GameName(game)) match_view::SetText(GameType, *name);
    match_view::SetText(JoinPlayerCount, std::to_string(JsonUtil::GetLong(itemData, "playerCount")));
    status = JsonUtil::GetInt(itemData, "status");
    UpdateButtonView();
    // Both badges follow one rule: a missing or empty sprite name hides the image and skips the
    // sprite request, and a name shows it again on a reused cell.
    for (auto [image, key] : {std::pair{&Corner, "cornerLabel"}, std::pair{&Icon, "icon"}}) {
        const std::string sprite = JsonUtil::GetString(itemData, key).value_or("");
        if (UIImage* target = image->Get()) target->GetNode().SetActive(!sprite.empty());
        if (!sprite.empty()) match_view::SetSprite(*image, MatchAtlas, sprite, false);
    }
    // Both times are optional. Without a start time Countdown returns at once; without the change
    // time no countdown is drawn.
    change2CDTime = match_view::LocalTime(itemData, "change2CDTime");
    startTime = match_view::LocalTime(itemData, "startTime");
    const int level = JsonUtil::GetInt(itemData, "levelTag");
    if (UIImage* icon = LevelIcon.Get()) {
        icon->GetNode().SetActive(level > 0);
        if (level > 0) match_view::SetSprite(LevelIcon, Atlas, "level" + std::to_string(level), true);
    }
    JsonObjectPtr record = itemData.AsObject();
    corderCosts = match_view::OrderedCosts(itemData);
    // No cost list means free entry: the ticket icon is hidden, the text says free, and the
    // record's "defaultCost" is left as it was.
    if (!corderCosts || !record) {
        corderCosts = nullptr;
        if (UIImage* icon = TicketIcon.Get()) icon->GetNode().SetActive(false);
        match_view::SetText(TicketCount, "免费     ");
        return;
    }
    if (UIImage* icon = TicketIcon.Get()) icon->GetNode().SetActive(true);
    // The first cost is the fallback and is written to the record before the search, so
    // "defaultCost" is set even when the player can pay none of them.
    Value chosen = corderCosts->At(0);
    record->Set("defaultCost", chosen);
    bool affordable = false;
    // The list's order decides, not the price. With costs of 5 A and then 100 B, a player holding
    // 3 A and 200 B gets B. With 3 A and 50 B neither fits, so the choice stays at 5 A and its
    // amount is drawn in red.
    for (const Value& cost : *corderCosts) {
        const std::string key = JsonUtil::GetString(cost, "key").value_or("");
        if (JsonUtil::GetDouble(cost, "amount") <= ItemController::GetItemAmount(key)) {
            chosen = cost;
            record->Set("defaultCost", cost);
            affordable = true;
            break;
        }
    }
    const std::string amount = DataUtil::FormatNumber(JsonUtil::GetLong(chosen, "amount"));
    match_view::SetText(TicketCount, affordable ? amount : "<color=#ff0000>" + amount + "</color>");
    const std::string key = JsonUtil::GetString(chosen, "key").value_or("");
    // The picture's name comes from the item's configuration, looked up by the cost's key; the
    // cost entry itself is read just for key and amount.
    const std::string icon = JsonUtil::GetString(Value(ItemController::GetItemConfig(key)), "icon").value_or("");
    match_view::SetSprite(TicketIcon, ItemAtlas, "m_" + icon, false);
}

void UICompetitionItem::DrawButton(const char* sprite, const char* caption, bool enabled) {
    match_view::SetSprite(ButtonView, Atlas, sprite, true);
    match_view::SetText(ButtonText, caption);
    // This switches the Button component alone. OnClick does not look at it, so the click handler
    // on the cell's own node still opens a window while the button is grey.
    if (dova::Button* button = Button.Get()) button->interactable = enabled;
}

void UICompetitionItem::UpdateButtonView() {
    const int signUp = JsonUtil::GetInt(itemData, "signUpState");
    // The fee matters as long as the player can still sign up: not signed up yet, and status below
    // 2.
    const bool feeLine = signUp == 0 && status < 2;
    match_view::Show(TicketBG, feeLine);
    // The caption sits 20 units higher while the fee line is shown and returns to 0 without it.
    if (Text* text = ButtonText.Get()) GameHelper::SetLocalpositionY(NodeHandle(&text->GetNode()), feeLine ? 20.f : 0.f);
    if (status == 0 || status == 1) {
        if (signUp == 0) DrawButton("buttonDontJoin", "报名", true);
        else DrawButton("buttonJoin", "已报名", true);
    } else if (status == 2) {
        // "eliminated" is looked at for signed-up players alone; for the others a running
        // competition shows the grey, disabled button.
        if (signUp == 0) DrawButton("grayButton", "未参赛", false);
        else if (JsonUtil::GetInt(itemData, "eliminated") == 1) DrawButton("buttonJoin", "已淘汰", true);
        else DrawButton("buttonJoin", "比赛中", true);
    } else if (status == 3) {
        DrawButton("buttonJoin", "查看结果", true);
    } else {
        DrawButton("grayButton", "比赛关闭", false);
    }
}

void UICompetitionItem::Update(const FrameTime&) {
    // A cell that has not been given a record yet has nothing to count.
    if (itemData.IsObject()) Countdown(DataUtil::ServerTime());
}

void UICompetitionItem::Countdown(const DateTime& now) {
    if (!startTime) return;
    const DateTime start = *startTime;
    const std::string clock = ClockOf(start);
    const bool open = status == 0 || status == 1;
    // Past the change time there are two cases. With a change at 19:30 and a start at 20:00,
    // 19:45:00 shows "00:15:00", and 20:00:01 moves the cell to running.
    if (open && change2CDTime && now > *change2CDTime) {
        if (start < now) {
            // The change is made in the cell, not in the record, so a later UpdateData takes the
            // record's status again. There is no return in this branch: control falls through to
            // the status 2 text below, so the new state is drawn in the same frame.
            status = 2;
            UpdateButtonView();
        } else {
            match_view::SetText(StartTime, Fill("<color=#da1a1a><size=24>{0}</size></color>\n"
                                                "<color=#77868a><size=26>即将开始</size></color>",
                                                Left(start - now)));
            return;
        }
    } else if (open) {
        // Compares calendar dates, not elapsed time: at 23:50 a start at 00:10 is one day away and
        // reads as tomorrow, though it is 20 minutes off.
        const auto days = std::chrono::duration_cast<std::chrono::hours>(start.Date() - now.Date()).count() / 24;
        if (days <= 0)
            match_view::SetText(StartTime, Fill("<color=#595959><size=30>今日</size></color>\n"
                                                "<color=#77868a><size=26>{0}</size></color>", clock));
        else if (days == 1)
            match_view::SetText(StartTime, Fill("<color=#595959><size=30>明日</size></color>\n"
                                                "<color=#77868a><size=26>{0}</size></color>", clock));
        else
            match_view::SetText(StartTime, Fill("<color=#595959><size=30>{0}</size></color>\n"
                                                "<color=#77868a><size=26>{1}</size></color>",
                                                start.Format("MM月dd日"), clock));
        return;
    }
    // Reached once the competition is no longer open; a status other than 2 reads as finished.
    if (status == 2)
        match_view::SetText(StartTime, Fill("<color=#595959><size=30>比赛中</size></color>\n"
                                            "<color=#77868a><size=26>{0}</size></color>", clock));
    else
        match_view::SetText(StartTime, Fill("<color=#595959><size=30>比赛结束</size></color>\n"
                                            "<color=#77868a><size=26>{0}</size></color>", clock));
}

void UICompetitionItem::OnClick() {
    if (!itemData.IsObject()) return;
    if (status <= 2) {
        Log::Warning("competition starts " + (startTime ? startTime->Format("yyyy/MM/dd HH:mm:ss") : std::string("?")));
        // The record itself is handed over, so what the detail window writes into it is what this
        // cell reads at its next redraw.
        UIWindowController::CreateWindow("CompetitionDetailWindow", UIWindowState::Show, itemData);
        return;
    }
    // The ranking window gets a new object with the id, the title and the kind of ranking, which
    // leaves the list's record untouched.
    auto data = JsonObject::Create();
    data->Set("matchId", JsonUtil::GetObject(itemData, "matchId"));
    data->Set("title", JsonUtil::GetObject(itemData, "title"));
    data->Set("type", MatchController::RANK_RESULTS);
    UIWindowController::CreateWindow("CompetitionRankWindow", UIWindowState::Show, Value(data));
}

void UICompetitionItem::Animation(bool isShow) {
    Node* body = Container.Get();
    if (!body) return;
    auto alive = AliveToken();
    if (isShow) {
        // Running tweens are ended before the position is set, or they would go on moving the body
        // away from its starting point.
        Tweens::Kill(body, false);
        Vec3 p = body->LocalPosition();
        // Moved aside at once, with y and z kept, so the cell is out of place during the delay and
        // does not jump when the slide begins.
        body->SetLocalPosition({1000, p.y, p.z});
        Tweens::DelayedCall(0.15f, [this, alive] {
            if (*alive) playAnimation();
        });
    } else {
        Tweens::Kill(body, true);
        Tweens::DelayedCall(0.15f, [this, alive] {
            if (*alive) playHideAnimation();
        });
    }
}

void UICompetitionItem::playAnimation() {
    // The delay grows with the cell's index: cell 0 starts at once and cell 3 after 0.36 seconds,
    // both counted from the end of the 0.15 seconds in Animation.
    if (Node* body = Container.Get())
        Tweens::LocalMoveX(*body, 0, 0.4f)->SetDelay(static_cast<float>(index) * 0.12f).SetEase(Ease::OutQuart);
}

void UICompetitionItem::playHideAnimation() {
    // No delay by index here, so the cells leave together.
    if (Node* body = Container.Get()) Tweens::LocalMoveX(*body, 1000, 0.4f)->SetEase(Ease::OutQuart);
}

void UICompetitionItem::VisitFields(FieldVisitor& v) {
    v.Field("Corner", Corner);
    v.Field("Icon", Icon);
    v.Field("CompetitionName", CompetitionName);
    v.Field("GameType", GameType);
    v.Field("GameTypeBG", GameTypeBG);
    v.Field("JoinPlayerCount", JoinPlayerCount);
    v.Field("StartTime", StartTime);
    v.Field("ButtonView", ButtonView);
    v.Field("ButtonText", ButtonText);
    v.Field("TicketBG", TicketBG);
    v.Field("TicketIcon", TicketIcon);
    v.Field("TicketCount", TicketCount);
    v.Field("LevelIcon", LevelIcon);
    v.Field("Atlas", Atlas);
    v.Field("ItemAtlas", ItemAtlas);
    v.Field("MatchAtlas", MatchAtlas);
    v.Field("Container", Container);
    v.Field("Button", Button);
}

void UICompetitionItemVertical::UpdateButtonView() {
    const int signUp = JsonUtil::GetInt(itemData, "signUpState");
    // Asks OrderedCosts directly instead of testing corderCosts, because UpdateData calls this
    // method before it fills that member; the member would still describe the previous record.
    const bool paid = static_cast<bool>(match_view::OrderedCosts(itemData));
    const bool feeLine = signUp == 0 && status <= 1 && paid;
    match_view::Show(TicketBG, feeLine);
    if (Text* text = ButtonText.Get()) GameHelper::SetLocalpositionY(NodeHandle(&text->GetNode()), feeLine ? -183.f : -198.f);
    if (status == 0 || status == 1) {
        // In this branch the player is not signed up and the status is 0 or 1, so feeLine is false
        // exactly when there is no cost list, which makes the free caption correct.
        if (signUp == 0) DrawButton("buttonDontJoin2", feeLine ? "报名" : "免费报名", true);
        else DrawButton("buttonJoin2", "已报名", true);
    } else if (status == 2) {
        if (signUp == 0) DrawButton("grayButton2", "未参赛", false);
        else if (JsonUtil::GetInt(itemData, "eliminated") == 1) DrawButton("buttonJoin2", "已淘汰", true);
        else DrawButton("buttonJoin2", "比赛中", true);
    } else if (status == 3) {
        DrawButton("buttonJoin2", "查看结果", true);
    } else {
        DrawButton("grayButton2", "比赛关闭", false);
    }
}

void UICompetitionItemVertical::Countdown(const DateTime& now) {
    if (!startTime) return;
    const DateTime start = *startTime;
    const std::string clock = ClockOf(start);
    if (status == 0 || status == 1) {
        // The start is tested before the change time, so this cell moves to running even when the
        // record has no change time.
        if (start < now) {
            status = 2;
            UpdateButtonView();
            // Unlike the base class this returns after the change; the running text follows on the
            // next frame, when the status is already 2.
            return;
        }
        if (change2CDTime && now > *change2CDTime) {
            match_view::SetText(StartTime, Fill("<color=#da1a1a><size=22>{0}</size></color>\n"
                                                "<color=#6DA099><size=26>即将开始</size></color>",
                                                Left(start - now)));
            return;
        }
        // Days from today's midnight to the start, as a fraction. At 18:00, a start at 06:00
        // tomorrow is 30 hours after that midnight, so t is 1.25 and reads as tomorrow.
        const double t = std::chrono::duration<double>(start - now.Date()).count() / 86400.0;
        if (t > 0 && t < 1)
            match_view::SetText(StartTime, Fill("<color=#6DA099><size=26>今日</size></color>\n"
                                                "<color=#2e676b><size=22>{0}</size></color>", clock));
        else if (t >= 1 && t < 2)
            match_view::SetText(StartTime, Fill("<color=#6DA099><size=26>明日</size></color>\n"
                                                "<color=#2e676b><size=22>{0}</size></color>", clock));
        else
            match_view::SetText(StartTime, Fill("<color=#6DA099><size=26>{0}</size></color>\n"
                                                "<color=#2e676b><size=22>{1}</size></color>",
                                                start.Format("MM月dd日"), clock));
        return;
    }
    if (status == 2)
        match_view::SetText(StartTime, Fill("<color=#6DA099><size=26>比赛中</size></color>\n"
                                            "<color=#2e676b><size=22>{0}</size></color>", clock));
    else
        match_view::SetText(StartTime, Fill("<color=#6DA099><size=26>比赛结束</size></color>\n"
                                            "<color=#77868a><size=22>{0}</size></color>", clock));
}

}  // namespace dova
