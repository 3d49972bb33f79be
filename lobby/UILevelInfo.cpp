/*
 * Draws the player's level badge from the store's "user.levels" values. `LobbyUserLevelInfo` reads
 * level, stars and name, chooses one of two `UILevelInfo` views, hides the other and passes the
 * values to `SetInfo`. While enabled, a change of level or current stars runs the same full
 * redraw.
 */
#include "lobby/UILevelInfo.h"

#include <algorithm>

#include "core/Store.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "ui/GameHelper.h"

namespace dova {

void UILevelInfo::SetInfo(int level, const std::string& name, int totalStar, int curStar) {
    const std::string n = std::to_string(level);
    GameHelper::SetSprite(Icon.Get(), "NewLobbyAtlas", "levelIcon_" + n, false);
    GameHelper::SetSprite(Bg.Get(), "NewLobbyAtlas", "u_levelBg_" + n, false);
    if (Text* label = Name.Get()) {
        label->SetText(name);
        static const Color kColors[] = {
            {0.8705882f, 0.5176471f, 0.1647059f, 1}, {0.8039216f, 0.8196079f, 0.9764706f, 1},
            {1, 0.5176471f, 0.1647059f, 1},          {0.59215f, 0.6196079f, 0.6705883f, 1},
            {0.5647059f, 0.6588235f, 0.972549f, 1},  {1, 0.7137255f, 0.03137255f, 1}};
        // The table is indexed from level 1, so level 3 takes `kColors[2]`. Any level outside 1 to
        // 6 leaves the label's colour as it was.
        if (level >= 1 && level <= 6) label->color = kColors[level - 1];
    }
    Node* stars = LevelStars.Get();
    if (!stars) return;
    // With `totalStar` 4 and `curStar` 2, slots 0 to 3 are shown: 0 and 1 light their first child,
    // while 2 and 3 show the slot's own image as an empty star. Slots from 4 on are hidden. Stars
    // beyond the number of slots are not drawn.
    for (std::size_t i = 0; i < stars->ChildCount(); ++i) {
        Node* slot = stars->Child(i);
        const int index = static_cast<int>(i);
        slot->SetActive(index < totalStar);
        if (slot->ChildCount() > 0) slot->Child(0)->SetActive(index < curStar);
        if (auto* empty = slot->GetComponent<UIImage>()) empty->SetEnabled(index >= curStar);
    }
}

void UILevelInfo::VisitFields(FieldVisitor& v) {
    v.Field("Icon", Icon);
    v.Field("Bg", Bg);
    v.Field("Name", Name);
    v.Field("LevelStars", LevelStars);
}

void LobbyUserLevelInfo::UpdateInfo() {
    auto& root = Store::Root();
    // Level 0 or below is drawn as level 1, so the icon names start at "levelIcon_1".
    const int level = std::max(root.GetInt("user.levels.level"), 1);
    const int curStar = root.GetInt("user.levels.subCurrent");
    const int totalStar = root.GetInt("user.levels.subTotal");
    const std::string name = root.GetString("user.levels.levelName").value_or("");
    // Level 3 still uses `Level1`; level 4 is the first to use `Level2`. Either view may be
    // missing.
    UILevelInfo* shown = level > 3 ? Level2.Get() : Level1.Get();
    UILevelInfo* hidden = level > 3 ? Level1.Get() : Level2.Get();
    if (hidden) hidden->GetNode().SetActive(false);
    if (shown) {
        shown->GetNode().SetActive(true);
        shown->SetInfo(level, name, totalStar, curStar);
    }
}

void LobbyUserLevelInfo::OnEnable() {
    auto& root = Store::Root();
    // Only these two paths trigger a redraw. A new star total or level name is picked up with the
    // next change of either.
    root.Updated(this, "user.levels.subCurrent",
                 [this](Store*, ObserverCallbackEventArgs&) { UpdateInfo(); });
    root.Updated(this, "user.levels.level",
                 [this](Store*, ObserverCallbackEventArgs&) { UpdateInfo(); });
}

void LobbyUserLevelInfo::OnDisable() { Store::Root().Unregister(this); }

void LobbyUserLevelInfo::VisitFields(FieldVisitor& v) {
    v.Field("Level1", Level1);
    v.Field("Level2", Level2);
}

// A world torn down without disabling its nodes still drops the store registrations.
LobbyUserLevelInfo::~LobbyUserLevelInfo() { Store::Root().Unregister(this); }

}  // namespace dova
