/*
 * Maps pages to normalized scroll positions and glides between them. Init fills posList;
 * OnBeginDrag remembers where a drag starts, OnEndDrag picks the page from the distance and sets
 * the target, and Update moves the view there frame by frame. pageTo skips the glide and sets the
 * position directly.
 */
#include "ui/PageView.h"

#include <algorithm>

#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace dova {

void PageView::Init() {
    posList.clear();
    rect = GetComponent<ScrollRect>();
    Node* content = rect ? rect->content.Get() : nullptr;
    float w = content && content->Rect() ? content->Rect()->Size().x : 0;
    float v = GetNode().Rect() ? GetNode().Rect()->Size().x : 0;
    posList.push_back(0);
    int pages = content ? static_cast<int>(content->ChildCount()) : 0;
    // The scroll range is content minus view, so four pages of 100 in a content of 400 give 0,
    // 0.33, 0.67 and 1.
    for (int i = 1; i <= pages - 2; ++i) posList.push_back(w > v ? v * i / (w - v) : 1);
    posList.push_back(1);
}

void PageView::pageTo(int index) {
    if (index < 0 || index >= static_cast<int>(posList.size())) {
        Log::Warning("页码不存在");
        return;
    }
    if (rect) rect->SetNormalizedPosition({posList[index], rect->NormalizedPosition().y});
    SetPageIndex(index);
}

void PageView::SetPageIndex(int index) {
    Log::Information("SetPageIndex " + std::to_string(index));
    if (index == currentPageIndex) return;
    currentPageIndex = index;
    if (OnPageChanged) OnPageChanged(index);
}

void PageView::OnBeginDrag(PointerEventData&) {
    isDrag = true;
    if (!rect) return;
    startDragHorizontal = rect->NormalizedPosition().x;
    if (Node* content = rect->content.Get()) startDragPosX = content->LocalPosition().x;
}

void PageView::OnEndDrag(PointerEventData&) {
    Node* content = rect ? rect->content.Get() : nullptr;
    float d = content ? content->LocalPosition().x - startDragPosX : 0;
    int p = currentPageIndex;
    int count = static_cast<int>(posList.size());
    // Content moved to the right means the previous page, to the left the next one; the first and
    // last page have no neighbour beyond them.
    if (p > 0 && d > 100) {
        Log::Information(std::to_string(count) + " ----  " + std::to_string(p));
        --p;
    }
    if (d < -100 && p < count - 1) {
        Log::Information(std::to_string(count) + " ++++  " + std::to_string(p));
        ++p;
    }
    isDrag = false;
    if (p < 0 || p >= count) return;  // no page set yet and no move: nothing to glide to
    SetPageIndex(p);
    targethorizontal = posList[p];
    startTime = 0;
    stopMove = false;
}

void PageView::Update(const FrameTime& time) {
    if (isDrag || stopMove || !rect) return;
    startTime += static_cast<float>(time.deltaTime);
    float t = std::min(1.0f, startTime * smooting);
    Vec2 now = rect->NormalizedPosition();
    // Each step covers a growing share of the distance still left; at smooting 4 the share reaches
    // 1 after 0.25 seconds, and the view lands on the page.
    rect->SetNormalizedPosition({now.x + (targethorizontal - now.x) * t, now.y});
    if (t >= 1) stopMove = true;
}

void PageView::VisitFields(FieldVisitor& v) {
    v.Field("smooting", smooting);
    v.Field("sensitivity", sensitivity);
}

}  // namespace dova
