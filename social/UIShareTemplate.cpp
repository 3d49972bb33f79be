/*
 * Turns one JSON item of the share list into a visible card. UIShareTemplate::UpdateData picks the
 * match or the exchange card, switches the other off, records the chosen node in Container and
 * lets that card's SetData fill its images and texts. From then on the "share.updateShareTemplate"
 * store event decides whether Container is visible; an event that comes before the first fill is
 * ignored. Both cards take their header from the account and the store, not from the item.
 */
#include "social/UIShareTemplate.h"

#include <cstdint>
#include <cstdio>
#include <stdexcept>

#include "account/UserController.h"
#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/math/Color.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "market/ItemController.h"
#include "market/UIItemList.h"
#include "social/UIQRCode.h"
#include "ui/GameHelper.h"
#include "ui/PageView.h"

namespace dova {

namespace {

// This setter and the two below skip a null target, so a layout may leave the part unassigned.
void SetText(ComponentRef<Text>& text, const std::string& value) {
    if (Text* t = text.Get()) t->SetText(value);
}

void SetColor(UIImage* image, Color color) {
    if (image) image->color = color;
}

void Enable(Component* c, bool on) {
    if (c) c->SetEnabled(on);
}

std::string Str(const JsonObjectPtr& item, const char* key) {
    return JsonUtil::GetString(Value(item), key).value_or("");
}

struct ExchangeColours {
    Color bg, title;
};

// Gives the tint of the card and of its title strip. A key that matches no test gets the last
// pair, so a new prize still has colours without a change here.
ExchangeColours ColoursOf(const std::string& key) {
    if (key == "JDCard50") return {{0.058f, 0.654f, 0.388f}, {0.321f, 0.752f, 0.564f}};
    if (key == "JDCard100") return {{0.568f, 0.317f, 0.956f}, {0.4087f, 0.2338f, 0.6792f}};
    if (key == "phoneCard50" || key == "phoneCard100")
        return {{0.145f, 0.474f, 0.8f}, {0.231f, 0.635f, 0.996f}};
    return {{0.9137255f, 0.6117647f, 0.1921569f}, {0.7686f, 0.4823f, 0.0862f}};
}

// The look of one place: a rich-text format and four sprite names, looked up in the card's Atlas.
// The pointers refer to string literals, so the struct can be copied and kept freely.
struct PlaceStyle {
    const char* format;
    const char* bg;
    const char* icon;
    const char* itemBg;
    const char* textImage;
};

// Places 1 to 3 have a set each; other values, including the 0 that SetData reads for a missing
// rank, share the fourth. Place 7, for example, gets "shareMatchBG4" and "rankBG", and SetData
// then writes the number as text.
PlaceStyle StyleOf(int place) {
    switch (place) {
        case 1:
            return {"<color=#42230F>{0}</color><color=#efb54c><size=26>（{1}）</size></color>",
                    "shareMatchBG1", "rank1", "itemBG1", "matchText1"};
        case 2:
            return {"<color=#112e2f>{0}</color><color=#78a3a5><size=26>（{1}）</size></color>",
                    "shareMatchBG2", "rank2", "itemBG2", "matchText2"};
        case 3:
            return {"<color=#29120b>{0}</color><color=#c38467><size=26>（{1}）</size></color>",
                    "shareMatchBG3", "rank3", "itemBG3", "matchText3"};
        default:
            return {"<color=#202f11>{0}</color><color=#b4c885><size=26>（{1}）</size></color>",
                    "shareMatchBG4", "rankBG", "itemBG4", "matchText4"};
    }
}

// Replaces the first {0} with `a` and the first {1} with `b`; the 3 is the length of either mark.
// With "Cup" and "16" the place formats show Cup followed by a smaller （16）. A format without a
// mark is left as it is.
std::string Fill(std::string format, const std::string& a, const std::string& b) {
    for (auto [mark, value] : {std::pair<const char*, const std::string*>{"{0}", &a}, {"{1}", &b}})
        if (auto at = format.find(mark); at != std::string::npos) format.replace(at, 3, *value);
    return format;
}

}  // namespace

// Reads the current values at each call, so refilling a card picks up a changed nickname, avatar
// or level; a missing value becomes an empty text.
void ShareCardHeader::Fill() {
    GameHelper::SetTexture(Avatar.Get(), UserController::Avatar().value_or(""), {}, false, true);
    SetText(Name, UserController::Nickname().value_or(""));
    SetText(LevelName, Store::Root().GetString("user.honor.levelName").value_or(""));
}

void ShareCardHeader::Visit(FieldVisitor& v) {
    v.Field("Avatar", Avatar);
    v.Field("Name", Name);
    v.Field("LevelName", LevelName);
}

// ---- Exchange card ---------------------------------------------------------------------------

void UIShareExchange::SetData(const JsonObjectPtr& item) {
    Header.Fill();
    // Done before the branch below, so the default card carries the code too. The result is kept
    // for QrDrawn().
    qrDrawn_ = UIQRCode::CreatQr(QRCode.Get());
    // Found by node name rather than by a serialized field: renaming the node in the layout would
    // drop the title without an error. The uses below therefore allow for null.
    Node* titleBg = GetNode().FindInDescendants("titleBg");
    // The default card is one finished picture, so the parts that describe a prize are switched
    // off and the item's other keys are not read.
    if (JsonUtil::GetInt(Value(item), "isDefault", 0) == 1) {
        GameHelper::SetSprite(BG.Get(), Atlas, "GQShare", false);
        Enable(ExchangeText.Get(), false);
        Enable(UserInfoBG.Get(), false);
        Enable(ItemIcon.Get(), false);
        if (titleBg) titleBg->SetActive(false);
        return;
    }
    const std::string key = Str(item, "key");
    if (titleBg) {
        titleBg->SetActive(true);
        if (JsonObjectPtr config = ItemController::GetItemConfig(key))
            if (auto name = JsonUtil::GetString(Value(config), "name"))
                if (Node* label = titleBg->FindInDescendants("Text"))
                    if (auto* t = label->GetComponent<Text>()) t->SetText(*name);
    }
    // The same component can be filled again after showing the default card or a prize without an
    // icon, so both parts are switched back on before they are filled.
    Enable(ExchangeText.Get(), true);
    Enable(ItemIcon.Get(), true);
    SetText(ExchangeText, Str(item, "desc"));
    const ExchangeColours colours = ColoursOf(key);
    SetColor(BG.Get(), colours.bg);
    if (titleBg) SetColor(titleBg->GetComponent<UIImage>(), colours.title);
    // Prizes without a card picture show their item icon; an unknown one shows none.
    UIImage* icon = ItemIcon.Get();
    // The prize key doubles as the sprite name in the card's own atlas. Only when that lookup
    // fails is the item configuration asked: an icon "x" there becomes "m_x" in "ItemAtlas". If
    // that fails as well, the image is disabled, so it cannot keep the picture of the previous
    // item.
    if (GameHelper::SetSprite(icon, Atlas, key, false)) return;
    JsonObjectPtr config = ItemController::GetItemConfig(key);
    const std::string itemIcon = config ? JsonUtil::GetString(Value(config), "icon").value_or("") : "";
    if (itemIcon.empty() || !GameHelper::SetSprite(icon, "ItemAtlas", "m_" + itemIcon, false))
        Enable(icon, false);
}

void UIShareExchange::VisitFields(FieldVisitor& v) {
    Header.Visit(v);
    v.Field("ExchangeText", ExchangeText);
    v.Field("ItemIcon", ItemIcon);
    v.Field("BG", BG);
    v.Field("UserInfoBG", UserInfoBG);
    v.Field("Atlas", Atlas);
    v.Field("QRCode", QRCode);
}

// ---- Match card ------------------------------------------------------------------------------

void UIShareMatch::SetData(const JsonObjectPtr& item) {
    Header.Fill();
    const Value v(item);
    const std::string game = Str(item, "game");
    if (game == "dztdh")
        SetText(GameType, "红中麻将");
    else if (game == "xlmj")
        SetText(GameType, "血流换三张");
    else if (game == "xzdd")
        SetText(GameType, "川麻·血战到底");
    // One number drives both the style and the rank text below, so the two must agree on which
    // places have their own pictures.
    const int place = JsonUtil::GetInt(v, "matchRank", 0);
    const PlaceStyle style = StyleOf(place);
    SetText(MatchName, Fill(style.format, Str(item, "title"),
                            std::to_string(JsonUtil::GetInt(v, "playerCount", 0))));
    GameHelper::SetSprite(BG.Get(), Atlas, style.bg, false);
    GameHelper::SetSprite(RankIcon.Get(), Atlas, style.icon, true);
    GameHelper::SetSprite(ItemBG.Get(), Atlas, style.itemBg, false);
    GameHelper::SetSprite(TextImage.Get(), Atlas, style.textImage, false);
    if (Text* rank = RankText.Get()) {
        // The first three places show their rank through the icon alone. Place 2 hides this text
        // and uses "rank2"; place 5 shows it as "第5名".
        const bool shown = place < 1 || place > 3;
        rank->GetNode().SetActive(shown);
        if (shown) rank->SetText("第" + std::to_string(place) + "名");
    }
    JsonArrayPtr awards = JsonUtil::GetArray(v, "awards");
    if (UIItemList* list = Awards.Get()) {
        // A missing "awards" hides the list, while an empty array leaves it visible with no
        // entries.
        list->GetNode().SetActive(awards != nullptr);
        if (awards) list->SetData(awards);
    }
    const Value start = JsonUtil::GetObject(v, "startTime");
    if (start.IsNumber()) {
        // A number outside the range the date conversion accepts blanks the label. Uncaught, the
        // exception would leave SetData and skip the level picture below.
        try {
            SetText(Date, DataUtil::ParseDateTime(start.NumberAsDouble()).Format("yyyy.MM.dd HH:mm"));
        } catch (const std::out_of_range&) {
            SetText(Date, "");
        }
    }
    // The sprite name is built from the number: levelTag 3 asks for "level3", a missing one for
    // "level0".
    GameHelper::SetSprite(MatchLevel.Get(), "NewMatchAtlas",
                          "level" + std::to_string(JsonUtil::GetInt(v, "levelTag", 0)), false);
}

void UIShareMatch::VisitFields(FieldVisitor& v) {
    Header.Visit(v);
    v.Field("MatchName", MatchName);
    v.Field("RankText", RankText);
    v.Field("RankIcon", RankIcon);
    v.Field("MatchLevel", MatchLevel);
    v.Field("ItemBG", ItemBG);
    v.Field("Awards", Awards);
    v.Field("GameType", GameType);
    v.Field("Date", Date);
    v.Field("BG", BG);
    v.Field("TextImage", TextImage);
    v.Field("Atlas", Atlas);
}

// ---- Page ------------------------------------------------------------------------------------

void UIShareTemplate::UpdateData() {
    JsonObjectPtr item = itemData.AsObject();
    if (!item) return;
    UIShareExchange* exchange = Exchange.Get();
    UIShareMatch* match = Match.Get();
    // The presence of the key decides, not its value: an item with "matchRank" 0 still gets the
    // match card.
    if (item->Contains("matchRank")) {
        if (exchange) exchange->GetNode().SetActive(false);
        if (match) {
            // Container must follow the card chosen here, because OnUpdateShareTemplate shows and
            // hides only that node. Left on the other card, the event would bring back the one
            // just switched off.
            Container = NodeHandle(&match->GetNode());
            match->GetNode().SetActive(true);
            match->SetData(item);
        }
    } else {
        if (match) match->GetNode().SetActive(false);
        if (exchange) {
            Container = NodeHandle(&exchange->GetNode());
            exchange->GetNode().SetActive(true);
            exchange->SetData(item);
        }
    }
    filled_ = true;
}

void UIShareTemplate::OnUpdateShareTemplate(bool single) {
    // Before the first fill no card has been chosen, so there is nothing to show or hide.
    if (!filled_) return;
    Node* container = Container.Get();
    if (!container) return;
    PageView* pages = Parent.Get();
    // Without an assigned Parent the nearest PageView above this node is used. The result stays
    // local, so the search runs again at the next event.
    if (!pages)
        for (Node* n = GetNode().Parent(); n && !pages; n = n->Parent())
            pages = n->GetComponent<PageView>();
    // In the overview each filled page shows its card. In the single-card view with page 2
    // current, the page with index 2 stays and index 1 hides; without a PageView the card hides as
    // well.
    container->SetActive(!single || (pages && pages->CurrentPageIndex() == index));
}

void UIShareTemplate::OnEnable() {
    // The handler holds a plain `this` without an alive token, so the Unregister in OnDisable is
    // what ends its calls and must stay paired with this line.
    Store::Root().Register(this, "share.updateShareTemplate",
                           [this](Store*, ObserverCallbackEventArgs& e) {
                               OnUpdateShareTemplate(JsonUtil::ConvertTo<bool>(e.Context, false));
                           });
}

void UIShareTemplate::OnDisable() { Store::Root().Unregister(this); }

void UIShareTemplate::VisitFields(FieldVisitor& v) {
    v.Field("Exchange", Exchange);
    v.Field("Match", Match);
    v.Field("Parent", Parent);
    v.Field("Container", Container);
}

}  // namespace dova
