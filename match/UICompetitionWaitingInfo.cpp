/*
 * Fills the waiting room shown before a competition begins: title with sign-up count, reward line,
 * level icon, prizes for the first places and a countdown. ReadConfig copies the configuration
 * into members, which WriteTitle and Countdown then use. UpdateView rereads and redraws everything
 * but the clock, while Countdown is called separately by the room banner on each frame. Between
 * redraws, a "SetWaitingRoomData" message updates the count and the title.
 */
#include "match/UICompetitionWaitingInfo.h"

#include <cstdio>

#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "market/UIItemList.h"
#include "match/CompetitionConfig.h"
#include "ui/GameHelper.h"

namespace dova {

void UICompetitionWaitingInfo::OnEnable() {
    Store::Root().Register(this, "SetWaitingRoomData", [this](Store*, ObserverCallbackEventArgs& e) {
        // Falls back to the count already held, so a message without the key still redraws a valid
        // title.
        signUpCount_ = JsonUtil::GetInt(e.Context, "signUpCount", signUpCount_);
        WriteTitle();
    });
    ReadConfig();
}

void UICompetitionWaitingInfo::OnDisable() { Store::Root().Unregister(this); }

// Replaces the count held so far with the configured one, including a count that came by message.
// An absent or non-positive start time empties startTime_, which turns Countdown off.
void UICompetitionWaitingInfo::ReadConfig() {
    auto config = CompetitionConfig::Config();
    const double start = config ? JsonUtil::GetDouble(Value(config), "startTime", 0) : 0;
    startTime_ = start > 0 ? DataUtil::ToDateTime(start) : std::nullopt;
    signUpCount_ = CompetitionConfig::Int("signUpCount");
    title_ = CompetitionConfig::Title();
}

void UICompetitionWaitingInfo::WriteTitle() {
    if (Text* t = GameName.Get())
        t->SetText(CompetitionConfig::Format("<size=48>{0}</size><size=24> （{1}人报名）</size>",
                                             {title_, std::to_string(signUpCount_)}));
}

void UICompetitionWaitingInfo::UpdateView() {
    ReadConfig();
    WriteTitle();
    if (Text* t = InfoText.Get())
        t->SetText(CompetitionConfig::Format("本场比赛奖励圈为前{0}名",
                                             {std::to_string(CompetitionConfig::Int("rewardPoolRank"))}));
    if (UIImage* icon = LevelIcon.Get())
        GameHelper::SetSprite(icon, "NewMatchAtlas",
                              "level" + std::to_string(CompetitionConfig::Int("levelTag")), false);
    auto config = CompetitionConfig::Config();
    auto bands = config ? JsonUtil::GetArray(Value(config), "rankAwards") : nullptr;
    if (!bands) return;
    // Each band's awards are filtered, even when no row shows that band. Repeating this on a later
    // UpdateView changes nothing more, since the removed entries are already gone.
    for (Value& entry : *bands) {
        auto band = entry.AsObject();
        if (!band) continue;
        auto awards = JsonUtil::GetArray(Value(band), "awards");
        if (awards) {
            // The table's own list loses the master score, so later readers do not show it.
            auto kept = JsonArray::Create();
            for (const Value& item : *awards)
                if (JsonUtil::GetString(item, "key").value_or("") != "masterScore") kept->Add(item);
            band->Set("awards", Value(kept));
            awards = kept;
        }
        const ComponentRef<UIItemList>* row = nullptr;
        // Only bands whose upper rank is 1, 2 or 3 have a row; a band starting at 4 is filtered
        // but not drawn.
        switch (JsonUtil::GetInt(Value(band), "upper", 0)) {
            case 1: row = &ItemList1; break;
            case 2: row = &ItemList2; break;
            case 3: row = &ItemList3; break;
            default: break;
        }
        // A band without awards passes an empty list rather than null, so the row is still given
        // data for this competition.
        if (row)
            if (UIItemList* list = row->Get()) list->SetData(awards ? awards : JsonArray::Create());
    }
}

// Expects a span that is not negative, as Countdown ensures. Fractions of a second are cut off,
// and hours appear only from 3600 seconds on: 3725 seconds give "01:02:05", 125 give "02:05".
std::string UICompetitionWaitingInfo::FormatRemaining(TimeSpan remaining) {
    const auto total = std::chrono::duration_cast<std::chrono::seconds>(remaining).count();
    const long long hours = total / 3600 % 24, minutes = total / 60 % 60, seconds = total % 60;
    char buffer[32];
    if (total >= 3600)
        std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", hours, minutes, seconds);
    else
        std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", minutes, seconds);
    return buffer;
}

void UICompetitionWaitingInfo::Countdown() {
    if (!startTime_) return;
    // Measured against the server's time, so a wrong clock on the device does not shift the
    // countdown.
    const TimeSpan remaining = *startTime_ - DataUtil::ServerTime();
    Text* t = CountDown.Get();
    if (!t) return;
    // Zero still counts as waiting and shows "00:00". Once the start has passed, the matching text
    // appears only up to round 1; in later rounds the label is left untouched.
    if (remaining >= TimeSpan::zero()) {
        t->SetText(CompetitionConfig::Format("<size=53>{0}</size><size=32> 后比赛开始，请耐心等待</size>",
                                             {FormatRemaining(remaining)}));
    } else if (Store::Root().GetInt("board.round", 0) <= 1) {
        t->SetText("<size=65>正在匹配中...</size>");
    }
}

void UICompetitionWaitingInfo::VisitFields(FieldVisitor& v) {
    v.Field("GameName", GameName);
    v.Field("CountDown", CountDown);
    v.Field("InfoText", InfoText);
    v.Field("LevelIcon", LevelIcon);
    v.Field("Container", Container);
    v.Field("ItemList1", ItemList1);
    v.Field("ItemList2", ItemList2);
    v.Field("ItemList3", ItemList3);
}

}  // namespace dova
