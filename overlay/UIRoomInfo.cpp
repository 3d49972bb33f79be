/*
 * Fills the room panel and its exchange board from the board configuration and the store, and
 * keeps no copy of what it read. InitUI picks the title, layout and labels for the current game
 * and room kind and ends by refreshing the online count. SetXLInfo follows the board state and
 * settles whether the board names the exchange (SetRuleName) or shows its outcome (SetChangeType).
 * The number of tiles left is pushed by a store subscription that lasts from OnEnable to
 * OnDisable. The small helpers skip references that resolve to null, so callers need no checks of
 * their own.
 */
#include "overlay/UIRoomInfo.h"

#include <algorithm>

#include "board/BoardInfo.h"
#include "board/BoardType.h"
#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/scene/Node.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "overlay/UIMahjong.h"

namespace dova {

namespace {
// Switches the component's whole node on or off, so anything parented to it goes along.
template <class T>
void Show(ComponentRef<T>& ref, bool shown) {
    if (T* c = ref.Get()) c->GetNode().SetActive(shown);
}
void Show(NodeHandle& handle, bool shown) {
    if (Node* n = handle.Get()) n->SetActive(shown);
}
void SetText(ComponentRef<Text>& ref, const std::string& text) {
    if (Text* t = ref.Get()) t->SetText(text);
}
// Only x changes; y and z are read back first so that the placement made in the scene survives.
template <class T>
void SetX(ComponentRef<T>& ref, float x) {
    if (T* c = ref.Get()) {
        Vec3 p = c->GetNode().LocalPosition();
        p.x = x;
        c->GetNode().SetLocalPosition(p);
    }
}
}  // namespace

// ---- Exchange board ------------------------------------------------------------------------

std::string UIRoomInfoBoard_XLMJ::ChangeSprite(int dice) {
    switch (dice) {
        case 1:
        case 2:
            return "change1";
        case 3:
        case 4:
            return "change3";
        case 5:
        case 6:
            return "change2";
        default:
            return "";
    }
}

// Counterpart of SetChangeType: each shows its own part and hides the other's, so the two can be
// called in any order and repeatedly.
void UIRoomInfoBoard_XLMJ::SetRuleName(const std::string& text) {
    if (Text* t = RuleName.Get()) {
        t->GetNode().SetActive(true);
        t->SetText(text);
    }
    Show(MahjongsContainer, false);
    Show(ChangeType, false);
}

void UIRoomInfoBoard_XLMJ::SetChangeType(int dice, const std::vector<int>& cards) {
    if (UIImage* sign = ChangeType.Get()) {
        sign->GetNode().SetActive(true);
        const std::string sprite = ChangeSprite(dice);
        if (!sprite.empty()) sign->SetSprite(SpriteAtlas::Find("TableAtlas/" + sprite));
    }
    Show(RuleName, false);
    Show(MahjongsContainer, true);
    SetMahjongs(cards);
}

// The loop runs over the icons, not the list, so a fourth id is ignored and a missing one becomes
// 0. With ids 5 and 9 the icons get 5, 9 and 0.
void UIRoomInfoBoard_XLMJ::SetMahjongs(const std::vector<int>& cards) {
    for (std::size_t i = 0; i < Mahjongs.size(); ++i)
        if (UIMahjong* icon = Mahjongs[i].Get()) icon->SetData(i < cards.size() ? cards[i] : 0);
}

void UIRoomInfoBoard_XLMJ::SetMahjongs(const CardList& cards) {
    for (std::size_t i = 0; i < Mahjongs.size() && i < cards.size(); ++i)
        if (UIMahjong* icon = Mahjongs[i].Get()) icon->SetData(cards[i]);
}

void UIRoomInfoBoard_XLMJ::VisitFields(FieldVisitor& v) {
    v.Field("ChangeType", ChangeType);
    // The field names run from "Mahjong0" to "Mahjong2" and must match the names used in the scene
    // data.
    for (std::size_t i = 0; i < Mahjongs.size(); ++i) v.Field("Mahjong" + std::to_string(i), Mahjongs[i]);
    v.Field("RuleName", RuleName);
    v.Field("MahjongsContainer", MahjongsContainer);
}

// ---- Room panel ----------------------------------------------------------------------------

std::string UIRoomInfo::Title(const std::string& gameType, int dianPaoWithHZLimit) {
    // The limit only matters once both named games are ruled out; any value but 1, including the 0
    // read without a configuration, gives the plain title.
    if (gameType == "xlmj") return "血流换三张";
    if (gameType == "xzdd") return "川麻·血战到底";
    return dianPaoWithHZLimit == 1 ? "红中自摸" : "红中麻将";
}

void UIRoomInfo::InitUI() {
    const BoardType room = BoardInfo::RoomType();
    JsonObjectPtr config = BoardInfo::Config();
    const std::string name = config ? JsonUtil::GetString(Value(config), "name").value_or("") : "";
    const std::string game = BoardInfo::GameType().value_or("");
    // Both branches set the position and scale of the count, its backing and its caption, so a
    // second call for another game undoes the first layout. The board is moved only here, since
    // SetXLInfo hides it for other games.
    if (game == "xlmj" || game == "xzdd") {
        const float x = game == "xlmj" ? 80.0f : 110.0f;
        SetX(MahjongCount, x);
        SetX(MahjongCountBG, x);
        if (Text* count = MahjongCount.Get()) count->GetNode().SetLocalScale({1, 1, 1});
        SetX(XLInfo, game == "xlmj" ? 0.0f : 70.0f);
        Show(MahjongCountBG, true);
        Show(MahjongCountText, false);
    } else {
        SetX(MahjongCount, 0);
        if (Text* count = MahjongCount.Get()) count->GetNode().SetLocalScale({1.5f, 1.5f, 1});
        Show(MahjongCountBG, false);
        Show(MahjongCountText, true);
    }
    SetText(GameType, Title(game, config ? JsonUtil::GetInt(Value(config), "dianPaoWithHZLimit") : 0));
    // Texts a room kind does not use are set to empty, which clears what an earlier call for
    // another kind wrote.
    if (room == BoardType::Hunt) {
        SetText(RoomName, "猎神场 " + name);
        SetText(BaseScore, "");
        // players[0] is the viewing player; a flag that is absent reads as false and hides the
        // label.
        Show(SaveText, JsonUtil::ConvertTo<bool>(
                           Store::Root().GetObject("board.players[0].status.isContinueGame"), false));
        SetText(MatchName, "");
    } else if (room == BoardType::Match) {
        SetText(BaseScore, "");
    } else if (room == BoardType::Gold) {
        SetText(RoomName, "赚金场 " + name);
        SetText(BaseScore, "基数:" + DataUtil::FormatNumber(
                                         config ? JsonUtil::GetLong(Value(config), "baseScore") : 0));
        Show(SaveText, false);
        SetText(MatchName, "");
    }
    UpdateOnlinePlayersCount();
}

void UIRoomInfo::UpdateOnlinePlayersCount() {
    // Builds the key as game, room type name and configuration id joined by underscores; for
    // "xlmj" and configuration 3 it starts with "xlmj_" and ends in "_3".
    const std::string path = "resource.onlinePlayersNumber." + BoardInfo::GameType().value_or("") + "_" +
                             BoardInfo::RoomTypeName() + "_" + std::to_string(BoardInfo::ConfigId());
    SetText(OnlinePlayerNumber, "(" + std::to_string(Store::Root().GetInt(path)) + ")");
}

// State 10 hides both the count and the board, a lower state shows only the board, and a higher
// one shows both. The board appears only for "xlmj" and "xzdd".
void UIRoomInfo::SetXLInfo(int state) {
    Show(MahjongCount, state > 10);
    // The backing is faded through its alpha because its active flag belongs to InitUI, which
    // switches it off for the other games.
    if (UIImage* bg = MahjongCountBG.Get()) bg->color.a = state > 10 ? 1.0f : 0.0f;
    const std::string game = BoardInfo::GameType().value_or("");
    UIRoomInfoBoard_XLMJ* board = XLInfo.Get();
    if (board) board->GetNode().SetActive(state != 10 && (game == "xlmj" || game == "xzdd"));
    if (!board) return;
    JsonObjectPtr change = Store::Root().GetObject("board.changeData").AsObject();
    // The outcome needs an exchange whose own "state" is 2 and a board state outside 20 to 25. At
    // state 22 the board still names the exchange; at 30 it shows the direction and tiles.
    if ((state < 20 || state > 25) && change && JsonUtil::GetInt(Value(change), "state") == 2) {
        std::vector<int> ids;
        if (JsonArrayPtr players = JsonUtil::GetArray(Value(change), "players"))
            for (const Value& entry : *players) {
                // The default of -1 keeps an entry without an index from passing for the viewer's,
                // which is 0.
                if (!entry.IsObject() || JsonUtil::GetInt(entry, "index", -1) != 0) continue;
                if (JsonArrayPtr cards = JsonUtil::GetArray(entry, "cards"))
                    for (const Value& id : *cards) ids.push_back(JsonUtil::ConvertTo<int>(id, 0));
                break;
            }
        // The icons show the tiles in ascending id order. If the viewer has no entry the list
        // stays empty and each icon gets 0.
        std::sort(ids.begin(), ids.end());
        board->SetChangeType(JsonUtil::GetInt(Value(change), "dice"), ids);
        return;
    }
    board->SetRuleName("换三张");
}

void UIRoomInfo::OnEnable() {
    Store::Root().Updated(this, "board.remain", [this](Store*, ObserverCallbackEventArgs& e) {
        // A null value leaves the last count on screen instead of turning it into 0.
        if (e.Context.IsNull()) return;
        SetText(MahjongCount, std::to_string(JsonUtil::ConvertTo<int>(e.Context, 0)));
    });
}

// The callback captures this, so the subscription has to end with the component's active time.
void UIRoomInfo::OnDisable() { Store::Root().Unregister(this); }

void UIRoomInfo::VisitFields(FieldVisitor& v) {
    v.Field("RoomName", RoomName);
    v.Field("XLInfo", XLInfo);
    v.Field("MahjongCount", MahjongCount);
    v.Field("MahjongCountBG", MahjongCountBG);
    v.Field("MahjongCountText", MahjongCountText);
    v.Field("BaseScore", BaseScore);
    v.Field("SaveText", SaveText);
    v.Field("OnlinePlayerNumber", OnlinePlayerNumber);
    v.Field("GameType", GameType);
    v.Field("MatchName", MatchName);
}

}  // namespace dova
