#include "social/TaskItem.h"

#include <cmath>
#include <cstdio>

#include "core/JsonUtil.h"
#include "core/Loom.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "net/CommandController.h"
#include "net/NetworkSeam.h"
#include "market/UIItemList.h"
#include "social/SocialViewParts.h"

namespace dova {
namespace {

double Now() { return FrameLoop::Main().GetClock().Now(); }

}  // namespace

void TaskItem::FixDeadlines(const JsonArrayPtr& challenges) {
    if (!challenges) return;
    const double now = Now();
    for (const Value& c : *challenges)
        if (c.IsObject() && !JsonUtil::Exists(c, "deadline"))
            JsonUtil::Set(c, "deadline", now + JsonUtil::GetDouble(c, "endTime"));
}

std::int64_t TaskItem::SecondsLeft() const {
    if (!JsonUtil::Exists(itemData, "deadline")) return JsonUtil::GetLong(itemData, "endTime");
    return static_cast<std::int64_t>(std::ceil(JsonUtil::GetDouble(itemData, "deadline") - Now() - 1e-6));
}

std::string TaskItem::Countdown(std::int64_t seconds) {
    if (seconds >= 86400) return std::to_string(seconds / 86400) + "天";
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return buf;
}

std::string TaskItem::StatusCaption(int status) {
    switch (status) {
        case 0: return "挑 战";
        case 1: return "进行中";
        case 2: return "领 取";
        case 3: return "已领取";
        default: return "";
    }
}

void TaskItem::UpdateData() {
    social_view::SetText(Title, JsonUtil::GetString(itemData, "title").value_or(""));
    social_view::SetText(Progress, "进度" + std::to_string(JsonUtil::GetInt(itemData, "curSchedule")) + "/" +
                                       std::to_string(JsonUtil::GetInt(itemData, "totalSchedule")));
    if (UIItemList* rewards = list.Get()) rewards->SetData(JsonUtil::GetArray(itemData, "attachments"));
    social_view::Show(Top, JsonUtil::GetBool(itemData, "top"));
    UpdateStatus(JsonUtil::GetInt(itemData, "status"));
}

void TaskItem::UpdateStatus(int status) {
    const std::int64_t left = SecondsLeft();
    for (std::size_t i = 0; i < Buttons.size(); ++i)
        social_view::Show(Buttons[i].node, static_cast<int>(i) == status);
    social_view::Show(ExpireBtn, left <= 0);
    social_view::Show(ExpireMark, left <= 0 && status < 3);
    social_view::Show(FinishedMark, left > 0 ? status >= 2 : status >= 3);
    StopTimer();
    if (left <= 0) {
        social_view::SetText(CD, "");
        if (status >= 0 && static_cast<std::size_t>(status) < Buttons.size())
            social_view::Show(Buttons[status].node, false);
        social_view::SetText(ExpireText, StatusCaption(status));
        return;
    }
    if (status != 1) {
        social_view::SetText(CD, "");
        return;
    }
    social_view::SetText(CD, Countdown(left));
    if (left < 86400)
        timer_ = Loom::Instance().InvokeRepeatedly(
            [this, alive = AliveToken()](float) {
                if (*alive) UpdateTime();
            },
            1.f, 1.f);
}

void TaskItem::UpdateTime() {
    const std::int64_t left = SecondsLeft();
    if (left > 0) {
        social_view::SetText(CD, Countdown(left));
        return;
    }
    social_view::SetText(CD, "");
    StopTimer();
    UpdateStatus(JsonUtil::GetInt(itemData, "status"));
}

void TaskItem::RequestChangeStatus() {
    if (!itemData.IsObject()) return;
    auto message = JsonObject::Create();
    message->Set("challengeId", itemData.AsObject()->Get("_id"));
    message->Set("curStatus", JsonUtil::GetInt(itemData, "status"));
    Value record = itemData;
    auto alive = AliveToken();
    NetworkSeam::Request(kChangeRoute, message, [this, alive, record](const JsonObjectPtr& reply) {
        if (JsonUtil::Ok(reply)) {
            if (JsonObjectPtr changed = JsonUtil::GetJsonObject(Value(reply), "challenge"))
                for (const auto& [key, value] : *changed)
                    if (key != "deadline") JsonUtil::Set(record, key, value);
            // The record may now be drawn by another row, or by none.
            if (*alive && itemData.ObjectPtr() == record.ObjectPtr()) UpdateData();
        }
        if (reply) CommandController::ProcessMessage(reply, "cmds");
    });
}

void TaskItem::StopTimer() {
    if (timer_ && Loom::Exists()) Loom::Instance().CancelInvoke(timer_);
    timer_ = 0;
}

void TaskItem::Awake() {
    auto alive = AliveToken();
    for (ButtonRef& b : Buttons) social_view::OnClick(b.node, alive, [this] { RequestChangeStatus(); });
}

void TaskItem::OnDisable() { StopTimer(); }

void TaskItem::VisitFields(FieldVisitor& v) {
    v.Field("Title", Title);
    v.Field("Progress", Progress);
    v.Field("CD", CD);
    v.Field("list", list);
    v.List("Buttons", Buttons);
    v.Field("FinishedMark", FinishedMark);
    v.Field("ExpireMark", ExpireMark);
    v.Field("ExpireBtn", ExpireBtn);
    v.Field("ExpireText", ExpireText);
    v.Field("Top", Top);
    v.Field("Icon", Icon);
}

}  // namespace dova
