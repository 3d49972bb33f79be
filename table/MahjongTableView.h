#pragma once

#include <optional>
#include <vector>

#include "json/JsonValue.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Handle.h"
#include "rules/Card.h"
#include "rules/ShowCardInfo.h"

namespace dova {

class ChangeCardsContainer;
class DiceController;
class MahjongGrid;
class MahjongHandContainer;
class MahjongTableCenter;

/// The 3D table: the four wall sides with their head and tail cursors, the four seats' hands
/// (each with its discard, meld and won-tiles areas), the exchange piles, the dice, the marker
/// over the last discard and the centre with its turn lights. The table controller calls it for
/// every board event: it builds the wall from the dice, deals in packets, takes each drawn tile
/// off the wall, routes discards, claims and won tiles to their seats, and rebuilds the whole
/// table from a board snapshot. Seat indices outside 0 to 3 are logged and change nothing.
class MahjongTableView : public Component {
public:
    static constexpr int DefaultCatchCount = 4;
    static constexpr float CatchDuration = 0.2f;
    static constexpr Vec3 kOutAreaPositions[4] = {
        {-0.04f, 0.062f, 0.156f}, {-0.12f, 0.062f, -0.05f}, {0.04f, 0.062f, -0.14f},
        {0.12f, 0.062f, 0.05f}};

    ComponentRef<MahjongTableCenter> Center;
    NodeHandle Groove;
    ComponentRef<MahjongGrid> MahjongGrids[4];
    ComponentRef<MahjongHandContainer> Players[4];
    ComponentRef<ChangeCardsContainer> ChangeCards[4];
    NodeHandle ChangeContainer;
    ComponentRef<DiceController> Dices;
    NodeHandle Buoy;
    NodeHandle HandCardEffect;

    // ---- Called by the table controller -----------------------------------------------
    void ResetTable();
    void UpdateTableView(const JsonObjectPtr& data);
    void ShowMahjongsWall(int dice, int seatIndex, int left);
    void SendMahjongs(int dice, int bankIndex, const std::vector<std::vector<int>>& datas);
    [[nodiscard]] bool IsSending() const { return isSending_; }
    void AddMahjongs(int seatIndex, const CardPtr& card, bool isTail);
    void OutMahjongs(int seatIndex, const CardPtr& card);
    void AddMahjongAction(int seatIndex, const Value& meldData);
    void OnAddHuCard(int seatIndex, const Value& meldData, bool addHuCard);
    void ShowHandMahjongs(const std::vector<ShowCardInfo>& datas);
    void UpdateChangeCards(const JsonObjectPtr& data);
    void ResetChangeCards();
    int ChangeAnimation(int dice);
    Task PlayEffect();
    [[nodiscard]] static bool CheckHu(int seatIndex);
    /// The wall's starting side for a dice sum and the banker's seat; -1 for a sum outside 2 to
    /// 12 or a banker outside 0 to 3.
    [[nodiscard]] static int ComputerStartMahjong(int dice, int seatIndex);
    /// Tiles per side of a wall of `total` tiles.
    [[nodiscard]] static int SideCount(int total, int side);

    // ---- Wall state -----------------------------------------------------------------------
    [[nodiscard]] int CurrentCatchIndex() const { return currentCatchIndex_; }
    void SetCurrentCatchIndex(int value) { currentCatchIndex_ = value & 3; }
    [[nodiscard]] int TailCatchIndex() const { return tailCatchIndex_; }
    void SetTailCatchIndex(int value) { tailCatchIndex_ = value & 3; }
    [[nodiscard]] int CatchMahjongSkip() const { return catchMahjongSkip_; }
    [[nodiscard]] static int MahjongTotalCount();
    [[nodiscard]] int GridRemain() const;
    [[nodiscard]] bool ShowingWall() const { return showingWall_; }
    /// The container of a seat, or null (logged "SeatIndex out of range!").
    [[nodiscard]] MahjongHandContainer* Seat(int seatIndex) const;
    /// The viewing player's container.
    [[nodiscard]] MahjongHandContainer* Me() const;

    // ---- Steps with their own names ----------------------------------------------------
    void Init();
    void InitMahjongGrids(int total);
    void SetMahjongsWallState(bool value);
    void SetMahjongGridState(int dice, int bankIndex);
    void UpdateMahjongWall(int dice, int seatIndex, int left, int tails);
    /// Takes from the head; what is left of `take`.
    int CatchMahjongs(int take);
    /// Takes from the tail; what is left of `take`.
    int CatchMahjongsFromTail(int take);
    [[nodiscard]] static int AddSeat(int seatIndex);
    void SetOutArea(int i);
    void SetBuoyPosition(std::optional<Vec3> position);

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetIsSending(bool value);
    Task SendTask(int dice, int bankIndex, std::vector<std::vector<int>> datas);
    Task ShowWallTask(int dice, int seatIndex, int left);
    Task HuTask(int seatIndex, int origin, CardPtr card, int rawScore, bool addHuCard);

    bool isSending_ = false;
    int currentCatchIndex_ = 0;
    int catchMahjongSkip_ = 0;
    int tailCatchIndex_ = 0;
    bool isShowed_ = false;
    bool showingWall_ = false;
    bool subscribed_ = false;
};

}  // namespace dova
