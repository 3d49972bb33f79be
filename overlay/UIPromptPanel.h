#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "rules/ReadHand.h"

namespace dova {

class Button;
class Text;
class UIImage;
class UIMahjong;

/// One discard marker of the ready-hand prompt: it floats over a hand tile whose discard
/// leaves the hand ready ("more" for the best discards), rises with its tile when that tile is
/// selected, and then opens the list of the tiles the hand would wait on.
class UIPromptHu : public Component {
public:
    ComponentRef<UIImage> Arrow;

    /// The hand tile to discard and what the hand waits on after that discard.
    struct Prompt {
        CardPtr Card;
        std::shared_ptr<const ReadHandInfo> Info;
    };

    void SetData(Prompt data, int max, bool hasMore);
    [[nodiscard]] const Prompt& Data() const { return data_; }
    [[nodiscard]] int CardId() const { return data_.Card ? data_.Card->Id() : -1; }
    [[nodiscard]] bool IsSelect() const { return isSelect_; }
    void SetIsSelect(bool select);
    void ShowPrompt();
    void HidePrompt();
    void OnSelectCard(std::optional<int> id);
    /// The tile id whose waiting list a marker has open now.
    static inline std::optional<int> ShowCode;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Prompt data_;
    bool isSelect_ = false;
    TweenPtr tp_;
};

/// The ready-hand prompt: discard markers over the hand tiles that leave the hand ready, and
/// the hold button that lists the tiles the current hand waits on with their points and the
/// copies still unseen. Markers and tile icons are pooled; at most 8 tiles are listed.
class UIPromptPanel : public Component {
public:
    NodeHandle Template;
    NodeHandle ContainerBG;
    NodeHandle Container;
    NodeHandle PromptContainer;
    NodeHandle MahjongTemplate;
    NodeHandle AllIcon;
    ComponentRef<Text> Count;
    /// Font styles of the total: above 0 and 0.
    std::string NormalFont;
    std::string DeadFont;
    ComponentRef<dova::Button> Button;
    NodeHandle AllTips;
    ComponentRef<dova::Button> StreamButton;

    static constexpr std::size_t kMaxListed = 8;

    [[nodiscard]] bool State() const { return state_; }
    void Hide();
    void HideArror();
    void OnButtonDown();
    void OnButtonUp();
    void OnClickStream();
    void UpdateByState();
    void UpdateBoard(const std::optional<ReadHandInfo>& datas);
    /// Shows the waiting-tile list of a result.
    void OnShowPrompt(const ReadHandInfo& info);
    /// The waiting tiles in listing order: the wild tile dropped, by the hand's suit weights,
    /// non-dots before dots, then by id.
    [[nodiscard]] static std::vector<ReadHand> Sort(const std::vector<ReadHand>& mahjongs);
    [[nodiscard]] const std::vector<UIPromptHu*>& Markers() const { return list_; }
    [[nodiscard]] const std::vector<UIMahjong*>& Icons() const { return mahjongs_; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Start() override;
    void OnDestroy() override;
    void Update(const FrameTime& time) override;

private:
    void OnWinPrompt(const Value& payload);
    void CreatePrompt(Vec3 position, UIPromptHu::Prompt data, int max, bool hasMore);
    UIMahjong* CreateMahjong(const ReadHand& hand);
    void ShowMahjong(UIMahjong& icon, const ReadHand& hand);
    void SetButton(bool shown);
    std::vector<UIPromptHu*> list_;
    std::vector<UIMahjong*> mahjongs_;
    bool state_ = false;
    bool wasPressed_ = false;
    std::uint64_t streamClick_ = 0;
};

}  // namespace dova
