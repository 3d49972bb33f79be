#pragma once

#include <vector>

#include "engine/runtime/Event.h"
#include "engine/runtime/Task.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"

namespace dova {

class PageView;
class RectTransform;
class UIGrid;

/// The share-card window ("ShareTemplateWindow"): the cards of "shareInfo" (a JSON text of an
/// array) in a snapping page view; a share always passes through the single-card view, and the
/// overview returns when the share panel closes. One card shares at once and the window closes
/// with the panel. A missing or unreadable "shareInfo" is an empty list: no card, no share.
class UIShareTemplateWindow : public Component {
public:
    struct Arrow {
        NodeHandle node;
        void VisitFields(FieldVisitor& v) { v.Field("node", node); }
    };
    ComponentRef<PageView> PagesContainer;
    ComponentRef<UIGrid> List;
    std::vector<Arrow> Arrows;
    NodeHandle ShareButton;
    NodeHandle ReturnButton;
    ComponentRef<RectTransform> RectView;

    void SetData(const Value& data);
    void UpdateView();
    void OnClickShare();
    void OnClickReturn();
    [[nodiscard]] bool State() const noexcept { return state; }
    [[nodiscard]] const JsonArrayPtr& ShareInfo() const noexcept { return shareInfo; }
    [[nodiscard]] bool Capturing() const noexcept { return capturing_; }
    /// The card items of a window data: the array in its "shareInfo" text, objects only.
    [[nodiscard]] static JsonArrayPtr ReadShareInfo(const Value& data);

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Task Capture();
    void Hide();
    std::size_t Count() const;

    bool state = false;
    bool capturing_ = false;
    JsonArrayPtr shareInfo;
    Event<const Value&>::Id dataId_ = 0;
};

}  // namespace dova
