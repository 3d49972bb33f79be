#pragma once

#include <functional>
#include <vector>

#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"

namespace dova {

class ScrollRect;

/// Turns a horizontal scroll view with one content child per page into a pager: a drag of more
/// than 100 units moves one page, a shorter one springs back, and the view glides to the page.
class PageView : public Component, public IBeginDragHandler, public IEndDragHandler {
public:
    /// Called with the new page when the page changes; owners set it and clear it on close.
    std::function<void(int)> OnPageChanged;
    float smooting = 4;
    /// Set per view in templates; the behaviour does not read it.
    float sensitivity = 0;

    /// Computes the page positions; call once the pages are in place.
    void Init();
    /// Jumps to a page; an index out of range logs "页码不存在" and changes nothing.
    void pageTo(int index);
    void SetPageIndex(int index);
    int CurrentPageIndex() const { return currentPageIndex; }
    void SetCurrentPageIndex(int index) { currentPageIndex = index; }
    const std::vector<float>& Positions() const { return posList; }
    bool Gliding() const { return !stopMove; }

    void OnBeginDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Update(const FrameTime& time) override;

private:
    ScrollRect* rect = nullptr;
    float targethorizontal = 0;
    bool isDrag = false;
    std::vector<float> posList;
    int currentPageIndex = -1;
    bool stopMove = true;
    float startTime = 0;
    float startDragHorizontal = 0;
    float startDragPosX = 0;
};

}  // namespace dova
