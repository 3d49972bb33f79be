/*
 * Offers the player the melds open to them and sends back one answer. ShowButtons takes an offer
 * from the store's data and either fills one button per kind or, in quick mode, goes straight to a
 * row of options. A press on a kind button declares its single meld, opens the options when it
 * holds several, or passes when it holds none. All presses end in Declare, which raises
 * "board.declare" and locks the board through declared_. A new offer, HideButtons for the current
 * turn or a refusal in "board.done" lifts that lock.
 */
#include "overlay/UIMeldButtonBoard.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <set>
#include <sstream>

#include "board/BoardInfo.h"
#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/input/Screen.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "overlay/UIMahjong.h"
#include "rules/Rule.h"
#include "table/GameTableController.h"

namespace dova {

namespace {
// The hundreds of the type give the kind: 305 / 100 is 3. SetButtonData uses 1 to 4 for chi, peng,
// gang and hu in that order; a missing type gives 0, which belongs to no button.
int KindOf(const Value& declaration) { return JsonUtil::GetInt(declaration, "type", 0) / 100; }

void SetShown(NodeHandle& handle, bool shown) {
    if (Node* node = handle.Get()) node->SetActive(shown);
}

template <class T>
void SetShown(ComponentRef<T>& ref, bool shown) {
    if (T* c = ref.Get()) c->GetNode().SetActive(shown);
}
}  // namespace

// ---- UIMeldButton ---------------------------------------------------------------------------

void UIMeldButton::SetData(const Value& data, int turn) {
    // Adds to the list and does not replace it, so that one button can gather several melds of its
    // kind. SetButtonData therefore calls ClearData on the buttons before it fills them.
    Datas.push_back(data);
    Turn = turn;
}

void UIMeldButton::ClearData() {
    Turn.reset();
    Datas.clear();
}

// The number of stored declarations decides the action: several open the option row, one is
// declared by its id, and none sends id 0, which is a pass. In a replay presses do nothing.
void UIMeldButton::OnClick() {
    if (BoardInfo::IsReplay()) return;
    UIMeldButtonBoard* board = Board.Get();
    if (Datas.size() > 1) {
        if (board) {
            auto list = JsonArray::Create();
            for (const Value& d : Datas) list->Add(d);
            board->onShowMeldsDetail(list);
        }
        return;
    }
    const int id = Datas.empty() ? 0 : JsonUtil::GetInt(Datas.front(), "id", 0);
    if (!board) return;
    // The tip appears only if this press was really sent; when Declare refuses because an answer
    // is under way, a late pass must not claim to be the choice.
    if (board->Declare(id, Turn) && Datas.empty()) board->SetTip("您选择了过");
}

void UIMeldButton::OnEnable() {
    if (auto* button = GetNode().GetComponent<Button>())
        clickId_ = button->onClick.Subscribe([this] { OnClick(); });
}

void UIMeldButton::OnDisable() {
    // Removes the handler added in OnEnable by its id, so switching the button off and on again
    // does not make one press count twice.
    if (auto* button = GetNode().GetComponent<Button>()) button->onClick.Unsubscribe(clickId_);
    clickId_ = 0;
}

void UIMeldButton::VisitFields(FieldVisitor& v) { v.Field("Board", Board); }

// ---- UIMeldChildrenButton -------------------------------------------------------------------

void UIMeldChildrenButton::SetData(const Value& data, int turn) {
    // The turn is kept with the option, so a press answers the offer the option was built for.
    Turn = turn;
    Data = data;
    cards_.clear();
    if (JsonArrayPtr cards = JsonUtil::GetArray(data, "cards"))
        for (const Value& c : *cards) cards_.push_back(JsonUtil::ConvertTo<int>(c, -1));
    const int type = JsonUtil::GetInt(data, "type", 0);
    UIImage* title = Title.Get();
    if (type >= 100 && type <= 199) {
        // Puts the claimed tile first and the others in rising order. With cards 12, 13, 11 and
        // claimed tile 12, the erase leaves 13, 11, the sort gives 11, 13, and the insert gives
        // 12, 11, 13. If the claimed tile is not in the list, the order stays as received.
        const int claimed = JsonUtil::GetInt(data, "card", -1);
        auto found = std::find(cards_.begin(), cards_.end(), claimed);
        if (found != cards_.end()) {
            cards_.erase(found);
            std::sort(cards_.begin(), cards_.end());
            cards_.insert(cards_.begin(), claimed);
        }
        if (title) {
            title->GetNode().SetActive(true);
            title->SetSprite(SpriteAtlas::Find("TableAtlas/State_Chi"));
        }
    } else if (type >= 300 && type <= 399) {
        if (title) {
            title->GetNode().SetActive(true);
            title->SetSprite(SpriteAtlas::Find("TableAtlas/State_Gang"));
        }
    } else if (title) {
        title->GetNode().SetActive(false);
    }
    std::vector<UIMahjong*> icons;
    GetNode().GetComponentsInChildren(icons, true);
    // Spare icons are switched off: three tiles on a button with four icons hide the fourth. Tiles
    // beyond the last icon are not drawn.
    for (std::size_t i = 0; i < icons.size(); ++i) {
        icons[i]->GetNode().SetActive(i < cards_.size());
        if (i < cards_.size()) icons[i]->SetData(cards_[i]);
    }
}

void UIMeldChildrenButton::OnClick() {
    if (BoardInfo::IsReplay()) return;
    if (UIMeldButtonBoard* board = Board.Get())
        board->Declare(JsonUtil::GetInt(Data, "id", 0), Turn);
}

void UIMeldChildrenButton::OnEnable() {
    if (auto* button = GetNode().GetComponent<Button>())
        clickId_ = button->onClick.Subscribe([this] { OnClick(); });
}

void UIMeldChildrenButton::OnDisable() {
    if (auto* button = GetNode().GetComponent<Button>()) button->onClick.Unsubscribe(clickId_);
    clickId_ = 0;
}

void UIMeldChildrenButton::VisitFields(FieldVisitor& v) {
    v.Field("Board", Board);
    v.Field("Title", Title);
}

// ---- UIMeldButtonBoard ----------------------------------------------------------------------

bool UIMeldButtonBoard::Declare(int id, std::optional<int> turn) {
    if (declared_) {
        Log::Information("meld board: a declaration for turn " + std::to_string(id_) +
                         " is already on its way");
        return false;
    }
    // Set before the event is raised, so a press that arrives during Do is refused, and a refusal
    // answered within Do can still clear the flag without being overwritten.
    declared_ = true;
    auto args = JsonObject::Create();
    args->Set("id", id);
    // A button without a turn of its own answers for the offer now on the board.
    args->Set("turn", turn.value_or(id_));
    Store::Root().Do("board.declare", Value(args));
    return true;
}

void UIMeldButtonBoard::LateUpdate(const FrameTime&) {
    // For the desktop run: once per offer, the window pixels (from the top left) of each button
    // shown, so a driver outside can answer it by a click.
    static const bool announce = std::getenv("DOVA_ANNOUNCE_HAND") != nullptr;
    // announced_ is set only after the container is found active, so an offer that is not yet
    // visible is tried again on the next frame and then written once.
    if (!announce || announced_ == id_) return;
    Node* container = Container.Get();
    if (!container || !container->ActiveInHierarchy()) return;
    announced_ = id_;
    std::string line = "dova: offer " + std::to_string(id_);
    const std::pair<const char*, ComponentRef<UIMeldButton>*> buttons[] = {
        {"chi", &ChiButton}, {"peng", &PengButton}, {"gang", &GangButton}, {"hu", &HuButton}, {"pass", &PassButton}};
    for (auto& [name, ref] : buttons) {
        UIMeldButton* b = ref->Get();
        if (!b || !b->GetNode().ActiveInHierarchy() || !b->GetNode().Rect()) continue;
        const Rect r = b->GetNode().Rect()->WorldRect();
        // Writes the centre of the button. The rectangle's y runs upwards and the output's y
        // downwards, so it is flipped: at screen height 720, a button with y 100 and height 40 is
        // written as 720 - 120 = 600.
        line += std::string(" ") + name + " " + std::to_string(static_cast<int>(r.x + r.width / 2)) + "," +
                std::to_string(Screen::Height() - static_cast<int>(r.y + r.height / 2));
    }
    // std::endl flushes the stream, so a reader on a pipe gets the line at once.
    std::cout << line << std::endl;
}

void UIMeldButtonBoard::ShowButtons(const Value& data) {
    ResetTip();
    // A new offer may be answered even if the last one never got its reply.
    declared_ = false;
    JsonArrayPtr declarations = JsonUtil::GetArray(data, "declarations");
    // A missing list is treated as an empty one: no kind button shows and the state becomes
    // multiple.
    if (!declarations) declarations = JsonArray::Create();
    id_ = JsonUtil::GetInt(data, "turn", 0);
    std::set<int> kinds;
    for (const Value& d : *declarations) kinds.insert(KindOf(d));
    // Types 101 and 102 give one kind with two declarations, so quick mode skips the kind button
    // and lists both. Types 101 and 201 give two kinds and keep the normal row.
    if (kinds.size() == 1 && declarations->Count() > 1 && QuickMode) {
        state_ = BoardState::quick;
        ShowChildren(declarations, id_);
        return;
    }
    SetButtonData(declarations);
    if (declarations->Count() == 1) {
        state_ = BoardState::single;
        MeldPrompt(declarations);
    } else {
        state_ = BoardState::multiple;
    }
}

void UIMeldButtonBoard::SetButtonData(const JsonArrayPtr& declarations) {
    bool showPass = true;
    // In this game type the pass button is hidden when exactly four of the cards at seat 0 match
    // LaiziCode after division by ten: card 231 matches a code of 23.
    if (BoardInfo::GameType().value_or("") == "dztdh") {
        const int laizi = GameTableController::MahjongRule().LaiziCode;
        int wild = 0;
        if (JsonArrayPtr cards = Store::Root().GetArray("board.players[0].cards"))
            for (const Value& c : *cards)
                if (JsonUtil::ConvertTo<int>(c, -1) / 10 == laizi) ++wild;
        showPass = wild != 4;
    }
    SetShown(PassButton, showPass);
    if (UIMeldButton* pass = PassButton.Get()) {
        // With no data a press on pass sends id 0, so the list must be empty here; the turn is
        // then set again because ClearData resets it.
        pass->ClearData();
        pass->Turn = id_;
    }
    SetShown(Container, true);
    SetShown(ChildrenContainer, false);
    ComponentRef<UIMeldButton>* buttons[] = {&ChiButton, &PengButton, &GangButton, &HuButton};
    // Buttons from the last offer are hidden and emptied first, since the loop below touches only
    // the kinds now on offer.
    for (auto* ref : buttons) {
        SetShown(*ref, false);
        if (UIMeldButton* b = ref->Get()) b->ClearData();
    }
    std::ostringstream log;
    log << "BoardID:" << id_;
    static const char* names[] = {" | 吃 | ", " | 碰 | ", " | 杠 | ", " | 胡 | "};
    for (const Value& d : *declarations) {
        const int kind = KindOf(d);
        // Keeps kind - 1 within the four entries of buttons and names.
        if (kind < 1 || kind > 4) continue;
        if (UIMeldButton* b = buttons[kind - 1]->Get()) {
            b->GetNode().SetActive(true);
            b->SetData(d, id_);
        }
        log << "\nID:" << JsonUtil::GetInt(d, "id", 0) << names[kind - 1]
            << JsonUtil::GetInt(d, "type", 0);
    }
    Log::Information(log.str());
}

// Builds one copy of the template for each declaration. Earlier copies are removed first, so
// opening the row twice does not stack two sets.
void UIMeldButtonBoard::ShowChildren(const JsonArrayPtr& datas, int turn) {
    SetShown(Container, false);
    SetShown(ChildrenContainer, true);
    ClearChildren();
    UIMeldChildrenButton* source = Template.Get();
    Node* parent = ChildrenContainer.Get();
    if (!source || !parent || !datas) return;
    int n = 0;
    for (const Value& d : *datas) {
        Node* copy = Node::Instantiate(source->GetNode(), parent);
        if (!copy) continue;
        copy->SetName("Option" + std::to_string(n));
        copy->SetActive(true);
        auto* child = copy->GetComponent<UIMeldChildrenButton>();
        if (!child) continue;
        // Points the copy at this board's node, so its press reaches Declare here.
        child->Board.node = NodeHandle(&GetNode());
        child->SetData(d, turn);
        JsonArrayPtr cards = JsonUtil::GetArray(d, "cards");
        // Options run leftwards from -200, with a wider step when a meld does not have three
        // tiles. For three tiles, the option with n = 2 sits at 2 * -224 - 200 = -648.
        const float step = cards && cards->Count() == 3 ? -224.0f : -285.0f;
        const Vec2 at{n * step - 200.0f, 0};
        if (auto* rect = copy->Rect())
            rect->anchoredPosition = at;
        else
            copy->SetLocalPosition({at.x, at.y, 0});
        children_.push_back(child);
        ++n;
    }
}

void UIMeldButtonBoard::ClearChildren() {
    // The list holds plain pointers to the copies, so it must be emptied together with destroying
    // them.
    for (UIMeldChildrenButton* child : children_) Node::Destroy(&child->GetNode());
    children_.clear();
}

// Leaving the options goes back to the kind buttons, except in quick mode: there the kind buttons
// were never filled for this offer, so leaving counts as a pass.
void UIMeldButtonBoard::HideChildren() {
    if (state_ == BoardState::quick) {
        if (Declare(0, id_)) SetTip("您选择了过");
        return;
    }
    SetShown(Container, true);
    SetShown(ChildrenContainer, false);
    ClearChildren();
}

void UIMeldButtonBoard::HideButtons(int turn) {
    // A late call for an earlier turn must not close the offer that has replaced it. Once hidden,
    // further calls do nothing.
    if (turn != id_ || state_ == BoardState::hide) return;
    SetShown(Container, false);
    SetShown(ChildrenContainer, false);
    ClearChildren();
    state_ = BoardState::hide;
    declared_ = false;
}

void UIMeldButtonBoard::MeldPrompt(const JsonArrayPtr& declarations) {
    if (!declarations || declarations->Count() != 1) return;
    const int kind = KindOf((*declarations)[0]);
    // Kinds 1 to 3 raise the prompt; a win, kind 4, does not.
    if (kind >= 1 && kind <= 3) Store::Root().Do("meld.prompt", (*declarations)[0]);
}

void UIMeldButtonBoard::ResetTip() {
    if (Text* tip = Tip.Get()) tip->GetNode().SetActive(false);
}

void UIMeldButtonBoard::SetTip(const std::string& text) {
    if (Text* tip = Tip.Get()) {
        tip->GetNode().SetActive(true);
        tip->SetText(text);
    }
}

bool UIMeldButtonBoard::GetQiButtonToBoolWithDianPao() {
    // Reads the flag of seat 0 from the store; a missing value counts as false.
    return JsonUtil::ConvertTo<bool>(Store::Root().GetObject("board.players[0].canDiscard"), false);
}

void UIMeldButtonBoard::OnEnable() {
    // The template serves as a pattern for the options and stays hidden itself; ShowChildren
    // switches on the copies.
    if (Node* t = Template.node.Get()) t->SetActive(false);
    // A refused claim keeps the choices open again.
    Store::Root().Register(this, "board.done", [this](Store*, ObserverCallbackEventArgs& e) {
        // An accepted answer leaves declared_ set, so the buttons stay locked until the next
        // ShowButtons or HideButtons.
        if (declared_ && !JsonUtil::Ok(JsonUtil::GetJsonObject(e.Context, "response")))
            declared_ = false;
    });
    if (UIMeldButton* pass = ChildPassButton.Get())
        if (auto* button = pass->GetNode().GetComponent<Button>())
            childPassId_ = button->onClick.Subscribe([this] { HideChildren(); });
}

void UIMeldButtonBoard::OnDisable() {
    // The store callback captures this board, so it must go before the board does.
    Store::Root().Unregister(this);
    if (UIMeldButton* pass = ChildPassButton.Get())
        if (auto* button = pass->GetNode().GetComponent<Button>())
            button->onClick.Unsubscribe(childPassId_);
    childPassId_ = 0;
}

void UIMeldButtonBoard::VisitFields(FieldVisitor& v) {
    v.Field("Container", Container);
    v.Field("PassButton", PassButton);
    v.Field("ChiButton", ChiButton);
    v.Field("PengButton", PengButton);
    v.Field("GangButton", GangButton);
    v.Field("HuButton", HuButton);
    v.Field("Tip", Tip);
    v.Field("ChildrenContainer", ChildrenContainer);
    v.Field("Template", Template);
    v.Field("ChildPassButton", ChildPassButton);
    v.Field("QuickMode", QuickMode);
}

}  // namespace dova
