#pragma once

#include <cstddef>
#include <string>

#include "engine/scene/Component.h"
#include "json/JsonValue.h"
#include "ui/UIGridItem.h"

namespace dova {

class InputField;
class Text;
class UIGrid;
class UIImage;

/// The profile panel (window "UserInfoWindow", opened from the lobby's player panel): name, id
/// and avatar, the masked phone number, the real-name status with its binding button, the
/// copyable player id, the owned head frames, and the buttons to the nickname, avatar and
/// records windows.
class UIUserInfo : public Component {
public:
    ComponentRef<Text> Phone;
    NodeHandle BtnID;
    NodeHandle ConfirmID;
    ComponentRef<UIGrid> Grid;
    ComponentRef<Text> Nickname;
    ComponentRef<Text> Uid;
    ComponentRef<UIImage> Avatar;
    NodeHandle CopyBtn;
    NodeHandle RenameBtn;
    NodeHandle AvatarBtn;
    NodeHandle RecordsBtn;
    NodeHandle CloseBtn;

    /// The first 3 characters, "*******", the last 2, for numbers of 5 characters or more;
    /// shorter ones as they are, empty as empty.
    [[nodiscard]] static std::string MaskPhone(const std::string& phone);
    void OnIDBingdingClick();
    void CopyID();
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};

/// A head-frame cell: the frame's icon, checked while worn; a click wears it or takes it off.
class AvatarFrameItem : public UIGridItem {
public:
    ComponentRef<UIImage> Icon;
    NodeHandle CheckMark;
    std::string itemAtlas = "ItemAtlas";
    bool isOn = false;

    void UpdateData() override;
    void OnItemClicked();
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnWornChanged(const Value& worn);
};

/// The nickname window "UserRenameWindow": a new name for one rename card ("cnCard"), checked
/// for emptiness, sameness and `MAX_NAME_LENGTH` before anything is sent.
class UIUserRename : public Component {
public:
    static constexpr std::size_t MAX_NAME_LENGTH = 12;  // characters
    ComponentRef<InputField> Input;
    ComponentRef<Text> cnCardNumber;
    NodeHandle ConfirmBtn;
    NodeHandle BuyBtn;
    NodeHandle CloseBtn;

    /// The card count text for the stored amount (null: none).
    [[nodiscard]] static std::string CardText(const Value& amount);
    void OnClicked();
    void OnBuyClicked();
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Rename(const std::string& name);
};

}  // namespace dova
