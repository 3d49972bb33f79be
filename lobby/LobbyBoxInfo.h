#pragma once

#include <string>
#include <vector>

#include "engine/input/PointerEvents.h"
#include "engine/runtime/Task.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"

namespace dova {

class RawImage;
class RectTransform;
class SkeletonAnimation;
class Text;
class UIImage;

/// The treasure-box panel of the lobby, the table overlay ("gametable") and the result windows
/// ("result"): the box's fill from "user.box", its animation by level and state, a tip while it
/// is pressed, and the opening of a full box ("lobby.handler.openBox" under its wait mask, the
/// box-opening window on success, the reply's commands in every case).
class LobbyBoxInfo : public Component {
public:
    static constexpr const char* OPEN_ROUTE = "lobby.handler.openBox";

    ~LobbyBoxInfo() override;

    std::string Place;
    /// The fill (a filled image stands in for the slider).
    ComponentRef<UIImage> Progress;
    ComponentRef<UIImage> ProgressImg;
    ComponentRef<Text> ProgressPercent;
    NodeHandle Tips;
    ComponentRef<RectTransform> TipsBg;
    ComponentRef<Text> ProgressTips;
    ComponentRef<Text> tipsInfo;
    ComponentRef<Text> BoxName;
    ComponentRef<Text> BoxInfoName;
    NodeHandle FullIcon;
    NodeHandle Click;
    ComponentRef<SkeletonAnimation> Anim1;
    ComponentRef<SkeletonAnimation> Anim2;

    void UpdateProgress();
    void UpdateBox();
    void OnPointDown();
    void OnPointUp();
    void OnBoxClicked();

    /// The shown fill of a box: 0 below 0.0001, else clamped to 0.162..1.
    [[nodiscard]] static float Fill(std::int64_t currentExp, std::int64_t score);
    /// "bx{level}DX{1 filling, 2 full}" with the level clamped to 1..8.
    [[nodiscard]] static std::string AnimationName(int level, bool full);

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    [[nodiscard]] bool Full() const;
    [[nodiscard]] bool InTable() const { return Place == "gametable"; }
};

/// The box's press area: press-down and press-up show and hide the tip, a click opens the box
/// of the `LobbyBoxInfo` above it.
class LobbyBoxPress : public Component,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler {
public:
    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override;
    void OnPointerClick(PointerEventData&) override;
};

/// The advertising panel: a downloaded picture of "resource.lobbyAds" for `ImgShowSeconds`,
/// then one of `Words` for `WordsShowSeconds`, in turn; the picture position is shared by every
/// panel for the life of the application. An empty picture or word list skips its phase.
class LobbyAdPanel : public Component {
public:
    NodeHandle WordParent;
    ComponentRef<Text> Word;
    ComponentRef<RawImage> ImgParent;
    std::vector<std::string> Words;
    float ImgShowSeconds = 7;
    float WordsShowSeconds = 5;

    /// The next picture position (shared).
    static int& ImageIndex();
    [[nodiscard]] int WordIndex() const { return wordIndex; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Start() override;

private:
    Task Rotate();
    bool ShowImage();
    bool ShowWord();

    int wordIndex = 0;
};

}  // namespace dova
