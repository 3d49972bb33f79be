#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "json/JsonValue.h"
#include "ui/UIGridItem.h"

namespace dova {

class PageView;
class RawImage;
class Text;
class UIImage;
class UIItemList;

/// The header both share cards carry: the player's avatar, nickname and honour level.
struct ShareCardHeader {
    ComponentRef<UIImage> Avatar;
    ComponentRef<Text> Name;
    ComponentRef<Text> LevelName;
    void Fill();
    void Visit(FieldVisitor& v);
};

/// An exchange share card: the prize's colours, icon, title and text, or the plain default card,
/// and the player's share link as a QR code.
class UIShareExchange : public Component {
public:
    ShareCardHeader Header;
    ComponentRef<Text> ExchangeText;
    ComponentRef<UIImage> ItemIcon;
    ComponentRef<UIImage> BG;
    ComponentRef<UIImage> UserInfoBG;
    std::string Atlas = "ShareAtlas";
    ComponentRef<RawImage> QRCode;

    void SetData(const JsonObjectPtr& item);
    [[nodiscard]] bool QrDrawn() const noexcept { return qrDrawn_; }

    void VisitFields(FieldVisitor& visitor) override;

private:
    bool qrDrawn_ = false;
};

/// A competition placing share card: the place's style, the title with the player count, the
/// game, the date, the level and the prizes.
class UIShareMatch : public Component {
public:
    ShareCardHeader Header;
    ComponentRef<Text> MatchName;
    ComponentRef<Text> RankText;
    ComponentRef<UIImage> RankIcon;
    ComponentRef<UIImage> MatchLevel;
    ComponentRef<UIImage> ItemBG;
    ComponentRef<UIItemList> Awards;
    ComponentRef<Text> GameType;
    ComponentRef<Text> Date;
    ComponentRef<UIImage> BG;
    ComponentRef<UIImage> TextImage;
    std::string Atlas = "ShareAtlas";

    void SetData(const JsonObjectPtr& item);

    void VisitFields(FieldVisitor& visitor) override;
};

/// One page of the share-card window: the match card for an item with "matchRank", else the
/// exchange card. In the single-card view only the current page shows its card.
class UIShareTemplate : public UIGridItem {
public:
    ComponentRef<UIShareExchange> Exchange;
    ComponentRef<UIShareMatch> Match;
    ComponentRef<PageView> Parent;
    /// The card in use.
    NodeHandle Container;

    void UpdateData() override;
    void OnUpdateShareTemplate(bool single);

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool filled_ = false;
};

}  // namespace dova
