/*
 * Presents received rewards with a message, a row of action buttons and a one-shot animation. Data
 * arrives through the subscription that lives from OnEnable to OnDisable, and each delivery runs
 * SetWindowData, which rebuilds the buttons when it has entries for them. The button placed in the
 * window serves as the first action button and as the model for the copies. Its click handler from
 * Awake stays attached and stands back once the button has data.
 */
#include "market/UIGetItemsWindow.h"

#include "core/ButtonData.h"
#include "core/JsonUtil.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "market/ItemWidgets.h"
#include "market/UIItemList.h"
#include "net/CommandController.h"
#include "ui/GameHelper.h"
#include "ui/UIMessageBoxButton.h"

namespace dova {

void UIGetItemsWindow::SetWindowData(const Value& pData) {
    auto data = pData.AsObject();
    Value d(data);
    if (UIItemList* list = ItemList.Get()) list->SetData(JsonUtil::GetArray(d, "rewards"));

    auto entries = JsonUtil::GetArray(d, "buttons");
    UIMessageBoxButton* first = msgButton.Get();
    if (entries && !entries->Empty() && first) {
        // Copies made for earlier data go; the template button is reused.
        for (std::size_t i = 1; i < buttons_.size(); ++i) Node::Destroy(&buttons_[i]->GetNode());
        // The destroyed copies must leave the list too, or Buttons() would hand out dead pointers.
        buttons_.clear();
        Node* parent = first->GetNode().Parent();
        for (std::size_t i = 0; i < entries->Count(); ++i) {
            const Value& entry = entries->At(i);
            std::string text = JsonUtil::GetString(entry, "buttonTexts").value_or("");
            std::string link = JsonUtil::GetString(entry, "buttonClicks").value_or("");
            // The link is captured by value, as the press comes long after this loop; an entry
            // without a link makes a button that runs no command.
            auto button = ButtonData::Create(text, [link] {
                if (!link.empty()) CommandController::ProcessCommand(link);
            });
            // Three entries give the template itself and two copies under the same parent.
            UIMessageBoxButton* view = first;
            if (i > 0 && parent)
                view = GameHelper::CreateChild<UIMessageBoxButton>(*parent, *first);
            if (!view) continue;
            view->SetData(nullptr, button);
            view->GetNode().SetActive(true);
            buttons_.push_back(view);
        }
    }

    ItemWidgets::SetText(RewardsStr, JsonUtil::GetString(d, "content").value_or(""));

    if (Node* anim = GetNode().FindInDescendants("Anim")) {
        skin_ = JsonUtil::GetString(d, "windowType").value_or("") == "payResult" ? "chongzhi"
                                                                                 : "gongxi";
        anim->SetActive(true);
        if (auto* skeleton = anim->GetComponent<SkeletonAnimation>()) {
            // Cleared first, so an animation still running from earlier data doesn't carry over
            // into the new one.
            skeleton->ClearTracks();
            skeleton->Play(skin_, false);
        }
    }
}

void UIGetItemsWindow::Awake() {
    ItemWidgets::OnClick(*this, CloseButton, [this] { ItemWidgets::HideWindow(*this); });
    // The handler checks for data at the moment of the press, because Awake runs before the window
    // data decides what the button does.
    if (UIMessageBoxButton* button = msgButton.Get())
        ItemWidgets::OnClick(*button, {}, [this] {
            // The template's own button, not bound to a server entry, closes the window.
            if (UIMessageBoxButton* b = msgButton.Get(); b && !b->Data())
                ItemWidgets::HideWindow(*this);
        });
}

void UIGetItemsWindow::OnEnable() {
    dataId_ = ItemWidgets::SubscribeData(*this, [this](const Value& v) { SetWindowData(v); });
}

void UIGetItemsWindow::OnDisable() {
    ItemWidgets::UnsubscribeData(*this, dataId_);
    dataId_ = 0;
}

void UIGetItemsWindow::VisitFields(FieldVisitor& v) {
    v.Field("Title", Title);
    v.Field("RewardsStr", RewardsStr);
    v.Field("ItemList", ItemList);
    v.Field("msgButton", msgButton);
    v.Field("CloseButton", CloseButton);
}

}  // namespace dova
