#include "ui/UIWindowController.h"

#include <algorithm>

#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIImage.h"
#include "net/bundle/AssetsHelper.h"
#include "ui/ActiveScene.h"
#include "ui/UIWindow.h"

namespace dova {

namespace {

struct Shared {
    std::vector<UIWindowController*> controllers;  // active, in activation order
    std::vector<Handle<UIWindow>> runningWindows;
    std::string currentStackLevelName;
    bool haveStackLevel = false;
    NodeHandle currentPopWindow;
    std::deque<UIWindowControllerMessage> popWindowQueue;
    UIWindowController::WindowLoader loader;
};

Shared& S() {
    static Shared shared;
    return shared;
}

std::shared_ptr<const Template> LoadFromBundles(std::string_view name) {
    AssetPtr asset = AssetsHelper::LoadWindow(name);
    if (!asset) return nullptr;
    JsonObjectPtr json = asset->Json();
    if (!json) return nullptr;
    return std::make_shared<Template>(std::string(name), json);
}

// The pop-up slot is taken while the pop-up window lives and has not begun to hide.
bool PopSlotTaken() {
    Node* node = S().currentPopWindow.Get();
    if (!node || !node->ActiveSelf()) return false;
    UIWindow* window = node->GetComponent<UIWindow>();
    return !window || window->CurrentWindowState() != UIWindowState::Hide;
}

}  // namespace

Event<UIWindowControllerMessage&> UIWindowController::OnCreateWindowCompleted;

UIWindow* UIWindowController::CreateWindow(const std::string& name, UIWindowState state,
                                           const Value& data) {
    UIWindowControllerMessage message;
    message.Name = name;
    message.Data = data;
    for (auto& handle : std::vector<Handle<UIWindow>>(S().runningWindows)) {
        UIWindow* window = handle.Get();
        if (window && window->WindowName == name && window->Monopolize) {
            SetWindowState(window->WindowName, state, data);
            OnCreateWindowCompleted.Raise(message);
            return window;
        }
    }
    if (S().controllers.empty()) return nullptr;
    return S().controllers.back()->UIWindowController_OnCreateWindow(message);
}

bool UIWindowController::SetWindowState(const std::string& name, UIWindowState state,
                                        const Value& data) {
    UIWindowMessage message{name, state, data, false};
    UIWindow::SetWindowState(message);
    return message.IsDone;
}

void UIWindowController::PopWindow(const std::string& name, const Value& data) {
    if (PopSlotTaken()) {
        UIWindowControllerMessage message;
        message.Name = name;
        message.Data = data;
        S().popWindowQueue.push_back(std::move(message));
        return;
    }
    UIWindow* window = CreateWindow(name, UIWindowState::Show, data);
    S().currentPopWindow = window ? NodeHandle(&window->GetNode()) : NodeHandle();
}

void UIWindowController::ClearWindow() {
    for (auto& handle : std::vector<Handle<UIWindow>>(S().runningWindows)) {
        UIWindow* window = handle.Get();
        if (window && window->WindowName.rfind("MessageBox", 0) != 0) window->HideWindow();
    }
}

bool UIWindowController::CheckWindow(std::string_view windowName) {
    for (auto& handle : S().runningWindows)
        if (UIWindow* w = handle.Get(); w && w->WindowName == windowName) return true;
    return false;
}

bool UIWindowController::Check() {
    return !S().controllers.empty();
}

int UIWindowController::WindowCount() {
    int count = 0;
    for (auto& handle : S().runningWindows)
        if (UIWindow* w = handle.Get(); w && w->GetNode().ActiveInHierarchy()) ++count;
    return count;
}

void UIWindowController::AddWindow(UIWindow* window) {
    std::string scene = ActiveSceneName();
    auto& s = S();
    if (!s.haveStackLevel || s.currentStackLevelName != scene) s.runningWindows.clear();
    s.currentStackLevelName = scene;
    s.haveStackLevel = true;
    std::erase_if(s.runningWindows, [](const Handle<UIWindow>& h) { return !h; });
    bool present = std::any_of(s.runningWindows.begin(), s.runningWindows.end(),
                               [&](const Handle<UIWindow>& h) { return h.Get() == window; });
    if (!present) s.runningWindows.emplace_back(window);
    for (auto& handle : s.runningWindows)
        if (UIWindow* w = handle.Get(); w && w->StickTop) w->GetNode().SetAsLastSibling();
}

void UIWindowController::RemoveWindow(UIWindow* window) {
    std::erase_if(S().runningWindows,
                  [&](const Handle<UIWindow>& h) { return !h || h.Get() == window; });
}

std::vector<UIWindow*> UIWindowController::RunningWindows() {
    std::vector<UIWindow*> out;
    for (auto& handle : S().runningWindows)
        if (UIWindow* w = handle.Get()) out.push_back(w);
    return out;
}

std::size_t UIWindowController::PopWindowQueueCount() {
    return S().popWindowQueue.size();
}

void UIWindowController::SetWindowLoader(WindowLoader loader) {
    S().loader = std::move(loader);
}

void UIWindowController::ResetShared() {
    auto& s = S();
    s.runningWindows.clear();
    s.haveStackLevel = false;
    s.currentStackLevelName.clear();
    s.currentPopWindow.Reset();
    s.popWindowQueue.clear();
    s.loader = nullptr;
}

UIWindow* UIWindowController::UIWindowController_OnCreateWindow(
    UIWindowControllerMessage& message) {
    if (message.Name.empty()) return nullptr;
    auto windowTemplate = S().loader ? S().loader(message.Name) : LoadFromBundles(message.Name);
    UIWindow* window = InstantiateWindow(message, windowTemplate);
    if (!window) Log::Error("Can not find " + message.Name + "!");
    return window;
}

UIWindow* UIWindowController::InstantiateWindow(
    UIWindowControllerMessage& message, const std::shared_ptr<const Template>& windowTemplate) {
    HideMask();
    if (windowTemplate && IsAlive()) {
        TemplateResult built = windowTemplate->Instantiate();
        if (!built) {
            Log::Error("Window template " + message.Name + ": " + built.error);
        } else {
            built.node->SetName(message.Name);
            built.node->SetActive(true);
            Node* node = GetNode().AddChild(std::move(built.node));
            UIWindow* window = node->GetComponent<UIWindow>();
            if (!window) {
                node->GetOrAddComponent<CanvasGroup>();
                window = node->AddComponent<UIWindow>();
            }
            message.Window = window;
            window->WindowName = message.Name;
            window->SetWindowData(message.Data);
            window->ShowWindow();
            AddWindow(window);
        }
    }
    OnCreateWindowCompleted.Raise(message);
    return message.Window;
}

void UIWindowController::ShowMask(float progress) {
    UIImage* mask = LoadingMask.Get();
    if (progress == 1 || !mask || mask->GetNode().ActiveSelf()) return;
    mask->GetNode().SetAsLastSibling();
    mask->GetNode().SetActive(true);
    mask->color.a = 0;
    Tweens::Fade(*mask, 0.5f, 0.5f)->SetDelay(0.5f);
}

void UIWindowController::HideMask() {
    UIImage* mask = LoadingMask.Get();
    if (mask && mask->GetNode().ActiveSelf()) mask->GetNode().SetActive(false);
}

void UIWindowController::OnEnable() {
    S().controllers.push_back(this);
    counted_ = true;
    if (UIImage* mask = LoadingMask.Get()) mask->GetNode().SetActive(false);
}

void UIWindowController::OnDisable() {
    if (!counted_) return;
    auto& list = S().controllers;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    counted_ = false;
}

void UIWindowController::Update(const FrameTime&) {
    auto& s = S();
    if (PopSlotTaken() || s.popWindowQueue.empty() || _poping) return;
    _poping = true;
    UIWindowControllerMessage message = std::move(s.popWindowQueue.front());
    s.popWindowQueue.pop_front();
    UIWindow* window = CreateWindow(message.Name, UIWindowState::Show, message.Data);
    s.currentPopWindow = window ? NodeHandle(&window->GetNode()) : NodeHandle();
    _poping = false;
}

void UIWindowController::VisitFields(FieldVisitor& v) {
    v.Field("LoadingMask", LoadingMask);
}

}  // namespace dova
