/*
 * Fills the room detail window and the rows of its grids from JSON handed over as data. OnEnable
 * subscribes to the owning UIWindow, whose data reaches SetData; that stores the award list and
 * game type, picks the gold or hunt layout by "boardType" and turns on the matching toggle. From
 * then on OnToggleValueChange swaps the three panels and reads what SetData stored, so SetData has
 * to store it before it touches a toggle. The row classes draw themselves from their own itemData.
 */
#include "lobby/UIRoomDetailWindow.h"

#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "lobby/LobbyFormat.h"
#include "market/ItemController.h"
#include "ui/GameHelper.h"
#include "ui/UIGrid.h"
#include "ui/UIWindow.h"

namespace dova {
namespace {

// Prefers a UIWindow on the owner's own node and falls back to its parents, so the component may
// sit on the window node or below it. Callers test the result for null.
UIWindow* WindowOf(Component& owner) {
    if (auto* window = owner.GetComponent<UIWindow>()) return window;
    return owner.GetNode().GetComponentInParent<UIWindow>();
}

void SetActive(Node* node, bool active) {
    if (node) node->SetActive(active);
}

void SetText(const ComponentRef<Text>& text, std::string value) {
    if (Text* t = text.Get()) t->SetText(std::move(value));
}

// The cast drops the fraction, so an amount of 2.9 prints as "2" and 1000 as "1000", without
// decimals.
std::string Plain(const Value& amount) {
    return std::to_string(static_cast<long long>(amount.NumberAsDouble()));
}

}  // namespace

void UIRoomDetailWindow::Awake() {
    // Each handler keeps a copy of this token and tests it before touching the component, because
    // these subscriptions are not undone in OnDisable and could fire after the component is gone.
    auto alive = AliveToken();
    for (Toggle* toggle : {ToggleAward.Get(), ToggleGame.Get(), ToggleRule.Get()})
        if (toggle)
            toggle->onValueChanged.Subscribe([this, alive, toggle](bool) {
                if (*alive) OnToggleValueChange(*toggle);
            });
    if (Node* close = CloseBtn.Get())
        if (auto* button = close->GetComponent<Button>())
            button->onClick.Subscribe([this, alive] {
                if (!*alive) return;
                if (UIWindow* window = WindowOf(*this)) window->HideWindow();
            });
}

void UIRoomDetailWindow::OnEnable() {
    if (UIWindow* window = WindowOf(*this))
        dataId_ = window->OnSetWindowData.Subscribe([this](const Value& v) { SetData(v); });
}

// Ends the subscription by the id that OnEnable stored, which is what lets that handler capture
// this without an alive token. Zero then means none is held.
void UIRoomDetailWindow::OnDisable() {
    if (UIWindow* window = WindowOf(*this)) window->OnSetWindowData.Unsubscribe(dataId_);
    dataId_ = 0;
}

void UIRoomDetailWindow::SetData(const Value& data) {
    curData = data.AsObject();
    gameType = JsonUtil::GetString(data, "gameType").value_or("");
    const Value room(JsonUtil::GetJsonObject(data, "itemData"));
    awardData = JsonUtil::GetArray(room, "winStreak");
    // From here on the list is non-null, so the grid and the "part2" test below can use it without
    // a check.
    if (!awardData) awardData = JsonArray::Create();
    Node* award = AwardGrid.Get() ? &AwardGrid.Get()->GetNode() : nullptr;
    Node* game = GameGrid.Get() ? &GameGrid.Get()->GetNode() : nullptr;
    // A hunt room takes its rules from one store list that does not depend on the game type, and
    // hides the award panel. Any other board type lands in the else branch, which hides the game
    // tab instead.
    if (JsonUtil::GetInt(data, "boardType") == LobbyFormat::kHunt) {
        if (Toggle* t = ToggleGame.Get()) t->GetNode().SetActive(true);
        SetActive(game, true);
        SetActive(award, false);
        ruleData = Store::Root().GetArray("resource.dova.huntRoomConfigs.description");
        if (UIGrid* grid = GameGrid.Get()) grid->SetData(ruleData ? ruleData : JsonArray::Create(), 0);
        if (Toggle* t = ToggleGame.Get()) t->SetIsOn(true);
    } else {
        if (Toggle* t = ToggleGame.Get()) t->GetNode().SetActive(false);
        SetActive(game, false);
        SetActive(award, true);
        if (UIGrid* grid = AwardGrid.Get()) grid->SetData(awardData, 0);
        // Set before the toggle goes on: a change event raised by SetIsOn ends in
        // OnToggleValueChange, which would otherwise fill the grid a second time.
        awardInit = true;
        if (Toggle* t = ToggleAward.Get()) t->SetIsOn(true);
    }
    SetText(TitleText, LobbyFormat::JoinGameName(gameType) + "-" +
                           JsonUtil::GetString(room, "name").value_or(""));
    ShowPrizes(room);
    // The win-streak section disappears when its list is empty; the prize slots are handled apart
    // from it in ShowPrizes.
    if (award)
        if (Node* part2 = award->FindInDescendants("part2")) part2->SetActive(!awardData->Empty());
}

// Matches prizes to nodes by name: prize 0 goes to "award0", prize 1 to "award1". A prize without
// such a node is skipped, so the node tree limits how many can show. Of each prize's gains, the
// first one is drawn.
void UIRoomDetailWindow::ShowPrizes(const Value& room) {
    Node* award = AwardGrid.Get() ? &AwardGrid.Get()->GetNode() : nullptr;
    if (!award) return;
    auto prizes = JsonUtil::GetArray(room, "gamePrizes");
    if (!prizes) {
        for (const char* slot : {"award0", "award1"}) SetActive(award->FindInDescendants(slot), false);
        return;
    }
    for (std::size_t i = 0; i < prizes->Count(); ++i) {
        Node* slot = award->FindInDescendants("award" + std::to_string(i));
        if (!slot) continue;
        slot->SetActive(true);
        const Value& prize = prizes->At(i);
        auto gains = JsonUtil::GetArray(prize, "gains");
        if (!gains || gains->Empty()) continue;
        const Value& gain = gains->At(0);
        const std::string icon =
            ItemController::GetItemIcon(JsonUtil::GetString(gain, "key").value_or(""));
        if (Node* n = slot->FindInDescendants("icon"))
            GameHelper::SetSprite(n->GetComponent<UIImage>(), "ItemAtlas", "m_" + icon, true);
        if (Node* n = slot->FindInDescendants("amount"))
            if (auto* t = n->GetComponent<Text>()) t->SetText("x" + Plain(gain.ObjectPtr() ? gain.ObjectPtr()->Get("amount") : Value()));
        // A count of 10 reads "每打10局赠送:".
        if (Node* n = slot->FindInDescendants("info"))
            if (auto* t = n->GetComponent<Text>())
                t->SetText("每打" + std::to_string(JsonUtil::GetInt(prize, "count")) + "局赠送:");
    }
}

// Runs for a toggle going off as well as for one going on; the early return leaves the work to the
// latter. Toggles are told apart by address, and one that is neither award nor game counts as the
// rule tab.
void UIRoomDetailWindow::OnToggleValueChange(Toggle& toggle) {
    if (!toggle.IsOn()) return;
    Node* award = AwardGrid.Get() ? &AwardGrid.Get()->GetNode() : nullptr;
    Node* game = GameGrid.Get() ? &GameGrid.Get()->GetNode() : nullptr;
    if (&toggle == ToggleAward.Get()) {
        SetActive(award, true);
        SetActive(game, false);
        SetActive(RuleGo.Get(), false);
        // Covers the case where SetData took the hunt branch and left the award grid unfilled;
        // later visits keep the rows.
        if (!awardInit)
            if (UIGrid* grid = AwardGrid.Get()) grid->SetData(awardData, 0);
        awardInit = true;
    } else if (&toggle == ToggleGame.Get()) {
        SetActive(award, false);
        SetActive(game, true);
        SetActive(RuleGo.Get(), false);
    } else {
        SetActive(award, false);
        SetActive(game, false);
        SetActive(RuleGo.Get(), true);
        // The three pages exclude each other: "xlmj" shows xlmjGo and hides the other two. For
        // another game type the pages stay as they are.
        if (gameType == "dztdh" || gameType == "xlmj" || gameType == "xzdd") {
            SetActive(dztdhGo.Get(), gameType == "dztdh");
            SetActive(xlmjGo.Get(), gameType == "xlmj");
            SetActive(xzddGo.Get(), gameType == "xzdd");
        }
    }
}

void UIRoomDetailWindow::VisitFields(FieldVisitor& v) {
    v.Field("AwardGrid", AwardGrid);
    v.Field("GameGrid", GameGrid);
    v.Field("RuleGo", RuleGo);
    v.Field("dztdhGo", dztdhGo);
    v.Field("xlmjGo", xlmjGo);
    v.Field("xzddGo", xzddGo);
    v.Field("ToggleAward", ToggleAward);
    v.Field("ToggleGame", ToggleGame);
    v.Field("ToggleRule", ToggleRule);
    v.Field("TitleText", TitleText);
    v.Field("CloseBtn", CloseBtn);
}

void UIDetailAwardItem::UpdateData() {
    // A winStreakCount of 3 gives "连胜3局:", and a first gain with amount 500 gives "x500" further
    // down.
    SetText(Condition, "连胜" + std::to_string(JsonUtil::GetInt(itemData, "winStreakCount")) + "局:");
    auto gains = JsonUtil::GetArray(itemData, "gains");
    if (!gains || gains->Empty()) return;
    const Value& gain = gains->At(0);
    if (Node* icon = GetNode().FindInDescendants("icon"))
        GameHelper::SetSprite(icon->GetComponent<UIImage>(), "ItemAtlas",
                              "m_" + ItemController::GetItemIcon(
                                         JsonUtil::GetString(gain, "key").value_or("")),
                              false);
    SetText(Award, "x" + Plain(gain.ObjectPtr() ? gain.ObjectPtr()->Get("amount") : Value()));
}

void UIDetailAwardItem::VisitFields(FieldVisitor& v) {
    v.Field("Condition", Condition);
    v.Field("Award", Award);
}

void UIDetailRuleItem::UpdateData() {
    // A missing title or body becomes an empty string, so a row that is filled again does not keep
    // its previous text.
    SetText(Title, JsonUtil::GetString(itemData, "title").value_or(""));
    SetText(Content, JsonUtil::GetString(itemData, "body").value_or(""));
}

void UIDetailRuleItem::VisitFields(FieldVisitor& v) {
    v.Field("Title", Title);
    v.Field("Content", Content);
}

}  // namespace dova
