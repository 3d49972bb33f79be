/*
 * Shows and hides a window with fade, slide and scale tweens, driven by messages addressed to it
 * by name. SetWindowState passes a message to the listening windows, and those with the matching
 * name run ShowWindow or HideWindow. Each stops the tweens in progress before starting its own,
 * and the end of the fade leads to ShowFinished or HideFinished. A finished hide destroys the node
 * or deactivates it, depending on AutoDestroy.
 */
#include "ui/UIWindow.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/UIWindowController.h"

namespace dova {

namespace {

// The windows that hear state messages, in the order they first became active.
std::vector<UIWindow*>& Listeners() {
    static std::vector<UIWindow*> listeners;
    return listeners;
}

bool IsZero(const Vec3& v) {
    return v.x == 0 && v.y == 0 && v.z == 0;
}
bool IsOne(const Vec3& v) {
    return v.x == 1 && v.y == 1 && v.z == 1;
}

}  // namespace

// Unlisten runs here as well as in OnDestroy, so the listener list cannot keep a pointer to a
// destructed window.
UIWindow::~UIWindow() {
    Unlisten();
}

CanvasGroup* UIWindow::WindowPanel() const {
    return GetComponent<CanvasGroup>();
}

void UIWindow::SetCurrentWindowState(UIWindowState state) {
    if (state == _state) return;
    _state = state;
    if (state == UIWindowState::Show) GetNode().SetActive(true);
}

void UIWindow::SetWindowData(const Value& data) {
    // Data raised with no subscriber is dropped, not kept for one that comes later.
    if (OnSetWindowData.HasSubscribers()) OnSetWindowData.Raise(data);
}

void UIWindow::ShowWindow() {
    SetCurrentWindowState(UIWindowState::Show);
    CanvasGroup* panel = WindowPanel();
    if (!panel) return;
    // A hide may still be fading. Left running, its completion would call HideFinished and
    // deactivate or destroy the window just shown.
    StopTweeners();
    panel->SetEnabled(true);
    panel->alpha = 0;
    if (Node* container = Container.Get()) {
        if (!IsZero(ShowFromOffset)) {
            Vec3 rest = container->LocalPosition();
            container->SetLocalPosition(ShowFromOffset);
            _offsetTweener = Tweens::LocalMove(*container, rest, Duration);
        } else {
            container->SetLocalPosition({0, 0, 0});
        }
        // A start scale of one means no scale effect. Otherwise the scaling takes half of Duration
        // and overshoots slightly before settling, so a Duration of 0.4 gives 0.2 seconds.
        if (!IsOne(ShowFromScale)) {
            Vec3 rest = container->LocalScale();
            container->SetLocalScale(ShowFromScale);
            _scaleTweener = Tweens::Scale(*container, rest, Duration * 0.5f);
            _scaleTweener->SetEase(Ease::OutBack);
        } else {
            container->SetLocalScale({1, 1, 1});
        }
    }
    // The tween may outlive this component, so its callback tests the token before using `this`.
    auto alive = AliveToken();
    _alphaTweener = Tweens::Fade(*panel, 1, Duration);
    _alphaTweener->OnComplete([this, alive] {
        if (*alive) ShowFinished();
    });
}

void UIWindow::HideWindow() {
    SetCurrentWindowState(UIWindowState::Hide);
    CanvasGroup* panel = WindowPanel();
    if (!panel) return;
    StopTweeners();
    if (Node* container = Container.Get()) {
        if (!IsZero(HideToOffset))
            _offsetTweener = Tweens::LocalMove(*container, HideToOffset, Duration);
        if (!IsOne(HideToScale))
            _scaleTweener = Tweens::Scale(*container, HideToScale, Duration * 0.5f);
    }
    OnHideWindow.Raise();
    auto alive = AliveToken();
    _alphaTweener = Tweens::Fade(*panel, 0, Duration);
    _alphaTweener->OnComplete([this, alive] {
        if (*alive) HideFinished();
    });
}

void UIWindow::StopTweeners() {
    for (TweenPtr* tween : {&_offsetTweener, &_alphaTweener, &_scaleTweener}) {
        if (!*tween) continue;
        (*tween)->Pause();
        (*tween)->Kill(false);
        // Clearing the pointer keeps PlayTweeners from resuming a tween that was killed.
        tween->reset();
    }
}

void UIWindow::PlayTweeners() {
    for (TweenPtr* tween : {&_offsetTweener, &_alphaTweener, &_scaleTweener})
        if (*tween) (*tween)->Play();
}

void UIWindow::ShowFinished() {
    OnShowWindowFinished.Raise();
}

void UIWindow::HideFinished() {
    if (!IsAlive()) return;
    OnHideWindowFinished.Raise();
    // A handler of the event may have destroyed the window, so it is tested again before the node
    // is touched.
    if (!IsAlive()) return;
    if (AutoDestroy)
        Node::Destroy(&GetNode());
    else
        GetNode().SetActive(false);
}

void UIWindow::SetWindowState(UIWindowMessage& message) {
    // A copy: handlers may destroy windows or create new ones.
    std::vector<Handle<UIWindow>> windows(Listeners().begin(), Listeners().end());
    for (auto& window : windows)
        if (UIWindow* w = window.Get()) w->UIWindowController_OnSetWindowState(message);
}

void UIWindow::UIWindowController_OnSetWindowState(UIWindowMessage& message) {
    if (!IsAlive()) return;
    if (message.Name != WindowName) return;
    if (message.State == UIWindowState::Show) {
        // Subscribers receive the data before the node is activated and before the fade starts.
        if (!message.Data.IsNull()) SetWindowData(message.Data);
        ShowWindow();
    } else if (message.State == UIWindowState::Hide) {
        HideWindow();
    }
    // Tells the sender that a window of this name took the message; it is set as soon as the
    // tweens are started, not when they end.
    message.IsDone = true;
}

void UIWindow::Awake() {}

void UIWindow::OnEnable() {
    // Deactivating the window does not take it off the list, so a hidden one still hears its next
    // Show message. The flag keeps repeated enabling from listing it twice.
    if (!listening_) {
        Listeners().push_back(this);
        listening_ = true;
    }
    OnShowWindow.Raise();
}

void UIWindow::OnDestroy() {
    // The tweens go first, so no completion callback arrives while the window is being taken
    // apart.
    StopTweeners();
    Unlisten();
    UIWindowController::RemoveWindow(this);
}

void UIWindow::Unlisten() {
    // The flag makes a second call do nothing, as when the destructor follows OnDestroy.
    if (!listening_) return;
    auto& list = Listeners();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    listening_ = false;
}

void UIWindow::VisitFields(FieldVisitor& v) {
    v.Field("WindowName", WindowName);
    v.Field("Monopolize", Monopolize);
    v.Field("AutoDestroy", AutoDestroy);
    v.Field("ShowFromOffset", ShowFromOffset);
    v.Field("ShowFromScale", ShowFromScale);
    v.Field("HideToOffset", HideToOffset);
    v.Field("HideToScale", HideToScale);
    v.Field("Duration", Duration);
    v.Field("StickTop", StickTop);
    v.Field("Container", Container);
}

}  // namespace dova
