#pragma once

#include <string>
#include <vector>

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "json/JsonValue.h"

namespace dova {

class SkeletonAnimation;
class Text;
class UIImage;
class UIItemList;

/// The final award window ("CompetitionRankAwardWindow", window data: the player's
/// "matchInfos"): the player's final place at the table where the competition ended for him:
/// the certificate sheet for the certificate ranks (a cup and an animated certificate for ranks
/// 1 to 3, a paper certificate otherwise), the plain sheet for the others, with the prizes of the
/// place. It shares a match card, lets the player look at the table behind it, and leaves the
/// table on return. Music is silent while it is shown. Data without a usable final rank closes
/// it with a log line.
class UICompetitionRankAwardWindow : public Component {
public:
    NodeHandle NormalContainer;
    NodeHandle Finals;
    ComponentRef<UIImage> Avatar;
    ComponentRef<Text> Nickname;
    ComponentRef<Text> RankText;
    NodeHandle ItemsContainer;
    ComponentRef<UIItemList> ItemList;
    ComponentRef<Text> MatchName;
    ComponentRef<Text> Time;
    ComponentRef<SkeletonAnimation> PaperAni;
    ComponentRef<UIImage> Paper;
    ComponentRef<Text> TitleText;
    ComponentRef<Text> Content;
    ComponentRef<UIItemList> ItemList2;
    ComponentRef<Text> Count;
    ComponentRef<Text> NameAndTime;
    ComponentRef<UIImage> CupIcon;
    NodeHandle CountContainer;
    NodeHandle ShareButton;
    NodeHandle ReplayButton;
    NodeHandle ReturnButton;
    std::string Atlas = "CompetitionAtlas";

    void SetWindowData(const Value& data);
    void OnClickShare();
    void OnClickReplay();
    void OnClickReturn();
    static void Quit();
    void SetState(std::vector<std::string> stateName);

    [[nodiscard]] int FinalRank() const { return finalRank_; }
    /// The voice and the place word chosen for the certificate sheet (empty on the plain sheet).
    [[nodiscard]] const std::string& Voice() const { return voice_; }
    [[nodiscard]] const std::string& PlaceWord() const { return placeWord_; }
    [[nodiscard]] const std::vector<std::string>& StateNames() const { return stateNames_; }
    /// The match card entry the share button sends.
    [[nodiscard]] JsonObjectPtr ShareEntry() const;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FillPlain();
    void FillCertificate();
    [[nodiscard]] JsonArrayPtr AwardsOf(int rank) const;
    Task RunStates(std::vector<std::string> names, std::string voice);
    NodeHandle current_;
    JsonObjectPtr data_;
    int finalRank_ = 0;
    std::string voice_;
    std::string placeWord_;
    std::vector<std::string> stateNames_;
    Event<const Value&>::Id dataId_ = 0;
    Event<>::Id hideId_ = 0;
};

}  // namespace dova
