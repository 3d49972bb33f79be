#pragma once

#include <cstdint>

#include "engine/math/Vector.h"
#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"
#include "social/RequestGuard.h"
#include "ui/UIGridItem.h"

namespace dova {

class Text;
class UIGrid;
class UIImage;

/// "SignUpInfoWindow": the players signed up for a competition, 20 a page with the total; the
/// next page loads when a drag ends at the list's end, one page request at a time (a request
/// without a reply stops blocking at the request time-out), and the list stops at 500 rows.
class UISignUpInfoWindow : public Component {
public:
    ComponentRef<UIGrid> PlayerList;
    ComponentRef<Text> PlayerCount;
    NodeHandle CloseButton;

    void SetWindowData(const Value& obj);
    void RequestSignUpInfo(int startIndex);
    void RequestMoreData();
    void OnEndDrag(Vec2 position);
    [[nodiscard]] bool Requesting() const { return _requestMatchRewardRecord.Busy(); }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    JsonObjectPtr _data;
    RequestGuard _requestMatchRewardRecord;
    int _startIndex = 0;
    Event<const Value&>::Id dataId_ = 0;
};

/// A row of the signed-up players: number, shortened name, avatar and place.
class UISignUpPlayerItem : public UIGridItem {
public:
    ComponentRef<Text> Index;
    ComponentRef<Text> Nickname;
    ComponentRef<UIImage> Avatar;
    ComponentRef<Text> Location;

    void UpdateData() override;
    void VisitFields(FieldVisitor& visitor) override;
};

/// "ShowTicketInfoWindow": the chosen entry ticket's picture, name and where to get it.
class UIShowTicketInfoWindow : public Component {
public:
    ComponentRef<UIImage> Icon;
    ComponentRef<Text> Name;
    ComponentRef<Text> SourceDesc;
    NodeHandle CloseButton;

    void SetData(const Value& ticketInfo);
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Event<const Value&>::Id dataId_ = 0;
};

}  // namespace dova
