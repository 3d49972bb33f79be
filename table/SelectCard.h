#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "rules/Card.h"

namespace dova {

class MahjongView;

/// A process-wide notification with several subscribers, each removed by its owner.
template <class... Args>
class TableHook {
public:
    void Subscribe(const void* owner, std::function<void(Args...)> fn) {
        entries_.emplace_back(owner, std::move(fn));
    }
    void Unsubscribe(const void* owner) {
        std::erase_if(entries_, [owner](const auto& e) { return e.first == owner; });
    }
    void operator()(Args... args) const {
        auto copy = entries_;  // a subscriber may unsubscribe while called
        for (auto& e : copy) e.second(args...);
    }
    [[nodiscard]] bool Empty() const { return entries_.empty(); }
    [[nodiscard]] std::size_t Count() const { return entries_.size(); }

private:
    std::vector<std::pair<const void*, std::function<void(Args...)>>> entries_;
};

/// The selection state of one of the viewing player's hand tiles, and the process-wide selection
/// state and hooks that the table listens to: `OnSelectedCard` (the selected tile changed) and
/// `OnOutCard` (a discard is asked for). The touch input that drives it belongs to the listener.
class SelectCard : public Component {
public:
    static std::vector<SelectCard*> AllCards;
    static TableHook<std::optional<int>> OnSelectedCard;
    static TableHook<CardPtr> OnOutCard;
    /// Discards are blocked (set and cleared by the hand's operations).
    static bool DontSubmit;

    int ViewLayer = 9;

    [[nodiscard]] CardPtr GetCard() const;
    [[nodiscard]] bool IsSelect() const { return isSelect_; }
    /// Raises or lowers the tile (its model's height 0.02 or 0.01) and keeps `SelectCode`.
    void SetIsSelect(bool select);
    [[nodiscard]] static std::optional<int> SelectCode() { return selectCode_; }
    /// Changes the selected id, telling `OnSelectedCard` on a change.
    static void SetSelectCode(std::optional<int> code);
    /// False when discards are not allowed ("board.players[0].canDiscard").
    [[nodiscard]] static bool CanDiscard();
    /// Asks for the discard of this tile; false when refused.
    [[nodiscard]] bool SubmitCards();
    /// The registered tiles of a suit.
    static std::vector<SelectCard*> GetSelectCardsByType(CardType type);

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static inline std::optional<int> selectCode_;
    MahjongView* view_ = nullptr;
    bool isSelect_ = false;
};

}  // namespace dova
