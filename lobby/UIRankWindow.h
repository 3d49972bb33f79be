#pragma once

#include <string>

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"
#include "ui/UIGridItem.h"

namespace dova {

class Text;
class UIGrid;

/// The rankings "RankWindow" (opened from the room list's ranking button): one ranking (window
/// data {"key"}, "cash" by default) from "ranks.{key}", first page asked for on opening, the
/// next page by the "more" button until the bottom, and the player's own line.
class UIRankWindow : public Component {
public:
    ComponentRef<UIGrid> Grid;
    ComponentRef<Text> MyNumber;
    ComponentRef<Text> MyName;
    ComponentRef<Text> MyScore;
    NodeHandle MoreBtn;
    NodeHandle CloseBtn;
    std::string Key = "cash";

    void Ask(bool nextPage);
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Observe();
    Event<const Value&>::Id dataId_ = 0;
};

/// A ranking row: place, name and score.
class UIRankItem : public UIGridItem {
public:
    ComponentRef<Text> Number;
    ComponentRef<Text> Name;
    ComponentRef<Text> Score;
    void UpdateData() override;
    void VisitFields(FieldVisitor& visitor) override;
};

}  // namespace dova
