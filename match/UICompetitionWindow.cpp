/*
 * Lists the competitions of one type at a time, with a button per type and a grid fed from a
 * cache. Setting the window's data creates the buttons, selects the first and starts a repeating
 * timer; clicks and timer ticks both end in OnClickButton, which requests the list for a key.
 * Replies update the cache for their own key, and the grid follows only if that key is still
 * selected. _currentKey links buttons, timer and replies.
 */
#include "match/UICompetitionWindow.h"

#include "core/JsonUtil.h"
#include "core/Loom.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "match/MatchController.h"
#include "match/MatchViewParts.h"
#include "ui/UIButtonClicked.h"
#include "ui/UIGrid.h"
#include "ui/UIWindow.h"

namespace dova {

void UICompetitionWindow::Awake() {
    match_view::OnClick(ReturnButton, AliveToken(), [this] { ToHideCompetitionWindow(); });
}

void UICompetitionWindow::OnEnable() {
    if (UIWindow* window = match_view::WindowOf(*this))
        dataId_ = window->OnSetWindowData.Subscribe([this](const Value& v) { SetData(v); });
    // The click event is static and shared by all type buttons, so one subscription covers buttons
    // created later. It must be removed in OnDisable.
    clickId_ = UISelectCompetitionListButton::OnClickButton.Subscribe([this](int key) { OnClickButton(key); });
}

void UICompetitionWindow::OnDisable() {
    if (UIWindow* window = match_view::WindowOf(*this)) window->OnSetWindowData.Unsubscribe(dataId_);
    UISelectCompetitionListButton::OnClickButton.Unsubscribe(clickId_);
    dataId_ = clickId_ = 0;
}

void UICompetitionWindow::OnDestroy() { StopTimer(); }

void UICompetitionWindow::StopTimer() {
    Loom::Instance().CancelInvoke(_timer);
    _timer = 0;
}

// The argument is ignored: the types and the refresh interval come from MatchConfig.
void UICompetitionWindow::SetData(const Value&) {
    const MatchConfig config = MatchConfig::Read();
    for (const Value& type : *config.Types) CreateButton(type.AsObject());
    StopTimer();
    if (_buttons.empty()) {
        // Nothing to list: no type to ask for, so no timer either.
        ShowWindowAnimation();
        return;
    }
    _currentKey = _buttons.front()->Key;
    auto alive = AliveToken();
    // Called directly so that the first list is requested at once and does not depend on the
    // timer.
    RefreshItmes();
    _timer = Loom::Instance().InvokeRepeatedly(
        [this, alive](float) {
            if (*alive) RefreshItmes();
        },
        config.RefreshSeconds, config.RefreshSeconds);
    ShowWindowAnimation();
}

void UICompetitionWindow::CreateButton(const JsonObjectPtr& data) {
    Node* source = TypeButtonTemplate.Get();
    Node* parent = ButtonContainer.Get();
    if (!source || !parent) return;
    Node* made = Node::Instantiate(*source, parent);
    if (!made) return;
    made->SetActive(true);
    auto* button = made->GetComponent<UISelectCompetitionListButton>();
    if (!button) return;
    _buttons.push_back(button);
    button->SetData(data);
}

// Only a change of key empties the grid and plays the entry animation. A timer tick passes the
// current key, so the shown list stays until the reply replaces it.
void UICompetitionWindow::OnClickButton(int key) {
    if (key != _currentKey) {
        playAnimation = true;
        CreateCompetitionList(nullptr);
    }
    // Set before the request, because the reply compares its key with this one.
    _currentKey = key;
    for (UISelectCompetitionListButton* button : _buttons) match_view::Show(button->Selected, button->Key == key);
    auto alive = AliveToken();
    MatchController::Instance().GetMatchList(key, _cache.Token(key), [this, alive, key](const JsonObjectPtr& reply) {
        if (!*alive || !JsonUtil::Ok(reply)) return;
        _cache.Apply(key, reply);
        if (reply->Contains("cacheToken"))
            Log::Information("Competition: hall.listed type=" + std::to_string(key) +
                             " count=" + std::to_string(_cache.List(key)->Count()));
        // A late reply is cached but not shown: after clicking type 2 and then type 3, the answer
        // for 2 updates its cache entry and stops here.
        if (key != _currentKey) return;
        if (JsonArrayPtr list = _cache.List(key)) CreateCompetitionList(list);
    });
}

void UICompetitionWindow::RefreshItmes() { OnClickButton(_currentKey); }

void UICompetitionWindow::CreateCompetitionList(const JsonArrayPtr& datas) {
    if (UIGrid* grid = MatchContainer.Get()) grid->UpdateData(datas, -1);
    // The flag is used up by the first call, so after a change of type the animation starts with
    // the emptied grid and the reply's list does not start it again.
    if (playAnimation) {
        playAnimation = false;
        PlayAnimation(true);
    }
}

void UICompetitionWindow::ShowWindowAnimation() {
    Node* buttons = ButtonsBG.Get();
    Node* back = ReturnButtonsBG.Get();
    if (buttons) {
        const Vec3 p = buttons->LocalPosition();
        // Placed to the left first, then slid to x 0. The delay lets the return bar lead by 0.2
        // seconds.
        buttons->SetLocalPosition({-220, p.y, p.z});
        Tweens::LocalMoveX(*buttons, 0, 0.3f)->SetDelay(0.2f).SetEase(Ease::OutQuart);
    }
    if (back) {
        const Vec3 p = back->LocalPosition();
        back->SetLocalPosition({-426, p.y, p.z});
        Tweens::LocalMoveX(*back, 0, 0.3f)->SetEase(Ease::OutQuart);
    }
}

void UICompetitionWindow::ToHideCompetitionWindow() {
    if (Node* back = ReturnButtonsBG.Get()) Tweens::LocalMoveX(*back, -426, 0.3f)->SetEase(Ease::OutQuart);
    if (Node* buttons = ButtonsBG.Get())
        Tweens::LocalMoveX(*buttons, -426, 0.3f)->SetDelay(0.2f).SetEase(Ease::OutQuart);
    PlayAnimation(false);
}

void UICompetitionWindow::PlayAnimation(bool isShow) {
    // Scrolling is off while the entries move; ActiveScroll turns it back on after 1.04 seconds.
    if (ScrollRect* scroll = Scroll.Get()) scroll->SetEnabled(false);
    OnPlay.Raise(isShow);
    if (isShow) {
        // Stops the wait of an earlier animation. If a second one starts at 0.5 seconds, the old
        // wait would enable scrolling at 1.04 instead of 1.54.
        invokeMethod.Stop();
        invokeMethod = StartTask(ActiveScroll());
    } else {
        StartTask(close());
    }
}

Task UICompetitionWindow::ActiveScroll() {
    co_await WaitForSeconds(1.04);
    if (ScrollRect* scroll = Scroll.Get()) scroll->SetEnabled(true);
}

Task UICompetitionWindow::close() {
    co_await WaitForSeconds(0.4);
    if (UIWindow* window = match_view::WindowOf(*this)) window->HideWindow();
}

void UICompetitionWindow::VisitFields(FieldVisitor& v) {
    v.Field("TypeButtonTemplate", TypeButtonTemplate);
    v.Field("ButtonContainer", ButtonContainer);
    v.Field("MatchContainer", MatchContainer);
    v.Field("Scroll", Scroll);
    v.Field("ButtonsBG", ButtonsBG);
    v.Field("ReturnButtonsBG", ReturnButtonsBG);
    v.Field("ReturnButton", ReturnButton);
}

void UISelectCompetitionListButton::Awake() {
    auto alive = AliveToken();
    EventTriggerListener::Get(GetNode())->onClick = [this, alive](Node*) {
        if (*alive) OnClick();
    };
}

void UISelectCompetitionListButton::SetData(const JsonObjectPtr& data) {
    _data = data;
    // A missing type becomes key 0, which OnClick treats as not selectable and never raises.
    Key = JsonUtil::GetInt(Value(data), "type", 0);
    const std::string name = JsonUtil::GetString(Value(data), "name").value_or("");
    if (Node* labels = ButonText.Get()) {
        std::vector<Text*> texts;
        labels->GetComponentsInChildren(texts, true);
        // Every text found under the label node gets the same name, so the captions agree
        // whichever one is displayed.
        for (Text* text : texts) text->SetText(name);
    }
}

void UISelectCompetitionListButton::OnClick() {
    if (Key != 0) OnClickButton.Raise(Key);
}

void UISelectCompetitionListButton::VisitFields(FieldVisitor& v) {
    v.Field("ButonText", ButonText);
    v.Field("Selected", Selected);
}

}  // namespace dova
