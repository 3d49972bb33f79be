#pragma once

#include <array>
#include <string>

#include "engine/runtime/Event.h"
#include "engine/runtime/Task.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"

namespace dova {

class FieldVisitor;
class ResultContext;
class Text;
class UIImage;

/// The seat rows of the XueLiu and TuiDaoHu result windows (gold and competition): per seat a
/// score slot, its score text and the slot's fade group. Setting the window data keeps a copy of
/// the context and starts the window's stages afresh; `CanClick` and `Ended` follow the stages.
class UISeatResultWindow : public Component {
public:
    std::array<ComponentRef<UIImage>, 4> ScoreBGs;
    std::array<ComponentRef<Text>, 4> Scores;
    std::array<NodeHandle, 4> CGs;
    std::string Atlas = "ResultAtlas";

    void SetWindowData(const Value& context);
    void SetScoresState(bool state);

    [[nodiscard]] bool CanClick() const { return canClick_; }
    [[nodiscard]] bool Ended() const { return ended_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

    /// The window's stages, run as one task from a copy of the context.
    virtual Task Stages(Value context) = 0;
    /// Fades every slot's group to 1 (true) or 0 (false) over `duration` seconds; a slot faded
    /// out is hidden. A duration of 0 or less sets both at once.
    void FadeSlots(bool state, float duration);
    /// Seat i's slot, score and fade group, under their template names ("ScoreBGs0", ...).
    void VisitSeat(FieldVisitor& visitor, int i);

    bool canClick_ = false;
    bool ended_ = false;

private:
    Value context_;
    Event<const Value&>::Id dataId_ = 0;
};

/// The TuiDaoHu seat marks, shared by its gold and competition windows: per seat the self-draw
/// or dealt-in mark and the bonus-tile icon with its hit count.
class TDHSeatMarks {
public:
    std::array<ComponentRef<UIImage>, 4> HuInfo;
    std::array<ComponentRef<UIImage>, 4> MaIcons;
    std::array<ComponentRef<Text>, 4> MaCounts;

    void SetIconsState(bool state);
    void SetCountsState(bool state);

protected:
    /// The first "huCards" group of seat i decides the mark: a self-drawn tile marks seat i with
    /// `selfDrawn`, a discard marks the discarder's slot with `dealtIn` (none outside the four).
    void ShowWinMark(const ResultContext& ctx, int i, const std::string& atlas,
                     const std::string& selfDrawn, const std::string& dealtIn);
    /// With a "bonuses" list seat i shows its icon and "×" with the hits; without, no icon.
    void ShowBonusHits(const ResultContext& ctx, int i);
    /// Seat i's mark, icon and count ("HuInfo0", "MaIcons0", "MaCounts0", ...).
    void VisitMarks(FieldVisitor& visitor, int i);
};

}  // namespace dova
