/*
 * Shows broadcast messages as text scrolling across a bar, one at a time from a queue. Messages
 * arrive through the store, are filtered by type against the current ID and inserted by order,
 * while ShowTask loops over the head of the queue. UIBroadcastTrigger changes the ID through the
 * store when its own node is enabled, and ShowTask then drops queued messages that no longer
 * match. One instance is current at a time; it registers with the store and is kept across scene
 * loads.
 */
#include "ui/UIBroadcast.h"

#include "core/Store.h"
#include "core/JsonUtil.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace dova {

namespace {

UIBroadcast* current = nullptr;

double Now() {
    return FrameLoop::Main().GetClock().Now();
}

int OrderOf(const Value& message) {
    return JsonUtil::GetInt(message, "order");
}

}  // namespace

UIBroadcast* UIBroadcast::Current() {
    return current;
}

// Takes a comma-separated list and accepts it if one element is "all" or occurs within ID; an
// empty ID accepts everything. With ID "RoomsWindow" and "CompetitionWindow,RoomsWindow", the
// first element ends at the comma at 17 and fails, then the search goes on from 18 and matches.
bool UIBroadcast::CheckType(std::string_view types) const {
    std::size_t start = 0;
    while (true) {
        std::size_t comma = types.find(',', start);
        std::string_view element = types.substr(
            start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (element == "all" || ID.empty() || ID.find(element) != std::string::npos) return true;
        if (comma == std::string_view::npos) return false;
        start = comma + 1;
    }
}

void UIBroadcast::OnBroadcast(const Value& context) {
    JsonObjectPtr message = context.AsObject();
    if (!message) return;
    // Messages are dropped during the first second after the bar is first enabled or the
    // application resumes.
    if (Now() - _resumeTime < 1) return;
    auto types = JsonUtil::GetString(context, "type");
    if (!types || !CheckType(*types)) return;
    if (JsonUtil::GetInt(context, "speed") == 0) message->Set("speed", 120);
    if (JsonUtil::GetInt(context, "times") == 0) message->Set("times", 1);
    int order = OrderOf(context);
    std::size_t at = _broadcast->Count();
    // Starts at 1 because the head may be on screen and must keep its place. Equal orders stay in
    // order of arrival. With orders 5, 1, 3 queued, a new 2 stops at index 2 and gives 5, 1, 2, 3.
    for (std::size_t i = 1; i < _broadcast->Count(); ++i)
        if (OrderOf((*_broadcast)[i]) > order) {
            at = i;
            break;
        }
    if (at == _broadcast->Count())
        _broadcast->Add(Value(message));
    else
        _broadcast->Insert(at, Value(message));
}

void UIBroadcast::OnRefreshId(const Value& context) {
    const auto id = context.TryGetString();
    if (!id) return;
    if (*id != ID) {
        // Only marks the change; ShowTask purges the queue at the start of its next pass, so a
        // message already scrolling finishes first.
        _isIdChanged = true;
        ID = *id;
    }
    Log::Information("broadcast id:<color=#ff0000>" + ID + "</color>");
}

// Keeps the messages whose types fit the new ID, in their old order. One without a type is
// dropped.
void UIBroadcast::Purge() {
    auto kept = std::make_shared<JsonArray>();
    for (std::size_t i = 0; i < _broadcast->Count(); ++i) {
        const Value& m = (*_broadcast)[i];
        auto types = JsonUtil::GetString(m, "type");
        if (types && CheckType(*types)) kept->Add(m);
    }
    _broadcast = kept;
    _isIdChanged = false;
}

Task UIBroadcast::ShowTask() {
    while (true) {
        // Has to come before the empty-queue branch: without a wait on that path the loop would
        // never give control back.
        co_await WaitForFrames(1);
        if (_isIdChanged) Purge();
        CanvasGroup* bg = BG.Get();
        if (_broadcast->Count() == 0) {
            // Covers a queue emptied by Purge while the bar was still visible; after the last
            // message the bar has already been faded out below.
            if (bg && bg->alpha > 0.9f) bg->alpha = 0;
            continue;
        }
        Value m = (*_broadcast)[0];
        Text* text = MessageText.Get();
        if (text) text->SetText(JsonUtil::GetString(m, "text").value_or(""));
        co_await WaitForFrames(1);
        if (bg) Tweens::Fade(*bg, 1, 0.5f);
        float w = text ? text->PreferredWidth() : 0;
        float c = Container.Get() ? Container.Get()->Size().x : 0;
        int speed = JsonUtil::GetInt(m, "speed");
        // OnBroadcast replaces only a speed of zero, so this also catches negative ones, which
        // would give a negative duration.
        if (speed <= 0) speed = 120;
        // The text travels from x = w to x = -c, a distance of w + c. With a text 600 wide, a
        // container 600 wide and speed 120, that takes 10 seconds; linear easing keeps the pace
        // even.
        float seconds = (w + c) / static_cast<float>(speed);
        if (text) {
            text->GetNode().SetLocalPosition({w, 0, 0});
            Tweens::LocalMoveX(text->GetNode(), -c, seconds)->SetEase(Ease::Linear);
        }
        co_await WaitForSeconds(seconds);
        JsonObjectPtr object = m.AsObject();
        int times = JsonUtil::GetInt(m, "times");
        // The queue can change during the waits above, so the head is compared by object before it
        // is removed.
        bool stillFirst = _broadcast->Count() > 0 && (*_broadcast)[0].AsObject() == object;
        // A message with times 3 is shown, set to 2, shown, set to 1, shown and then removed. It
        // stays at the head meanwhile, so its repeats come before the next message.
        if (times > 1 && object) {
            object->Set("times", times - 1);
        } else if (stillFirst) {
            _broadcast->RemoveAt(0);
        }
        if (_broadcast->Count() > 0) {
            co_await WaitForSeconds(1);
        } else {
            if (bg) Tweens::Fade(*bg, 0, 0.5f);
            co_await WaitForSeconds(0.5);
        }
    }
}

void UIBroadcast::RegisterActions() {
    Store::Root().Register(
        this, "broadcast.id.refresh",
        [this](Store*, ObserverCallbackEventArgs& e) { OnRefreshId(e.Context); });
    Store::Root().Register(
        this, "command.broadcasted",
        [this](Store*, ObserverCallbackEventArgs& e) { OnBroadcast(e.Context); });
    isRegist = true;
}

void UIBroadcast::OnEnable() {
    // A second instance destroys itself and leaves the first in charge. Start and OnDisable
    // compare with current for the same reason, so the extra one neither starts a task nor clears
    // the registration.
    if (current && current != this) {
        Node::Destroy(&GetNode());
        return;
    }
    if (!started_) _resumeTime = Now();
    current = this;
    RegisterActions();
}

void UIBroadcast::Start() {
    if (current != this) return;
    started_ = true;
    if (World* world = GetWorld()) world->DontDestroyOnLoad(&GetNode());
    StartTask(ShowTask());
}

void UIBroadcast::OnDisable() {
    if (current != this) return;
    current = nullptr;
    Store::Root().Unregister(this);
    isRegist = false;
}

void UIBroadcast::OnApplicationPause(bool paused) {
    if (paused) {
        // While paused the bar is off the store, so messages sent then are not queued. isRegist
        // keeps register and unregister calls paired.
        if (isRegist) {
            Store::Root().Unregister(this);
            isRegist = false;
        }
        return;
    }
    if (!isRegist) RegisterActions();
    _resumeTime = Now();
}

void UIBroadcast::VisitFields(FieldVisitor& v) {
    v.Field("ID", ID);
    v.Field("MessageText", MessageText);
    v.Field("Container", Container);
    v.Field("BG", BG);
}

bool UIBroadcastTrigger::CheckTypeIsWindow(std::string_view type) {
    return type == "RoomsWindow" || type == "CompetitionWindow";
}

void UIBroadcastTrigger::OnEnable() {
    // Remembers the ID to go back to right away, so that orgKey is already set if the window
    // closes before the delayed task has run.
    if (CheckTypeIsWindow(BroadcastType) && UIBroadcast::Current())
        orgKey = UIBroadcast::Current()->ID;
    StopAllTasks();
    StartTask(TriggerTask());
}

Task UIBroadcastTrigger::TriggerTask() {
    co_await WaitForSeconds(1);
    // Read again because the ID may have changed during the wait, for instance when another window
    // restored its own on closing.
    if (CheckTypeIsWindow(BroadcastType) && UIBroadcast::Current())
        orgKey = UIBroadcast::Current()->ID;
    Store::Root().Do("broadcast.id.refresh", Value(BroadcastType));
}

void UIBroadcastTrigger::OnDisable() {
    // Only the two window types put the former ID back; after other types the new ID stays in
    // force.
    if (CheckTypeIsWindow(BroadcastType)) Store::Root().Do("broadcast.id.refresh", Value(orgKey));
}

void UIBroadcastTrigger::VisitFields(FieldVisitor& v) {
    v.Field("BroadcastType", BroadcastType);
}

}  // namespace dova
