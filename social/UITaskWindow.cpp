#include "social/UITaskWindow.h"

#include "core/JsonUtil.h"
#include "core/Loom.h"
#include "core/Store.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "net/CommandController.h"
#include "net/NetworkSeam.h"
#include "social/SocialViewParts.h"
#include "social/TaskItem.h"
#include "ui/UIButtonClicked.h"
#include "ui/UIGrid.h"
#include "ui/UIWindow.h"

namespace dova {
namespace {

std::string TextAt(const JsonArrayPtr& list, int index) {
    if (!list || index < 0 || static_cast<std::size_t>(index) >= list->Count()) return "";
    const Value& v = list->At(static_cast<std::size_t>(index));
    return v.IsString() ? v.AsString() : std::string();
}

}  // namespace

void UITaskWindow::SetData(const Value& scene) {
    curScene = scene.IsString() ? scene.AsString() : std::string();
    RequestList();
    social_view::Show(TaskGo, false);
    isShow = false;
}

void UITaskWindow::RequestList() {
    const std::uint64_t generation = ++requestGeneration_;
    auto alive = AliveToken();
    NetworkSeam::Request(kListRoute, JsonObject::Create(), [this, alive, generation](const JsonObjectPtr& reply) {
        if (*alive && generation == requestGeneration_ && GetNode().ActiveInHierarchy()) {
            ShowAnimation();
            SetInfo(JsonUtil::Ok(reply) ? reply : JsonObject::Create());
        }
        if (reply) CommandController::ProcessMessage(reply, "cmds");
    });
}

void UITaskWindow::ShowAnimation() {
    if (isShow) return;
    social_view::Show(TaskGo, true);
    Node* panel = TaskGo.Get();
    if (panel && curScene == "gametable") {
        social_view::Show(HorizontalClose, false);
        social_view::Show(VerticalClose, true);
        const float y = panel->LocalPosition().y;
        panel->SetLocalPosition({panel->LocalPosition().x, y + 510, 0});
        Tweens::LocalMoveY(*panel, y, 0.3f);
    } else if (panel && curScene == "cardlobby") {
        social_view::Show(HorizontalClose, true);
        social_view::Show(VerticalClose, false);
        const float x = panel->LocalPosition().x;
        panel->SetLocalPosition({x - 1021, panel->LocalPosition().y, 0});
        Tweens::LocalMoveX(*panel, x, 0.3f);
    }
    isShow = true;
}

void UITaskWindow::SetInfo(const JsonObjectPtr& response) {
    JsonArrayPtr challenges = JsonUtil::GetArray(Value(response), "challenges");
    if (!challenges) challenges = JsonArray::Create();
    // Deadlines count from the reply, not from each drawing of a row.
    TaskItem::FixDeadlines(challenges);
    if (UIGrid* grid = Grid.Get()) grid->SetData(challenges, 0);
    StopTimers();
    auto alive = AliveToken();
    curTitleArry = JsonUtil::GetArray(Value(response), "slogans");
    titleIndex = 0;
    social_view::SetText(Title, TextAt(curTitleArry, 0));
    if (curTitleArry && !curTitleArry->Empty())
        titleTimer_ = Loom::Instance().InvokeRepeatedly(
            [this, alive](float) {
                if (*alive) TitleMove();
            },
            10.f, 10.f);
    tipsArry = JsonUtil::GetArray(Value(response), "tips");
    bottomIndex = 0;
    social_view::SetText(BottomText, TextAt(tipsArry, 0));
    if (tipsArry && !tipsArry->Empty())
        tipTimer_ = Loom::Instance().InvokeRepeatedly(
            [this, alive](float) {
                if (*alive) BottomMove();
            },
            10.f, 10.f);
}

void UITaskWindow::TitleMove() {
    if (!curTitleArry || curTitleArry->Empty()) return;
    titleIndex = (titleIndex + 1) % static_cast<int>(curTitleArry->Count());
    social_view::SetText(Title, TextAt(curTitleArry, titleIndex));
}

void UITaskWindow::BottomMove() {
    if (!tipsArry || tipsArry->Empty()) return;
    bottomIndex = (bottomIndex + 1) % static_cast<int>(tipsArry->Count());
    social_view::SetText(BottomText, TextAt(tipsArry, bottomIndex));
}

void UITaskWindow::Hide() {
    if (auto* window = GetComponent<UIWindow>()) window->HideWindow();
}

void UITaskWindow::OnHorizontalClose() {
    Node* panel = TaskGo.Get();
    if (!panel) return Hide();
    auto alive = AliveToken();
    Tweens::LocalMoveX(*panel, panel->LocalPosition().x - 1021, 0.2f)->OnComplete([this, alive] {
        if (*alive) Hide();
    });
}

void UITaskWindow::OnVerticalClose() {
    Node* panel = TaskGo.Get();
    if (!panel) return Hide();
    auto alive = AliveToken();
    Tweens::LocalMoveY(*panel, panel->LocalPosition().y + 510, 0.2f)->OnComplete([this, alive] {
        if (*alive) Hide();
    });
}

void UITaskWindow::OnMaskClose() {
    if (curScene == "gametable") OnVerticalClose();
    else if (curScene == "cardlobby") OnHorizontalClose();
}

void UITaskWindow::StopTimers() {
    if (Loom::Exists()) {
        if (titleTimer_) Loom::Instance().CancelInvoke(titleTimer_);
        if (tipTimer_) Loom::Instance().CancelInvoke(tipTimer_);
    }
    titleTimer_ = tipTimer_ = 0;
}

void UITaskWindow::Awake() {
    auto alive = AliveToken();
    social_view::OnClick(HorizontalClose, alive, [this] { OnHorizontalClose(); });
    social_view::OnClick(VerticalClose, alive, [this] { OnVerticalClose(); });
    if (Node* mask = Mask.Get())
        EventTriggerListener::Get(*mask)->onClick = [this, alive](Node*) {
            if (*alive) OnMaskClose();
        };
}

void UITaskWindow::OnEnable() {
    if (auto* window = GetComponent<UIWindow>())
        dataId_ = window->OnSetWindowData.Subscribe([this](const Value& v) { SetData(v); });
    // A list handed over by the store (a server call, the gallery) shows like a reply.
    Store::Root().Register(this, kGotList, [this](Store*, ObserverCallbackEventArgs& e) {
        if (JsonObjectPtr reply = e.Context.AsObject()) {
            ShowAnimation();
            SetInfo(reply);
        }
    });
}

void UITaskWindow::OnDisable() {
    if (auto* window = GetComponent<UIWindow>()) window->OnSetWindowData.Unsubscribe(dataId_);
    Store::Root().Unregister(this);
    StopTimers();
}

void UITaskWindow::VisitFields(FieldVisitor& v) {
    v.Field("Title", Title);
    v.Field("Grid", Grid);
    v.Field("TaskGo", TaskGo);
    v.Field("HorizontalClose", HorizontalClose);
    v.Field("VerticalClose", VerticalClose);
    v.Field("Bottom", Bottom);
    v.Field("BottomText", BottomText);
    v.Field("Mask", Mask);
}

}  // namespace dova
