/*
 * Reacts to board changes in place of a full overlay: it completes waiting events, forwards turn
 * flags, and handles the tile exchange and the choice of an excluded suit. `OnEnable` sets up the
 * store observers and the button click; a shared refresh then runs on "board.state" and
 * "board.changeData". The refresh sets the pick limit that the touch input and `OnClickChange`
 * both read, and may schedule the suit choice.
 */
#include "table/UITableLeastOverlay.h"

#include <map>
#include <string>

#include "board/BoardInfo.h"
#include "core/JsonUtil.h"
#include "core/Loom.h"
#include "core/Store.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "rules/Card.h"
#include "table/SelectCard.h"
#include "table/SelectObjectListener.h"
#include "table/TableCards.h"

namespace dova {

void UITableLeastOverlay::OnClickChange() {
    auto ids = JsonArray::Create();
    for (SelectCard* card : SelectCard::AllCards)
        if (card->IsSelect() && card->GetCard()) ids->Add(Value(card->GetCard()->Id()));
    if (static_cast<int>(ids->Count()) != SelectObjectListener::MaxSelectCount ||
        BoardInfo::PlayingState() != 25)
        return;
    auto args = JsonObject::Create();
    args->Set("cards", ids);
    Store::Root().Do("board.change.cards", Value(args));
}

int UITableLeastOverlay::FewestSuitCode() {
    // The zeros let a suit with no tile win, and the keys keep other tile types out of the count.
    std::map<CardType, int> counts{
        {CardType::Characters, 0}, {CardType::Dots, 0}, {CardType::Bamboo, 0}};
    for (const CardPtr& c : TableCards::FromArray(Store::Root().GetArray("board.players[0].cards")))
        if (counts.contains(c->Type())) ++counts[c->Type()];
    CardType fewest = CardType::Characters;
    // Only a strictly lower count replaces the current one: 5 Characters, 3 Dots and 6 Bamboo give
    // 20, while 4, 4 and 5 stay at 10.
    for (auto [type, count] : counts)
        if (count < counts[fewest]) fewest = type;
    switch (fewest) {
        case CardType::Bamboo: return 30;
        case CardType::Dots: return 20;
        default: return 10;
    }
}

void UITableLeastOverlay::SetChangeCardButton(int state) {
    const bool exchanging = state == 25;
    SelectObjectListener::MaxSelectCount = exchanging ? 3 : 1;
    bool chosen = false;
    if (JsonArrayPtr entries = Store::Root().GetArray("board.changeData.players"))
        for (const Value& entry : *entries)
            if (JsonUtil::GetInt(entry, "index", -1) == 0 && JsonUtil::Exists(entry, "cards"))
                chosen = true;
    if (Button* button = ChangeButton.Get()) button->GetNode().SetActive(exchanging && !chosen);
}

void UITableLeastOverlay::OnEnable() {
    Store& root = Store::Root();
    // The empty callbacks are enough: an event counts as done when its observer returns.
    for (const char* key : {"board.deciding", "board.score.changed", "board.show.excluding"})
        root.Register(this, key, [](Store*, ObserverCallbackEventArgs&) {});
    for (int i = 0; i < 4; ++i)
        root.Updated(this, "board.players[" + std::to_string(i) + "].playing",
                     [i](Store*, ObserverCallbackEventArgs& e) {
                         // Without a value no signal is sent for the seat.
                         if (e.Context.IsNull()) return;
                         const std::string seat = "board.players[" + std::to_string(i) + "]";
                         auto args = JsonObject::Create();
                         args->Set("playing", JsonUtil::ConvertTo<bool>(e.Context, false));
                         args->Set("orientation", Store::Root().GetInt(seat + ".orientation"));
                         args->Set("uid", Store::Root().GetInt(seat + ".uid"));
                         Store::Root().Do("OnSetPlayingSignal", Value(args));
                     });
    auto refresh = [this](Store*, ObserverCallbackEventArgs&) {
        // Read from the store, since the event may carry "board.changeData" instead of the state.
        const int state = Store::Root().GetInt("board.state");
        SetChangeCardButton(state);
        if (state != 26) {
            // Leaving state 26 rearms the choice for the next time the table asks.
            excludeAsked_ = false;
            return;
        }
        if (excludeAsked_ || Store::Root().GetInt("board.players[0].typeCode") > 0 ||
            BoardInfo::IsReplay())
            return;
        // Set before the delay, so further updates in the meantime do not schedule a second
        // choice.
        excludeAsked_ = true;
        auto alive = AliveToken();
        // The checks run again after the delay, because the state may have moved on or the player
        // may have picked a suit by then.
        Loom::Instance().InvokeOnMainThread(
            [alive] {
                if (!*alive || Store::Root().GetInt("board.state") != 26 ||
                    Store::Root().GetInt("board.players[0].typeCode") > 0)
                    return;
                auto args = JsonObject::Create();
                args->Set("typeCode", FewestSuitCode());
                Store::Root().Do("board.exclude.type", Value(args));
            },
            ExcludeDelay);
    };
    root.Updated(this, "board.state", refresh);
    root.Updated(this, "board.changeData", refresh);
    if (Button* button = ChangeButton.Get())
        clickId_ = button->onClick.Subscribe([] { OnClickChange(); });
}

void UITableLeastOverlay::OnDisable() {
    Store::Root().Unregister(this);
    if (Button* button = ChangeButton.Get()) button->onClick.Unsubscribe(clickId_);
    clickId_ = 0;
    // A limit of 3 must not outlast the overlay that set it.
    SelectObjectListener::MaxSelectCount = 1;
}

void UITableLeastOverlay::VisitFields(FieldVisitor& v) {
    v.Field("ChangeButton", ChangeButton);
    v.Field("ExcludeDelay", ExcludeDelay);
}

}  // namespace dova
