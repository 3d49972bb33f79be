/*
 * Queues broadcasts and runs their text across the enabled strips one at a time. AddMessage puts a
 * record on a static waiting list, and LoadMessage moves it from there into the queue of each
 * registered strip that matches its type. OnEnable registers a strip and loads at once, so it
 * picks up what arrived before it opened. Update starts ShowTask on the front record whenever
 * nothing is showing, and _isShowing keeps two runs from overlapping.
 */
#include "ui/UIScrollMessageController.h"

#include <algorithm>
#include <cmath>

#include "core/Store.h"
#include "core/JsonUtil.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace dova {

namespace {

std::vector<UIScrollMessageController*>& Controllers() {
    static std::vector<UIScrollMessageController*> list;
    return list;
}

std::vector<GameBroadcastDataPtr>& Waiting() {
    static std::vector<GameBroadcastDataPtr> list;
    return list;
}

}  // namespace

void UIScrollMessageController::AddMessage(const GameBroadcastDataPtr& data) {
    if (!data) return;
    if (data->Times == 0) data->Times = 1;
    auto& waiting = Waiting();
    // Waiting records are matched by text alone: a second "hi" with 2 runs raises a waiting one of
    // 3 runs to 5. A negative count already means endless and is left alone.
    auto same = std::find_if(waiting.begin(), waiting.end(),
                             [&](const GameBroadcastDataPtr& p) { return p->Text == data->Text; });
    if (same == waiting.end())
        waiting.push_back(data);
    else if ((*same)->Times > 0)
        (*same)->Times += data->Times;
    LoadMessage();
}

void UIScrollMessageController::LoadMessage() {
    auto& waiting = Waiting();
    std::vector<GameBroadcastDataPtr> left;
    // A record goes to each strip that matches, and the strips share the one object, not copies.
    // Unmatched records are gathered in order and become the new waiting list.
    for (const auto& p : waiting) {
        bool taken = false;
        for (auto* s : Controllers())
            if (s->ID.empty() || s->ID == p->Type) {
                s->Enqueue(p);
                taken = true;
            }
        if (!taken) left.push_back(p);
    }
    waiting = std::move(left);
}

void UIScrollMessageController::ClearMessage() {
    Waiting().clear();
}

std::size_t UIScrollMessageController::WaitingCount() {
    return Waiting().size();
}

void UIScrollMessageController::Enqueue(const GameBroadcastDataPtr& p) {
    auto same = std::find_if(_broadcast.begin(), _broadcast.end(),
                             [&](const GameBroadcastDataPtr& q) { return q->Text == p->Text; });
    // The queue may already hold this very object, and then its runs must not be added to
    // themselves.
    if (same == _broadcast.end())
        _broadcast.push_back(p);
    else if (*same != p && (*same)->Times > 0)
        (*same)->Times += p->Times;
}

Vec3 UIScrollMessageController::StartPosition() const {
    Vec2 size = Container.Get() ? Container.Get()->Size() : Vec2{0, 0};
    if (Type == PlayType::Horizontal) return {size.x * 0.5f, 0, 0};
    return {-size.x * 0.5f, -size.y * 0.5f, 0};
}

void UIScrollMessageController::OnEnable() {
    Controllers().push_back(this);
    LoadMessage();
}

void UIScrollMessageController::OnDisable() {
    auto& list = Controllers();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    _isShowing = false;
}

void UIScrollMessageController::Start() {
    Store::Root().Register(this, "command.broadcasted", [](Store*, ObserverCallbackEventArgs& e) {
        if (!e.Context.IsObject()) return;
        auto data = std::make_shared<GameBroadcastData>();
        data->Text = JsonUtil::GetString(e.Context, "text").value_or("");
        data->Type = JsonUtil::GetString(e.Context, "type").value_or("");
        data->SetSpeed(JsonUtil::GetInt(e.Context, "speed"));
        int times = JsonUtil::GetInt(e.Context, "times");
        data->Times = times == 0 ? 1 : times;
        AddMessage(data);
    });
    if (CanvasGroup* bg = BG.Get()) bg->alpha = 0;
    if (Text* text = MessageText.Get()) text->GetNode().SetLocalPosition(StartPosition());
}

void UIScrollMessageController::OnDestroy() {
    Store::Root().Unregister(this);
}

void UIScrollMessageController::Update(const FrameTime&) {
    if (_broadcast.empty() || _isShowing) return;
    StartTask(ShowTask(_broadcast.front()));
}

Task UIScrollMessageController::ShowTask(GameBroadcastDataPtr m) {
    _isShowing = true;
    if (CanvasGroup* bg = BG.Get()) Tweens::Fade(*bg, 1, 0.5f);
    Text* text = MessageText.Get();
    if (text) {
        text->GetNode().SetLocalPosition(StartPosition());
        text->SetText(m->Text);
    }
    if (Type == PlayType::Horizontal && text) {
        float t = text->PreferredWidth();
        float w = Container.Get() ? Container.Get()->Size().x : 0;
        // With w = 600, t = 300 and speed 120 the text runs from 300 to -600, a distance of w + t
        // = 900 units, in 7.5 seconds. The end is cut to a whole number.
        float end = std::trunc(-(t + w * 0.5f));
        Tweens::LocalMoveX(text->GetNode(), end, (w + t) / static_cast<float>(m->Speed()))
            ->SetEase(Ease::Linear);
        // The handle is tested again after each frame, so the wait also ends when it no longer
        // finds the text's node.
        NodeHandle node(&text->GetNode());
        while (node && node->LocalPosition().x > end) co_await WaitForFrames(1);
    }
    if (!_broadcast.empty() && _broadcast.front() == m) _broadcast.pop_front();
    // A record with 3 runs goes to the back with 2, which gives the others their turn; one on its
    // last run is dropped. A negative count is queued again unchanged and so never runs out.
    if (m->Times > 1) {
        --m->Times;
        _broadcast.push_back(m);
    } else if (m->Times < 0) {
        _broadcast.push_back(m);
    }
    // _isShowing stays true through the fade-out, so a broadcast arriving in that half second
    // cannot start its fade-in against it.
    if (_broadcast.empty()) {
        if (CanvasGroup* bg = BG.Get()) Tweens::Fade(*bg, 0, 0.5f);
        co_await WaitForSeconds(0.5);
    }
    _isShowing = false;
}

void UIScrollMessageController::VisitFields(FieldVisitor& v) {
    v.Field("ID", ID);
    v.Field("Type", Type);
    v.Field("BG", BG);
    v.Field("MessageText", MessageText);
    v.Field("Container", Container);
    v.Field("Delay", Delay);
}

}  // namespace dova
