#pragma once

#include <cstdint>

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"

namespace dova {

class Text;
class UIItemList;

/// The reading window ("MailReadWindow"): one mail as a letter with its attachments and the
/// claim, delete and collect buttons; a gain record shows read-only. It holds the record it was
/// opened with (shared, not copied), redraws from it after the mail events and hides itself
/// after any delete.
class UIMailReadWindow : public Component {
public:
    ComponentRef<Text> Title;
    ComponentRef<Text> Content;
    ComponentRef<Text> Sender;
    ComponentRef<Text> UserName;
    ComponentRef<Text> CreateTime;
    NodeHandle BtnDelete;
    NodeHandle BtnConllect;
    NodeHandle BtnConllected;
    NodeHandle BtnGot;
    NodeHandle BtnGet;
    /// The attached items.
    ComponentRef<UIItemList> ItemList;
    NodeHandle OperationParent;
    NodeHandle CGroup;
    NodeHandle CloseButton;

    /// {"isRecord", "mailData"}.
    void SetData(const Value& data);
    void OnClickGetButton();
    void OnDeleteClick();
    void OnConllectClick();
    [[nodiscard]] const Value& Data() const noexcept { return _data; }
    [[nodiscard]] bool IsRecord() const noexcept { return _isRecord; }
    [[nodiscard]] std::int32_t LastIdentity() const noexcept { return _identity; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void InitData(const Value& mail);
    void ShowClaimState();
    void ShowConllectState();
    JsonObjectPtr WithData(std::int32_t identity) const;

    Value _data;
    bool _isRecord = false;
    std::int32_t _identity = 0;
    Event<const Value&>::Id dataId_ = 0;
};

}  // namespace dova
