#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Handle.h"
#include "json/JsonValue.h"

namespace dova {

class Button;
class Text;
class UIImage;
class UIMahjong;
class UIMeldButtonBoard;

/// The meld-choice board's mode.
enum class BoardState : std::int32_t { single = 0, multiple = 1, quick = 2, hide = 3 };

/// One kind button of the meld-choice board (chi, pung, kong, win) or its pass button: it
/// carries the declarations of its kind and declares, opens the options, or passes.
class UIMeldButton : public Component {
public:
    ComponentRef<UIMeldButtonBoard> Board;
    std::optional<int> Turn;
    std::vector<Value> Datas;

    void SetData(const Value& data, int turn);
    void ClearData();
    void OnClick();
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t clickId_ = 0;
};

/// One option button: the tiles of one declaration, with the chi or kong title.
class UIMeldChildrenButton : public Component {
public:
    ComponentRef<UIMeldButtonBoard> Board;
    ComponentRef<UIImage> Title;
    std::optional<int> Turn;
    Value Data;

    void SetData(const Value& data, int turn);
    void OnClick();
    /// The tiles shown, in their order (a chi puts the claimed tile first).
    [[nodiscard]] const std::vector<int>& Cards() const { return cards_; }
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<int> cards_;
    std::uint64_t clickId_ = 0;
};

/// The buttons of a meld choice: one per kind on offer and a pass button, or a row of option
/// buttons when one kind has several. A press raises "board.declare" {"id", "turn"}; after one
/// declaration the board is inert until the turn is accepted, refused or replaced, so a pass
/// followed by a pung never sends two declarations.
class UIMeldButtonBoard : public Component {
public:
    NodeHandle Container;
    ComponentRef<UIMeldButton> PassButton;
    ComponentRef<UIMeldButton> ChiButton;
    ComponentRef<UIMeldButton> PengButton;
    ComponentRef<UIMeldButton> GangButton;
    ComponentRef<UIMeldButton> HuButton;
    ComponentRef<Text> Tip;
    NodeHandle ChildrenContainer;
    ComponentRef<UIMeldChildrenButton> Template;
    ComponentRef<UIMeldButton> ChildPassButton;
    bool QuickMode = false;

    [[nodiscard]] int Id() const { return id_; }
    [[nodiscard]] BoardState State() const { return state_; }
    [[nodiscard]] const std::vector<UIMeldChildrenButton*>& Children() const { return children_; }
    /// Whether a declaration of the shown turn has been sent and not yet answered.
    [[nodiscard]] bool Declared() const { return declared_; }

    void ShowButtons(const Value& data);
    void HideButtons(int turn);
    void HideButtons() { HideButtons(id_); }
    void ResetTip();
    void SetTip(const std::string& text);
    void SetButtonData(const JsonArrayPtr& declarations);
    void ShowChildren(const JsonArrayPtr& datas, int turn);
    void onShowMeldsDetail(const JsonArrayPtr& datas) { ShowChildren(datas, id_); }
    void ClearChildren();
    void HideChildren();
    void MeldPrompt(const JsonArrayPtr& declarations);
    [[nodiscard]] static bool GetQiButtonToBoolWithDianPao();
    /// Raises "board.declare" once per turn; false when one was already sent.
    bool Declare(int id, std::optional<int> turn);

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate(const FrameTime& time) override;

private:
    std::vector<UIMeldChildrenButton*> children_;
    int id_ = 0;
    /// The offer whose buttons were last told to a driver outside (DOVA_ANNOUNCE_HAND).
    int announced_ = -1;
    BoardState state_ = BoardState::single;
    bool declared_ = false;
    std::uint64_t childPassId_ = 0;
};

}  // namespace dova
