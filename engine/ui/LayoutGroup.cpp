/*
 * Computes positions and sizes for a node's children in a row, a column or a grid, and can resize
 * a node to what its content needs. A rebuild collects the participating children, measures the
 * block they form, finds where the alignment puts it, and hands each child to Place, which writes
 * its rect. PreferredSize repeats the measuring without moving anything, and ContentSizeFitter
 * uses the result to size the node itself. Positions run from the group's top-left corner with y
 * downwards until Place converts them.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace dova {

void LayoutElement::VisitFields(FieldVisitor& v) {
    v.Field("ignoreLayout", ignoreLayout);
    v.Field("preferredWidth", preferredWidth);
    v.Field("preferredHeight", preferredHeight);
}

void LayoutGroup::VisitFields(FieldVisitor& v) {
    v.Field("paddingLeft", paddingLeft);
    v.Field("paddingRight", paddingRight);
    v.Field("paddingTop", paddingTop);
    v.Field("paddingBottom", paddingBottom);
    v.Field("childAlignment", childAlignment);
}

// Keeps the node's child order, which becomes the layout order.
std::vector<Node*> LayoutGroup::LayoutChildren() const {
    std::vector<Node*> out;
    for (std::size_t i = 0; i < GetNode().ChildCount(); ++i) {
        Node* child = GetNode().Child(i);
        if (!child->ActiveSelf() || !child->Rect()) continue;
        if (auto* e = child->GetComponent<LayoutElement>(); e && e->ignoreLayout) continue;
        out.push_back(child);
    }
    return out;
}

// Starts from the current size and replaces only the controlled axes. A layout element wins over
// text, and since just negative values mean unset, a preferred size of 0 is honoured.
Vec2 LayoutGroup::ChildSize(Node& child, bool controlWidth, bool controlHeight) {
    Vec2 size = child.Rect()->Size();
    auto* element = child.GetComponent<LayoutElement>();
    auto* text = child.GetComponent<Text>();
    if (controlWidth) {
        if (element && element->preferredWidth >= 0)
            size.x = element->preferredWidth;
        else if (text)
            size.x = text->PreferredWidth();
    }
    // The text's height is measured at the current width only if that width stays; a controlled
    // width is about to be replaced.
    if (controlHeight) {
        if (element && element->preferredHeight >= 0)
            size.y = element->preferredHeight;
        else if (text)
            size.y = text->Layout(controlWidth ? 0 : size.x).height;
    }
    return size;
}

void LayoutGroup::Place(Node& child, float x, float y, Vec2 size) {
    RectTransform* r = child.Rect();
    r->anchorMin = r->anchorMax = {0, 1};
    r->sizeDelta = size;
    // The anchored position refers to the pivot, and y points up. A 100 by 40 child with a centred
    // pivot placed at (10, 20) gets (60, -40).
    r->anchoredPosition = {x + r->pivot.x * size.x, -(y + (1 - r->pivot.y) * size.y)};
}

void HorizontalOrVerticalLayoutGroup::Rebuild() {
    auto* rect = GetNode().Rect();
    if (!rect) return;
    Vec2 area = rect->Size();
    float innerW = area.x - paddingLeft - paddingRight;
    float innerH = area.y - paddingTop - paddingBottom;
    auto children = LayoutChildren();
    std::vector<Vec2> sizes;
    float total = 0;
    for (Node* c : children) {
        Vec2 s = ChildSize(*c, childControlWidth, childControlHeight);
        // Expansion overrides the measured size on the cross axis only, so childForceExpandWidth
        // has no effect in a horizontal group.
        if (!vertical_ && childForceExpandHeight) s.y = innerH;
        if (vertical_ && childForceExpandWidth) s.x = innerW;
        sizes.push_back(s);
        total += vertical_ ? s.y : s.x;
    }
    // The check matters because size() is unsigned, and subtracting 1 from zero would wrap to a
    // huge number.
    if (!children.empty()) total += spacing * (children.size() - 1);
    int align = static_cast<int>(childAlignment);
    // The alignment value is read as row times 3 plus column: 5 gives ax 1 and ay 0.5, the right
    // edge at middle height.
    float ax = (align % 3) * 0.5f, ay = (align / 3) * 0.5f;
    // The free space on the main axis is shared out by the alignment: with 300 inside, a total of
    // 200 and ax 0.5, the row starts 50 past the left padding. If the children overflow, the
    // offset turns negative.
    float cursor = vertical_ ? paddingTop + (innerH - total) * ay : paddingLeft + (innerW - total) * ax;
    for (std::size_t i = 0; i < children.size(); ++i) {
        Vec2 s = sizes[i];
        if (vertical_) {
            float x = paddingLeft + (innerW - s.x) * ax;
            Place(*children[i], x, cursor, s);
            cursor += s.y + spacing;
        } else {
            float y = paddingTop + (innerH - s.y) * ay;
            Place(*children[i], cursor, y, s);
            cursor += s.x + spacing;
        }
    }
}

// Sums sizes along the main axis and takes the largest across it. Three children 100 wide with
// spacing 10 and padding 5 on both sides need a width of 330.
Vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    auto children = LayoutChildren();
    float main = 0, cross = 0;
    for (Node* c : children) {
        Vec2 s = ChildSize(*c, childControlWidth, childControlHeight);
        main += vertical_ ? s.y : s.x;
        cross = std::max(cross, vertical_ ? s.x : s.y);
    }
    if (!children.empty()) main += spacing * (children.size() - 1);
    float padW = static_cast<float>(paddingLeft + paddingRight);
    float padH = static_cast<float>(paddingTop + paddingBottom);
    return vertical_ ? Vec2{cross + padW, main + padH} : Vec2{main + padW, cross + padH};
}

void HorizontalOrVerticalLayoutGroup::VisitFields(FieldVisitor& v) {
    LayoutGroup::VisitFields(v);
    v.Field("spacing", spacing);
    v.Field("childControlWidth", childControlWidth);
    v.Field("childControlHeight", childControlHeight);
    v.Field("childForceExpandWidth", childForceExpandWidth);
    v.Field("childForceExpandHeight", childForceExpandHeight);
}

int GridLayoutGroup::Columns(std::size_t count) const {
    if (constraint == Constraint::FixedColumnCount) return std::max(1, constraintCount);
    if (constraint == Constraint::FixedRowCount) {
        int rows = std::max(1, constraintCount);
        // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
        return std::max(1, static_cast<int>((count + rows - 1) / rows));
    }
    auto* rect = GetNode().Rect();
    float width = rect ? rect->Size().x - paddingLeft - paddingRight : cellSize.x;
    // The last column has no spacing after it, so one spacing is added to the width first: cells
    // of 100 with spacing 10 in 320 give 330 / 110 = 3. The small constant keeps rounding error
    // from losing a column that just fits.
    int fit = static_cast<int>(std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x)));
    return std::max(1, fit);
}

void GridLayoutGroup::Rebuild() {
    auto* rect = GetNode().Rect();
    if (!rect) return;
    auto children = LayoutChildren();
    int columns = Columns(children.size());
    int rows = children.empty() ? 0 : static_cast<int>((children.size() + columns - 1) / columns);
    // Two children in a four-column grid form a block two cells wide, and that block is what gets
    // aligned.
    int usedColumns = std::min<int>(columns, static_cast<int>(children.size()));
    Vec2 area = rect->Size();
    float blockW = usedColumns * cellSize.x + std::max(0, usedColumns - 1) * spacing.x;
    float blockH = rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    int align = static_cast<int>(childAlignment);
    // The block is aligned as a whole, so a short last row still starts in the first column.
    float ox = paddingLeft + (area.x - paddingLeft - paddingRight - blockW) * (align % 3) * 0.5f;
    float oy = paddingTop + (area.y - paddingTop - paddingBottom - blockH) * (align / 3) * 0.5f;
    for (std::size_t i = 0; i < children.size(); ++i) {
        // With 4 columns, child 6 lands in column 2 of row 1.
        int col = static_cast<int>(i % columns), row = static_cast<int>(i / columns);
        Place(*children[i], ox + col * (cellSize.x + spacing.x), oy + row * (cellSize.y + spacing.y),
              cellSize);
    }
}

Vec2 GridLayoutGroup::PreferredSize() const {
    auto children = LayoutChildren();
    // Under the Flexible constraint the column count comes from the current width, so the
    // resulting height holds for that width only.
    int columns = Columns(children.size());
    int rows = children.empty() ? 0 : static_cast<int>((children.size() + columns - 1) / columns);
    int usedColumns = std::min<int>(columns, static_cast<int>(children.size()));
    return {paddingLeft + paddingRight + usedColumns * cellSize.x +
                std::max(0, usedColumns - 1) * spacing.x,
            paddingTop + paddingBottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
}

void GridLayoutGroup::VisitFields(FieldVisitor& v) {
    LayoutGroup::VisitFields(v);
    v.Field("cellSize", cellSize);
    v.Field("spacing", spacing);
    v.Field("constraint", constraint);
    v.Field("constraintCount", constraintCount);
}

// A layout group takes precedence over text, and a node with neither keeps its size. Text is
// measured at the current width unless the width is being fitted too.
void ContentSizeFitter::Fit() {
    auto* rect = GetNode().Rect();
    if (!rect) return;
    Vec2 size;
    if (auto* group = GetNode().GetComponent<LayoutGroup>())
        size = group->PreferredSize();
    else if (auto* text = GetNode().GetComponent<Text>())
        size = {text->PreferredWidth(), text->Layout(fitWidth ? 0 : rect->Size().x).height};
    else
        return;
    if (fitWidth) rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
    if (fitHeight) rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
}

void ContentSizeFitter::VisitFields(FieldVisitor& v) {
    v.Field("fitWidth", fitWidth);
    v.Field("fitHeight", fitHeight);
}

}  // namespace dova
