/*
 * Pages through the large pictures of a goods record. SetData collects the links into urlList and
 * goes back to the first page, InitPage adjusts the dots, and ShowPage requests the picture at
 * curIndex and moves the mark. The arrow buttons change curIndex within the list and call ShowPage
 * again. Downloads finish later, so SetImage numbers its requests and drops replies that are no
 * longer wanted.
 */
#include "market/UIExchangeGoodsImageWindow.h"

#include "core/Cache.h"
#include "core/JsonUtil.h"
#include "core/Operation.h"
#include "engine/platform/Image.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "market/ItemWidgets.h"

namespace dova {

void UIExchangeGoodsImageWindow::Awake() {
    ItemWidgets::OnClick(*this, LeftButton, [this] { OnLeftClicked(); });
    ItemWidgets::OnClick(*this, RightButton, [this] { OnRightClicked(); });
    ItemWidgets::OnClick(*this, CloseButton, [this] { ItemWidgets::HideWindow(*this); });
    // The template itself stays hidden; only its copies serve as dots.
    if (Node* cell = PageCell.Get()) cell->SetActive(false);
}

void UIExchangeGoodsImageWindow::OnEnable() {
    dataId_ = ItemWidgets::SubscribeData(*this, [this](const Value& v) { SetData(v); });
}

void UIExchangeGoodsImageWindow::OnDisable() {
    ItemWidgets::UnsubscribeData(*this, dataId_);
    dataId_ = 0;
}

void UIExchangeGoodsImageWindow::OnDestroy() { Cache::ClearMemory(imageCacheKey); }

void UIExchangeGoodsImageWindow::SetData(const Value& data) {
    curData = data.AsObject();
    // Cleared before the null check, so the arrows do nothing when the window gets no record.
    urlList.clear();
    curIndex = 0;
    if (!curData) return;
    // Entries that are no text or are empty are skipped, so the page count matches the links that
    // can be requested.
    if (auto links = JsonUtil::GetArray(data, "largeIcons"))
        for (const Value& link : *links)
            if (link.IsString() && !link.AsString().empty()) urlList.push_back(link.AsString());
    InitPage(static_cast<int>(urlList.size()));
    // The picture of an earlier record is hidden, so the hint behind it can be seen until the new
    // one arrives.
    if (RawImage* image = Image.Get()) image->GetNode().SetActive(false);
    ItemWidgets::SetText(Hint, urlList.empty() ? "暂无图片" : "图片加载中…");
    if (!urlList.empty()) ShowPage();
}

// The mark stands for the current page, so one dot fewer than pages is needed: 3 pages take 2 dots
// and the mark, 1 page the mark alone, and 0 pages neither.
void UIExchangeGoodsImageWindow::InitPage(int total) {
    Node* parent = PageParent.Get();
    Node* cell = PageCell.Get();
    if (!parent || !cell) return;
    // Dots of an earlier record are reused, so opening the window again adds none.
    const std::size_t wanted = total > 1 ? static_cast<std::size_t>(total - 1) : 0;
    while (dots_.size() < wanted) {
        Node* dot = Node::Instantiate(*cell, parent);
        // Without this break a failed copy would keep the loop running forever, as dots_ would not
        // grow.
        if (!dot) break;
        dots_.push_back(dot);
    }
    // Surplus dots are switched off and kept. After a record with 5 pages, one with 3 leaves 4
    // dots of which 2 are active.
    for (std::size_t i = 0; i < dots_.size(); ++i) dots_[i]->SetActive(i < wanted);
    if (Node* mark = SelectPage.Get()) {
        mark->SetActive(total > 0);
        mark->SetSiblingIndex(0);
    }
}

int UIExchangeGoodsImageWindow::ShownDots() const {
    int shown = 0;
    for (Node* dot : dots_) shown += dot->ActiveSelf() ? 1 : 0;
    if (Node* mark = SelectPage.Get(); mark && mark->ActiveSelf()) ++shown;
    return shown;
}

void UIExchangeGoodsImageWindow::SetImage(const std::string& link) {
    const std::uint64_t ticket = ++ticket_;
    auto alive = AliveToken();
    Cache::GetWwwTexture(
        link,
        [this, alive, ticket, link](const std::shared_ptr<Operation>& operation) {
            // The alive flag must be tested before ticket_, since a destroyed window's members may
            // not be read. If requests 4 and 5 are both running, ticket_ is 5 and the reply to 4
            // is dropped.
            if (!operation->Done() || !*alive || ticket != ticket_) return;
            if (operation->State() != OperationState::Successful) {
                Log::Warning("goods picture not loaded: " + link);
                return;
            }
            auto picture = operation->Result.AsRecord<dova::Image>();
            if (RawImage* image = Image.Get(); image && picture) {
                image->SetTexture(Texture::FromImage(link, *picture));
                image->GetNode().SetActive(true);
            }
        },
        imageCacheKey, false);
}

void UIExchangeGoodsImageWindow::ShowPage() {
    if (curIndex < 0 || curIndex >= static_cast<int>(urlList.size())) return;
    SetImage(urlList[static_cast<std::size_t>(curIndex)]);
    // The mark moves and the dots stay in order: between two dots, index 1 puts it in the middle.
    if (Node* mark = SelectPage.Get()) mark->SetSiblingIndex(curIndex);
}

void UIExchangeGoodsImageWindow::OnLeftClicked() {
    if (curIndex <= 0) return;
    --curIndex;
    ShowPage();
}

void UIExchangeGoodsImageWindow::OnRightClicked() {
    if (curIndex + 1 >= static_cast<int>(urlList.size())) return;
    ++curIndex;
    ShowPage();
}

void UIExchangeGoodsImageWindow::VisitFields(FieldVisitor& v) {
    v.Field("Image", Image);
    v.Field("Hint", Hint);
    v.Field("PageCell", PageCell);
    v.Field("PageParent", PageParent);
    v.Field("SelectPage", SelectPage);
    v.Field("LeftButton", LeftButton);
    v.Field("RightButton", RightButton);
    v.Field("CloseButton", CloseButton);
}

}  // namespace dova
