#pragma once

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"
#include "ui/UIGridItem.h"

namespace dova {

class Text;
class UIGrid;

/// The audit list ("ExchangeCheckList"): the player's own exchange orders handed over by the
/// exchange shop (its window data, an array), one `ExchangeCheckItem` row each; no data shows
/// the grid's empty mark.
class UIExchangeCheckWindow : public Component {
public:
    ComponentRef<UIGrid> Grid;
    NodeHandle CloseButton;

    void SetData(const Value& data);
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Event<const Value&>::Id dataId_ = 0;
};

/// One order of the audit list: its number, goods and count, state text, time
/// ("yyyy.MM.dd HH:mm") and first detail line; the copy button (shown only with copyable text)
/// copies it.
class ExchangeCheckItem : public UIGridItem {
public:
    ComponentRef<Text> Num;
    ComponentRef<Text> Name;
    ComponentRef<Text> State;
    ComponentRef<Text> Time;
    ComponentRef<Text> Desc;
    NodeHandle BtnCopy;

    void UpdateData() override;
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
};

}  // namespace dova
