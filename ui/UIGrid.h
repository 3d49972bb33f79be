#pragma once

#include <map>

#include "engine/math/Vector.h"
#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"

namespace dova {

class RectTransform;
class ScrollRect;

/// Shows a JSON array as a scrolling list or grid of cells inside a scroll view, creating only
/// as many cells as fit in the viewport plus two lines and re-using them while the list
/// scrolls: a cell that leaves the viewport far enough moves to the other end of the block and
/// is filled with the item of its new place. Cells carry a `UIGridItem`.
///
/// Coordinates: the content's top-left corner is the cells' origin, x to the right, y up, so
/// rows lie at negative y; cells are anchored at that corner and placed by their centre.
class UIGrid : public Component {
public:
    NodeHandle CellTemplate;
    bool Horizontal = false;
    /// Cells per line of a horizontal grid.
    int Row = 1;
    /// Cells per line of a vertical grid.
    int Column = 1;
    Vec2 Spacing{0, 0};
    NodeHandle EmptyMark;
    ComponentRef<ScrollRect> Scroll;
    float MaskWidth = 0;
    float MaskHeight = 0;

    void SetData(const JsonArrayPtr& data, int focusIndex = 0);
    void SetData(const JsonArrayPtr& data, const JsonObjectPtr& extraData, int focusIndex);
    void SetExtraData(const JsonObjectPtr& data) { extraData = data; }
    /// Replaces the array, keeping the scroll position when the count is unchanged.
    void UpdateData(const JsonArrayPtr& data, int focusIndex = -1);
    /// Appends items; -1 keeps the view at the last item that was there before.
    void AddData(const JsonArrayPtr& data, int focusIndex = -1);
    void Refresh(int focusIndex = -1);
    /// Lays the cells out so that the item is in view.
    void FocusIndex(int index);
    void Clear();
    int GetDataCount() const;
    const JsonArrayPtr& GetData() const { return gridData; }
    RectTransform* GetContent() const;
    int CurrentFocusIndex() const { return currentFocusIndex; }
    int MaxCellCount() const { return maxCellCount_; }
    float CellWidth() const { return cellWidth_; }
    float CellHeight() const { return cellHeight_; }

    /// Re-places cells after the content moved (the scroll view calls it on every change).
    void ScrollingCallback(Vec2 value);

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void InitGrid();
    bool CheckAndCreateCells();
    void CreateCells(int cellNum);
    void ResetContentSize();
    int GetRealIndexByPos(Vec2 pos) const;
    void UpdateCellData(Node* cell, int goIndex, int realIndex);
    void RefreshItemData();
    void WrapContent(bool isForWard);
    void StopInertia() {}
    float PitchX() const { return cellWidth_ + Spacing.x; }
    float PitchY() const { return cellHeight_ + Spacing.y; }
    Vec2 SlotPlace(int line, int slot) const;
    Vec2 ContentPos() const;
    void SetContentPos(Vec2 pos);

    JsonArrayPtr gridData;
    JsonObjectPtr extraData;
    int currentFocusIndex = 0;
    std::map<int, RectTransform*> tfCache;
    float cellWidth_ = 0;
    float cellHeight_ = 0;
    int maxCellCount_ = 0;
    int cellCountPerLine_ = 1;
    Vec2 contentLastPos_{0, 0};
    Vec2 rangeX_{0, 0};
    Vec2 rangeY_{0, 0};
    bool initialised_ = false;
    Event<Vec2>::Id scrollId_ = 0;
};

}  // namespace dova
