#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace dova {

/// Sizes a node asks of its layout group; negative values mean "not set".
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1;
    float preferredHeight = -1;
    void VisitFields(FieldVisitor& visitor) override;
};

/// Base of the groups that place their active children (those with a rect, not ignoring
/// layout). Children are anchored to the group's top-left corner. Layout runs every frame
/// after Update, and at once through `Rebuild`.
class LayoutGroup : public Component {
public:
    int paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    /// Where the block of children sits when it is smaller than the group.
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    /// Places the children now.
    virtual void Rebuild() = 0;
    /// The size the group needs for its children, padding included.
    virtual Vec2 PreferredSize() const = 0;
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override { Rebuild(); }
    void LateUpdate(const FrameTime&) override { Rebuild(); }
    /// The children that take part.
    std::vector<Node*> LayoutChildren() const;
    /// The preferred size of a child: its layout element, its text, or its current size.
    static Vec2 ChildSize(Node& child, bool controlWidth, bool controlHeight);
    /// Puts a child's top-left corner at (x, y) from the group's top-left (y downwards) with
    /// the given size.
    static void Place(Node& child, float x, float y, Vec2 size);
};

/// Children side by side (horizontal) or one below the other (vertical).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    float spacing = 0;
    /// Set the children's size to their preferred size on that axis.
    bool childControlWidth = false;
    bool childControlHeight = false;
    /// Stretch children over the group on the cross axis.
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void Rebuild() override;
    Vec2 PreferredSize() const override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

/// Children in a grid of equal cells, filled row by row from the upper left.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void Rebuild() override;
    Vec2 PreferredSize() const override;
    /// Columns used for `count` children at the group's current width.
    int Columns(std::size_t count) const;
    void VisitFields(FieldVisitor& visitor) override;
};

/// Resizes its rect to the preferred size of the node's layout group or text (per axis).
class ContentSizeFitter : public Component {
public:
    bool fitWidth = false;
    bool fitHeight = true;
    void Fit();
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void LateUpdate(const FrameTime&) override { Fit(); }
};

}  // namespace dova
