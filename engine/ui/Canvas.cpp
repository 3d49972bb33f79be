/*
 * Fits canvases to the screen and flattens their node trees into draw lists. Refresh sizes the
 * root in design units and scales it to pixels. Collect then walks down from that root, carrying
 * opacity, input flags and clip, and emits one entry per running graphic. Enabled canvases sit in
 * a shared list of raw pointers, from which Running picks and sorts those of one world.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/input/Screen.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace dova {

namespace {
std::vector<Canvas*>& Registered() {
    static std::vector<Canvas*> list;
    return list;
}

// State is passed by value, so what a node changes reaches its own graphics and its descendants
// but not its siblings.
void CollectNode(const Node& node, Canvas::Entry state, std::vector<Canvas::Entry>& out,
                 bool isRoot) {
    if (!node.ActiveInHierarchy()) return;
    if (auto* group = node.GetComponent<CanvasGroup>(); group && group->IsActiveAndEnabled()) {
        // Resets the group values only; a clip from a mask above still holds.
        if (group->ignoreParentGroups) {
            state.alpha = 1;
            state.interactable = true;
            state.blocksRaycasts = true;
        }
        // Nested groups multiply: 0.5 inside 0.5 draws at 0.25.
        state.alpha *= group->alpha;
        state.interactable = state.interactable && group->interactable;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    }
    if (auto* mask = node.GetComponent<RectMask2D>(); mask && mask->IsActiveAndEnabled() &&
                                                      node.Rect()) {
        Rect r = node.Rect()->WorldRect();
        // Intersects with the outer clip: 0..100 and 80..200 leave x 80, width 20. Disjoint masks
        // give size zero, which hides everything below.
        if (state.clipped) {
            float x0 = std::max(r.x, state.clip.x), y0 = std::max(r.y, state.clip.y);
            float x1 = std::min(r.x + r.width, state.clip.x + state.clip.width);
            float y1 = std::min(r.y + r.height, state.clip.y + state.clip.height);
            r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        }
        state.clipped = true;
        state.clip = r;
    }
    for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
        auto* graphic = dynamic_cast<Graphic*>(node.ComponentAt(i));
        if (graphic && graphic->IsActiveAndEnabled()) {
            Canvas::Entry e = state;
            e.graphic = graphic;
            out.push_back(e);
        }
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
        CollectNode(*node.Child(i), state, out, false);
}
}  // namespace

float Canvas::ScaleFactor() const {
    float sx = Screen::Width() / std::max(designMinSize.x, 1.0f);
    float sy = Screen::Height() / std::max(designMinSize.y, 1.0f);
    // The smaller ratio wins so the whole design area fits. The lower bound keeps Refresh from
    // dividing by zero when the screen has no size.
    return std::max(std::min(sx, sy), 1e-4f);
}

void Canvas::Refresh() {
    auto* rect = GetNode().GetOrAddComponent<RectTransform>();
    float s = ScaleFactor();
    float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->pivot = {0.5f, 0.5f};
    // At 2001 x 1500 with the default design size, s is 1.5 and the canvas measures 1334 x 1000
    // units.
    rect->sizeDelta = {w / s, h / s};
    rect->anchoredPosition = {w / 2, h / 2};
    GetNode().SetLocalRotation(Quaternion::Identity());
    GetNode().SetLocalScale({s, s, 1});
}

// Appends to out without clearing it.
void Canvas::Collect(std::vector<Entry>& out) const {
    Entry root{nullptr, 1, true, true, false, {}};
    CollectNode(GetNode(), root, out, true);
}

std::vector<Canvas*> Canvas::Running(const World& world) {
    std::vector<Canvas*> out;
    for (Canvas* c : Registered())
        if (c->GetWorld() == &world && c->IsActiveAndEnabled()) out.push_back(c);
    // Stable, so canvases with equal order stay in the order they were enabled.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

Canvas::~Canvas() { std::erase(Registered(), this); }

void Canvas::Awake() { Refresh(); }

void Canvas::OnEnable() {
    Refresh();
    Registered().push_back(this);
}

void Canvas::OnDisable() { std::erase(Registered(), this); }

void Canvas::VisitFields(FieldVisitor& v) {
    v.Field("sortingOrder", sortingOrder);
    v.Field("designMinSize", designMinSize);
    v.Field("designMaxSize", designMaxSize);
}

}  // namespace dova
