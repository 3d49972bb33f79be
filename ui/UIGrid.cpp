/*
 * Shows a long array through a small pool of cells inside a scroll view. InitGrid works out the
 * pool size; SetData and its relatives create the cells, size the content and let FocusIndex place
 * them. While scrolling, WrapContent moves cells that have left the mask to the other end and
 * fills them again. A cell's position is what decides its data index, so SlotPlace and
 * GetRealIndexByPos must stay exact counterparts.
 */
#include "ui/UIGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/UIGridItem.h"

namespace dova {

namespace {
int Count(const JsonArrayPtr& a) {
    return a ? static_cast<int>(a->Count()) : 0;
}
}  // namespace

void UIGrid::Awake() {
    InitGrid();
}

void UIGrid::OnDestroy() {
    // The subscription captures `this`, and the scroll view may sit on another node that outlives
    // the grid.
    if (ScrollRect* scroll = Scroll.Get()) scroll->onValueChanged.Unsubscribe(scrollId_);
}

// Runs once, from Awake or from an earlier SetData, whichever comes first. The derived sizes and
// counts are not worked out again, so Row, Column, Spacing and the mask size must be set before.
void UIGrid::InitGrid() {
    if (initialised_) return;
    initialised_ = true;
    // Without a scroll reference the grid uses its own node, and its own size becomes the mask.
    if (!Scroll.Get()) {
        Scroll.node = &GetNode();
        if (RectTransform* own = GetNode().Rect()) {
            own->anchorMin = own->anchorMax = {0.5f, 0.5f};
            MaskWidth = own->Size().x;
            MaskHeight = own->Size().y;
        }
    }
    // The visible window as seen from the mask's top left corner: x runs right from 0, y runs down
    // into negative values.
    rangeX_ = {0, MaskWidth};
    rangeY_ = {-MaskHeight, 0};
    if (Node* cell = CellTemplate.Get(); cell && cell->Rect()) {
        cellWidth_ = cell->Rect()->Size().x;
        cellHeight_ = cell->Rect()->Size().y;
    }
    ScrollRect* scroll = Scroll.Get();
    if (scroll) {
        scroll->horizontal = Horizontal;
        scroll->vertical = !Horizontal;
    }
    RectTransform* content = GetContent();
    if (Horizontal) {
        // Lines needed to cover the mask plus two spare ones for wrapping. A mask of 500 and a
        // pitch of 120 give ceil(4.17) + 2 = 7 lines, times Row.
        maxCellCount_ = (static_cast<int>(std::ceil(MaskWidth / PitchX())) + 2) * Row;
        cellCountPerLine_ = std::max(1, Row);
        if (content) {
            // Pinned to the left edge and stretched in height: position 0 is the start, and
            // scrolling towards the end makes x negative.
            content->anchorMin = {0, 0};
            content->anchorMax = {0, 1};
            content->pivot = {0, 0.5f};
            content->SetOffsetMin({content->OffsetMin().x, 0});
            content->SetOffsetMax({content->OffsetMax().x, 0});
        }
    } else {
        maxCellCount_ = (static_cast<int>(std::ceil(MaskHeight / PitchY())) + 2) * Column;
        cellCountPerLine_ = std::max(1, Column);
        if (content) {
            // Pinned to the top edge and stretched in width: position 0 is the start, and
            // scrolling towards the end makes y positive.
            content->anchorMin = {0, 1};
            content->anchorMax = {1, 1};
            content->pivot = {0.5f, 1};
            content->SetOffsetMin({0, content->OffsetMin().y});
            content->SetOffsetMax({0, content->OffsetMax().y});
        }
    }
    contentLastPos_ = ContentPos();
    if (scroll)
        scrollId_ = scroll->onValueChanged.Subscribe([this](Vec2 v) { ScrollingCallback(v); });
}

RectTransform* UIGrid::GetContent() const {
    ScrollRect* scroll = Scroll.Get();
    Node* content = scroll ? scroll->content.Get() : nullptr;
    return content ? content->Rect() : nullptr;
}

Vec2 UIGrid::ContentPos() const {
    RectTransform* content = GetContent();
    return content ? content->anchoredPosition : Vec2{0, 0};
}

// Also records the position as the last one seen, so the next scroll callback does not take a jump
// made by code for a scroll direction.
void UIGrid::SetContentPos(Vec2 pos) {
    if (RectTransform* content = GetContent()) content->anchoredPosition = pos;
    contentLastPos_ = pos;
}

Vec2 UIGrid::SlotPlace(int line, int slot) const {
    if (Horizontal) return {PitchX() * line + cellWidth_ / 2, -cellHeight_ / 2 - PitchY() * slot};
    return {PitchX() * slot + cellWidth_ / 2, -cellHeight_ / 2 - PitchY() * line};
}

// Inverse of SlotPlace. With three cells per line, (160, -220) gives floor(220 / 90) = 2 lines and
// floor(160 / 110) = 1 slot, so index 7. Cell centres lie well inside their pitch, so small float
// errors do not change the result.
int UIGrid::GetRealIndexByPos(Vec2 pos) const {
    auto fl = [](float v) { return static_cast<int>(std::floor(v)); };
    if (Horizontal) return fl(pos.x / PitchX()) * cellCountPerLine_ + fl(-pos.y / PitchY());
    return fl(-pos.y / PitchY()) * cellCountPerLine_ + fl(pos.x / PitchX());
}

int UIGrid::GetDataCount() const {
    return Count(gridData);
}

void UIGrid::SetData(const JsonArrayPtr& data, int focusIndex) {
    InitGrid();
    StopInertia();
    bool empty = Count(data) == 0;
    if (RectTransform* content = GetContent()) content->GetNode().SetActive(!empty);
    if (Node* mark = EmptyMark.Get()) mark->SetActive(empty);
    gridData = data;
    // The cells stay in place under the hidden content and are used again by the next data.
    if (empty) return;
    // The order matters: FocusIndex places existing cells and reads the content size for the end
    // of the list.
    CheckAndCreateCells();
    ResetContentSize();
    FocusIndex(focusIndex);
}

void UIGrid::SetData(const JsonArrayPtr& data, const JsonObjectPtr& extra, int focusIndex) {
    // Set first, because SetData fills the cells and each of them receives the extra data.
    SetExtraData(extra);
    SetData(data, focusIndex);
}

void UIGrid::UpdateData(const JsonArrayPtr& data, int focusIndex) {
    StopInertia();
    RectTransform* content = GetContent();
    // With an equal count the layout still fits, so cells are refilled where they stand and the
    // scroll position survives. Otherwise SetData lays everything out again, where a focus of -1
    // is clamped to the first item.
    if (data && gridData && Count(data) == Count(gridData) && content) {
        gridData = data;
        Node& node = content->GetNode();
        for (std::size_t k = 0; k < node.ChildCount(); ++k) {
            Node* child = node.Child(k);
            UpdateCellData(child, static_cast<int>(k),
                           GetRealIndexByPos(child->Rect()->anchoredPosition));
        }
        if (focusIndex != -1) FocusIndex(focusIndex);
        return;
    }
    SetData(data, focusIndex);
}

void UIGrid::AddData(const JsonArrayPtr& data, int focusIndex) {
    StopInertia();
    if (GetDataCount() == 0) return SetData(data, focusIndex);
    if (Count(data) == 0) return;
    if (RectTransform* content = GetContent()) content->GetNode().SetActive(true);
    if (Node* mark = EmptyMark.Get()) mark->SetActive(false);
    // Keeps the view at the former last item: with 10 items held, the focus is index 9 and the new
    // ones follow it.
    if (focusIndex == -1) focusIndex = GetDataCount() - 1;
    // Appends to the held array itself, so other holders of that array see the new items too.
    for (std::size_t i = 0; i < data->Count(); ++i) gridData->Add((*data)[i]);
    CheckAndCreateCells();
    ResetContentSize();
    FocusIndex(focusIndex);
}

// For use after the held array was changed in place. With -1 the scroll position is kept, unless
// the number of cells changed; new cells have no place yet, so the grid then goes back to the
// start.
void UIGrid::Refresh(int focusIndex) {
    if (GetDataCount() == 0) return Clear();
    bool changed = CheckAndCreateCells();
    ResetContentSize();
    if (focusIndex != -1)
        FocusIndex(focusIndex);
    else if (changed)
        FocusIndex(0);
    else
        RefreshItemData();
}

void UIGrid::Clear() {
    gridData = nullptr;
    if (RectTransform* content = GetContent()) content->GetNode().DestroyChildren();
    // The cache holds raw pointers into the cells just destroyed.
    tfCache.clear();
    if (Node* mark = EmptyMark.Get()) mark->SetActive(true);
}

bool UIGrid::CheckAndCreateCells() {
    RectTransform* content = GetContent();
    if (!content) return false;
    Node& node = content->GetNode();
    int n = cellCountPerLine_;
    int needed = std::min(maxCellCount_, GetDataCount());
    // Rounded up to full lines: 7 items at 3 per line need 9 cells. WrapContent divides the child
    // count by the line length and relies on this; the surplus cells are hidden by UpdateCellData.
    needed = (needed + n - 1) / n * n;
    int have = static_cast<int>(node.ChildCount());
    bool changed = false;
    if (have < needed) {
        CreateCells(needed - have);
        changed = true;
    } else if (have > needed) {
        // Goes from the last child down, so the indexes of those still to be removed stay valid.
        for (int k = have - 1; k >= needed; --k) {
            std::unique_ptr<Node> gone = node.Child(k)->Detach();
            Node::Destroy(gone.get());
        }
        changed = true;
    }
    // Child indexes and pointers may both have changed, so the cache is rebuilt even when the
    // count is right.
    tfCache.clear();
    for (std::size_t k = 0; k < node.ChildCount(); ++k)
        tfCache[static_cast<int>(k)] = node.Child(k)->Rect();
    return changed;
}

void UIGrid::CreateCells(int cellNum) {
    Node* cellTemplate = CellTemplate.Get();
    RectTransform* content = GetContent();
    if (!cellTemplate || !content) return;
    for (int i = 0; i < cellNum; ++i) {
        Node* cell = Node::Instantiate(*cellTemplate, &content->GetNode());
        // Anchored to the content's top left corner, the origin that SlotPlace measures from.
        if (RectTransform* rect = cell->Rect()) rect->anchorMin = rect->anchorMax = {0, 1};
        cell->SetActive(true);
    }
}

void UIGrid::ResetContentSize() {
    RectTransform* content = GetContent();
    if (!content) return;
    // Rounded up: 10 items at 3 per line make (10 + 2) / 3 = 4 lines. The last line has no gap
    // after it, hence the spacing taken off below.
    int lines = (GetDataCount() + cellCountPerLine_ - 1) / cellCountPerLine_;
    if (Horizontal)
        content->sizeDelta.x = PitchX() * lines - Spacing.x;
    else
        content->sizeDelta.y = PitchY() * lines - Spacing.y;
}

// Lays out all cells for one of three cases: near the start, in the middle, or near the end. With
// 5 visible lines of 3 and 100 items, indexes below 14 show the start, 14 to 84 put the item's
// line first, and 85 onwards show the end. The index is clamped, so -1 means the first item.
void UIGrid::FocusIndex(int index) {
    RectTransform* content = GetContent();
    int count = GetDataCount();
    if (!content || count == 0) return;
    int i = std::clamp(index, 0, count - 1);
    int n = cellCountPerLine_;
    float pitch = Horizontal ? PitchX() : PitchY();
    int visible = static_cast<int>(std::floor((Horizontal ? MaskWidth : MaskHeight) / pitch));
    Node& node = content->GetNode();
    int cells = static_cast<int>(node.ChildCount());
    auto place = [&](int k, Vec2 pos) {
        Node* cell = node.Child(k);
        cell->Rect()->anchoredPosition = pos;
        UpdateCellData(cell, k, GetRealIndexByPos(pos));
    };
    if (i < visible * n - 1) {
        for (int k = 0; k < cells; ++k) place(k, SlotPlace(k / n, k % n));
        SetContentPos(Horizontal ? Vec2{0, ContentPos().y} : Vec2{ContentPos().x, 0});
    } else if (visible * n + i < count) {
        // Whole lines before the focused one: index 50 at 3 per line and a pitch of 90 gives 16 *
        // 90 = 1440. Cells and content shift by the same amount in opposite directions, so the
        // line appears at the start of the mask.
        float g = static_cast<float>(i / n) * pitch;
        for (int k = 0; k < cells; ++k) {
            Vec2 pos = SlotPlace(k / n, k % n);
            if (Horizontal)
                pos.x += g;
            else
                pos.y -= g;
            place(k, pos);
        }
        SetContentPos(Horizontal ? Vec2{-g, ContentPos().y} : Vec2{ContentPos().x, g});
    } else {
        // Lines are placed backwards from the end, child 0 being in the last line, and the content
        // is set so that this line closes flush with the mask's far edge.
        float width = content->sizeDelta.x, height = content->sizeDelta.y;
        for (int k = 0; k < cells; ++k) {
            Vec2 slot = SlotPlace(0, k % n);
            Vec2 pos = Horizontal ? Vec2{width - cellWidth_ / 2 - PitchX() * (k / n), slot.y}
                                  : Vec2{slot.x, cellHeight_ / 2 - height + PitchY() * (k / n)};
            place(k, pos);
        }
        SetContentPos(Horizontal ? Vec2{-(width - MaskWidth), ContentPos().y}
                                 : Vec2{ContentPos().x, height - MaskHeight});
    }
    currentFocusIndex = i;
}

void UIGrid::UpdateCellData(Node* cell, int goIndex, int realIndex) {
    if (!cell) return;
    // Positions past the data occur in a partly filled last line and in spare lines; such cells
    // are hidden, and shown again once they hold a valid index.
    if (realIndex < 0 || realIndex >= GetDataCount()) {
        cell->SetActive(false);
        return;
    }
    cell->SetActive(true);
    auto context = std::make_shared<JsonObject>();
    context->Set("itemData", gridData->At(static_cast<std::size_t>(realIndex)));
    context->Set("index", realIndex);
    context->Set("gridData", Value(gridData));
    context->Set("extraData", extraData ? Value(extraData) : Value());
    if (auto* item = cell->GetComponent<UIGridItem>()) item->UpdateItem(Value(context), this);
}

// Refills each cell by the index its item already holds, without touching positions. Cells without
// a UIGridItem are passed over.
void UIGrid::RefreshItemData() {
    RectTransform* content = GetContent();
    if (!content) return;
    Node& node = content->GetNode();
    for (std::size_t k = 0; k < node.ChildCount(); ++k)
        if (auto* item = node.Child(k)->GetComponent<UIGridItem>())
            UpdateCellData(&item->GetNode(), static_cast<int>(k), item->index);
}

void UIGrid::ScrollingCallback(Vec2) {
    Vec2 pos = ContentPos();
    // The flag means that the coordinate grew. In a vertical grid that is towards the end of the
    // list, in a horizontal one towards its start.
    if (gridData) WrapContent(Horizontal ? pos.x > contentLastPos_.x : pos.y > contentLastPos_.y);
    contentLastPos_ = pos;
}

void UIGrid::WrapContent(bool isForWard) {
    // The pool can hold every item, so no cell has to serve two indexes.
    if (maxCellCount_ >= GetDataCount()) return;
    RectTransform* content = GetContent();
    if (!content) return;
    Node& node = content->GetNode();
    int lines = static_cast<int>(node.ChildCount()) / cellCountPerLine_;
    Vec2 contentPos = ContentPos();
    float width = content->sizeDelta.x, height = content->sizeDelta.y;
    for (std::size_t k = 0; k < node.ChildCount(); ++k) {
        auto it = tfCache.find(static_cast<int>(k));
        RectTransform* rect = it != tfCache.end() ? it->second : node.Child(k)->Rect();
        Vec2 pos = rect->anchoredPosition;
        bool moved = false;
        if (Horizontal) {
            // `span` plus one spacing equals lines * pitch, so a jump by both lands a cell exactly
            // one whole pool further on the same raster.
            float span = PitchX() * lines - Spacing.x;
            float c = pos.x + contentPos.x;
            if (isForWard && c + cellWidth_ / 2 > rangeX_.y + cellWidth_ + Spacing.x) {
                float x = pos.x - span - Spacing.x;
                if (x - cellWidth_ / 2 > -0.001f) pos.x = x, moved = true;
            } else if (!isForWard && c - cellWidth_ / 2 < rangeX_.x - cellWidth_ - Spacing.x) {
                float x = pos.x + span + Spacing.x;
                if (x - (width - cellWidth_ / 2) < 0.001f) pos.x = x, moved = true;
            }
        } else {
            float span = PitchY() * lines - Spacing.y;
            float c = pos.y + contentPos.y;
            if (isForWard && c - cellHeight_ / 2 > rangeY_.y + cellHeight_ + Spacing.y) {
                float y = pos.y - span - Spacing.y;
                // Stops at the last line's centre, so cells do not wrap past the end of the
                // content; the 0.001 absorbs float rounding.
                if (y - (cellHeight_ / 2 - height) > -0.001f) pos.y = y, moved = true;
            } else if (!isForWard && c + cellHeight_ / 2 < rangeY_.x - cellHeight_ - Spacing.y) {
                float y = pos.y + span + Spacing.y;
                // The same limit at the top: no cell goes above the first line.
                if (y + cellHeight_ / 2 < 0.001f) pos.y = y, moved = true;
            }
        }
        if (!moved) continue;
        rect->anchoredPosition = pos;
        // The new position is converted back to an index, so the cell shows the item that belongs
        // there.
        UpdateCellData(&rect->GetNode(), static_cast<int>(k), GetRealIndexByPos(pos));
    }
}

void UIGrid::VisitFields(FieldVisitor& v) {
    v.Field("CellTemplate", CellTemplate);
    v.Field("Horizontal", Horizontal);
    v.Field("Row", Row);
    v.Field("Column", Column);
    v.Field("Spacing", Spacing);
    v.Field("EmptyMark", EmptyMark);
    v.Field("Scroll", Scroll);
    v.Field("MaskWidth", MaskWidth);
    v.Field("MaskHeight", MaskHeight);
}

}  // namespace dova
