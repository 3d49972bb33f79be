/*
 * Shows one of three static rule pages by following the state of three toggles. Window data and
 * the toggles' own change events both end in ShowPages, which derives visibility from the toggles
 * alone, so no separate selected tab has to be kept in step. The data subscription spans OnEnable
 * to OnDisable, while the click and toggle handlers are attached in Awake.
 */
#include "lobby/UIRuleWindow.h"

#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "ui/UIWindow.h"

namespace dova {
namespace {

// Prefers a window on the owner's own node, then tries the parents; callers must test for null.
UIWindow* WindowOf(Component& owner) {
    if (auto* window = owner.GetComponent<UIWindow>()) return window;
    return owner.GetNode().GetComponentInParent<UIWindow>();
}

}  // namespace

void UIRuleWindow::Awake() {
    // The handlers capture a raw this, so each reads the token before touching the component.
    auto alive = AliveToken();
    for (Toggle* toggle : {Toggle_zdtdh.Get(), Toggle_xlmj.Get(), Toggle_xzdd.Get()})
        if (toggle)
            toggle->onValueChanged.Subscribe([this, alive](bool) {
                if (*alive) ShowPages();
            });
    if (Node* close = CloseBtn.Get())
        if (auto* button = close->GetComponent<Button>())
            button->onClick.Subscribe([this, alive] {
                if (!*alive) return;
                if (UIWindow* window = WindowOf(*this)) window->HideWindow();
            });
    ShowPages();
}

void UIRuleWindow::OnEnable() {
    if (UIWindow* window = WindowOf(*this))
        dataId_ = window->OnSetWindowData.Subscribe([this](const Value& v) { SetData(v); });
}

void UIRuleWindow::OnDisable() {
    if (UIWindow* window = WindowOf(*this)) window->OnSetWindowData.Unsubscribe(dataId_);
    dataId_ = 0;
}

void UIRuleWindow::SetData(const Value& data) {
    if (!data.IsString()) return;
    const std::string& game = data.AsString();
    // "xlmj" picks Toggle_xlmj; an unknown string picks nothing and leaves the toggles as they
    // are.
    Toggle* chosen = game == "dztdh" ? Toggle_zdtdh.Get()
                     : game == "xlmj" ? Toggle_xlmj.Get()
                     : game == "xzdd" ? Toggle_xzdd.Get()
                                      : nullptr;
    if (chosen) chosen->SetIsOn(true);
    ShowPages();
}

void UIRuleWindow::ShowPages() {
    const std::pair<Toggle*, Node*> pages[] = {{Toggle_zdtdh.Get(), dztdhGo.Get()},
                                               {Toggle_xlmj.Get(), xlmjGo.Get()},
                                               {Toggle_xzdd.Get(), xzddGo.Get()}};
    // A page whose toggle is not set is hidden; a page that is not set is skipped.
    for (const auto& [toggle, page] : pages)
        if (page) page->SetActive(toggle && toggle->IsOn());
}

void UIRuleWindow::VisitFields(FieldVisitor& v) {
    v.Field("Toggle_zdtdh", Toggle_zdtdh);
    v.Field("Toggle_xlmj", Toggle_xlmj);
    v.Field("Toggle_xzdd", Toggle_xzdd);
    v.Field("dztdhGo", dztdhGo);
    v.Field("xlmjGo", xlmjGo);
    v.Field("xzddGo", xzddGo);
    v.Field("CloseBtn", CloseBtn);
}

}  // namespace dova
