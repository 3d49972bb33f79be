#pragma once

#include <map>
#include <optional>
#include <vector>

#include "json/JsonValue.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Handle.h"
#include "rules/Card.h"
#include "rules/ShowCardInfo.h"
#include "table/MjState.h"

namespace dova {

class MahjongActionArea;
class MahjongHuArea;
class MahjongOutArea;
class MahjongView;
class SelectObjectListener;

/// The layout of a hand's last tile: at the regular pitch, or set apart by 0.4 of a cell.
enum class HandState : int { Combine = 0, Split = 1 };

/// One seat's hand on the 3D table: its concealed tiles in a row along `HandArea` (sorted by wild
/// tile, suit weight and id, the drawn tile apart), and the seat's won-tiles, meld and discard
/// areas. The table view drives it with the table's events: deal packets, draws, discards,
/// flower replacements, melds, wins, rebuilds from a table message and the open display at the
/// end of a round. The viewing player's hand holds real tiles; other seats hold backs (id 0)
/// unless the message reveals them.
class MahjongHandContainer : public Component {
public:
    static constexpr int MaxHandMahjongCount = 14;

    int ID = 0;
    NodeHandle HandArea;
    ComponentRef<MahjongHuArea> HuArea;
    ComponentRef<MahjongActionArea> ActionArea;
    ComponentRef<MahjongOutArea> OutArea;
    NodeHandle ShowArea;
    float MahjongWidth = 0.028f;
    float MahjongHeight = 0.039f;
    float MahjongThickness = 0.02f;
    bool Mirror = false;
    bool IsMe = false;
    int Layer = 9;
    float Offset_X = 0.014f;
    bool HasShowed = false;

    // ---- Order and layout ----------------------------------------------------------------
    [[nodiscard]] float CellWidth() const { return Mirror ? -MahjongWidth : MahjongWidth; }
    [[nodiscard]] const std::vector<MahjongView*>& Mahjongs() const { return mahjongList_; }
    [[nodiscard]] const std::vector<MahjongView*>& ShowList() const { return showList_; }
    /// Hand tiles plus 3 for each meld.
    [[nodiscard]] int HandMahjongCount() const;
    [[nodiscard]] bool IsFull() const { return HandMahjongCount() == MaxHandMahjongCount; }
    [[nodiscard]] const std::map<CardType, int>& SordWeights() const { return sortWeights_; }
    [[nodiscard]] const std::vector<CardType>& CardTypes() const { return cardTypes_; }
    [[nodiscard]] SelectObjectListener* SelectListener();
    [[nodiscard]] MahjongView* LastGetMahjong() const;
    void SetLastGetMahjong(MahjongView* tile);
    [[nodiscard]] Node* HandNode() const;

    [[nodiscard]] std::vector<Vec3> GetMahjongsPosition(int length, HandState state) const;
    [[nodiscard]] std::vector<Vec3> GetMahjongsPositionOnSend(HandState state) const;
    void RepositionMahjong(bool animate, bool isSort, HandState state);
    void RepositionMahjongOnSend(bool animate, bool isSort, HandState state);
    void TweenMjPosition(const std::vector<Vec3>& positions, std::size_t i);
    [[nodiscard]] std::vector<MahjongView*> SordMahjongs(const std::vector<MahjongView*>& tiles,
                                                         MahjongView* lastGet) const;
    [[nodiscard]] static std::vector<MahjongView*> Sort(const std::vector<MahjongView*>& tiles,
                                                        const std::map<CardType, int>& weights);
    [[nodiscard]] std::vector<MahjongView*> Sort(const std::vector<MahjongView*>& tiles) const {
        return Sort(tiles, sortWeights_);
    }
    [[nodiscard]] static CardList SortCards(const CardList& cards);
    void InitSortWeights(const CardList& cards, bool byServer);
    [[nodiscard]] bool UpdateSortWeights(const CardList& cards);
    void UpdateCards();
    void UpdateCardsOnSend();
    void SordMahjongsView(HandState state);
    void SordMahjongsViewOnSend(HandState state);
    void SetSPCard(MahjongView* mahjong);
    void SetEcludeTypeMahjong(CardType type);
    static Node* CreateIcon(MahjongView* mj);
    void AddSelectComponents(MahjongView* mj);
    [[nodiscard]] bool CheckInput(bool value);

    // ---- Actions -------------------------------------------------------------------------
    void ClearHandContainer();
    void Init() { ClearHandContainer(); }
    /// Deals one packet of `count` tiles of `datas` (a step-wise task).
    Task SendMahjong(int count, MjState state, CardList datas);
    MahjongView* AddAMahjong(const CardPtr& card, MjState state, bool animate);
    void OutMahjong(const CardPtr& card, int index, bool hasHu);
    void Buhua(const CardPtr& card);
    void AddMahjongAction(int seatIndex, const Value& meldData, bool isReplay);
    void AddHuMahjong(const CardPtr& card, int index, int originIndex, int rawScore,
                      bool addHuCard);
    static Node* SetInfo(MahjongView* huMj, int index, int originIndex);
    [[nodiscard]] bool CheckHu() const;
    void UpdateHandContainer(const Value& player, int seatIndex, bool isReplay, bool byServer);
    void UpdateHandMahjongs(const ShowCardInfo& info, bool isReplay, bool byServer);
    void ToSendMahjong(const ShowCardInfo& info, MjState mjState, HandState hState, bool isSort);
    void SendOthersMahjong(const ShowCardInfo& info, bool isReplay, HandState hState);
    void ShowHandMahjongs(const ShowCardInfo& info, bool animate);
    void ClearHandMahjongs();
    void ClearShowMahjongs();
    void SetHandMahjongState(MjState state);
    void SetHandCardsHuState(std::optional<int> excludeId);

    void VisitFields(FieldVisitor& visitor) override;

private:
    MahjongView* NewHandTile(const CardPtr& card, MjState state);
    void DestroyTile(MahjongView* tile);
    void RemoveTile(MahjongView* tile);
    void ApplyPositions(const std::vector<Vec3>& positions, bool animate, bool isSort);
    void SordView(HandState state, bool onSend);
    void WriteSortWeights();
    bool RankSuits();
    [[nodiscard]] float SplitX(int n) const;

    std::vector<MahjongView*> mahjongList_;
    std::vector<MahjongView*> showList_;
    NodeHandle lastGet_;
    SelectObjectListener* selectListener_ = nullptr;
    bool listenerLooked_ = false;
    std::map<CardType, int> groupCount_;
    std::vector<CardType> cardTypes_;
    std::map<CardType, int> sortWeights_;
};

}  // namespace dova
