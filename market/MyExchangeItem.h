#pragma once

#include "ui/UIGridItem.h"

namespace dova {

class Text;
class UIImage;

/// A row of the orders tab: a day title, an order (goods, count, date, the server's state text
/// and the action its state allows: cancel under review, confirm receipt once sent, share once
/// completed when sharing is on) or one detail line of an expanded order with a copy button for
/// its copyable text. Calling an order past review expands it (its detail lines are inserted
/// after it) or collapses it (exactly its own detail lines go). Cancel and confirm wait for
/// their reply or the request's time-out before they can be pressed again.
class MyExchangeItem : public UIGridItem {
public:
    NodeHandle Title;
    NodeHandle Item;
    NodeHandle DetailItem;
    ComponentRef<Text> TitleText;
    ComponentRef<Text> DetailItemText;
    ComponentRef<Text> Date;
    ComponentRef<Text> Time;
    ComponentRef<UIImage> Icon;
    ComponentRef<Text> Name;
    ComponentRef<Text> Amount;
    ComponentRef<Text> State;
    NodeHandle Triangle;
    NodeHandle BtnConfirm;
    NodeHandle BtnCancel;
    NodeHandle BtnShare;
    NodeHandle BtnCopy;

    void UpdateData() override;
    void UpdateState();
    void OnCancelClick();
    void OnConfirmClick();
    void OnShareClick();
    void ShowDetailInfoClick();
    void OnCopyClick();
    [[nodiscard]] static JsonArrayPtr CreateDetailList(const JsonObjectPtr& order);
    [[nodiscard]] bool Waiting() const noexcept { return waiting_; }
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;

private:
    void SendOrderRoute(const char* route);
    bool waiting_ = false;
};

}  // namespace dova
