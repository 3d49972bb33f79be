/*
 * Keeps the clock labels current through a repeating call on the main-thread queue, and shows a
 * node after a delay through a task on the same queue. The clock's call exists only between
 * OnEnable and OnDisable, with refreshId_ as its handle.
 */
#include "app/SystemDateTimeInfo.h"

#include "board/BoardInfo.h"
#include "core/DateTime.h"
#include "core/Loom.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace dova {

void SystemDateTimeInfo::VisitFields(FieldVisitor& v) {
    v.Field("Time", Time);
    v.Field("TimeBoard", TimeBoard);
    v.Field("Time2", Time2);
}

void SystemDateTimeInfo::InitUI() {
    bool xzdd = BoardInfo::GameType() == "xzdd";
    if (Node* board = TimeBoard.Get()) board->SetActive(xzdd);
    if (Text* time = Time.Get()) time->GetNode().SetActive(!xzdd);
}

void SystemDateTimeInfo::RefreshDate() {
    DateTime now = DateTime::Now();
    if (Text* time = Time.Get()) time->SetText(now.Format("yyyy/M/d HH:mm"));
    if (Text* time2 = Time2.Get()) time2->SetText(now.Format("M/d HH:mm"));
}

void SystemDateTimeInfo::OnEnable() {
    InitUI();
    RefreshDate();
    Loom& loom = Loom::Instance();
    loom.CancelInvoke(refreshId_);
    // First at the turn of the minute, then every minute.
    float first = 60.0f - static_cast<float>(DateTime::Now().Second());
    refreshId_ = loom.InvokeRepeatedly([this](float) { RefreshDate(); }, 60.0f, first);
}

void SystemDateTimeInfo::OnDisable() {
    if (Loom::Exists()) Loom::Instance().CancelInvoke(refreshId_);
    refreshId_ = 0;
}

void Delay::VisitFields(FieldVisitor& v) {
    v.Field("delayTime", delayTime);
}

void Delay::Start() {
    // Runs on the main-thread queue: the component's own tasks stop while its node is hidden.
    GetNode().SetActive(false);
    Loom::Instance().Start(DelayFunc());
}

Task Delay::DelayFunc() {
    // The component may be destroyed during the wait, which would leave node dangling; the token
    // is checked before the pointer is used.
    auto alive = AliveToken();
    Node* node = &GetNode();
    co_await WaitForSeconds(delayTime);
    if (*alive) node->SetActive(true);
}

}  // namespace dova
