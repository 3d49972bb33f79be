#pragma once

#include <string>
#include <vector>

#include "engine/runtime/Task.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"
#include "ui/UIGridItem.h"

namespace dova {

class Text;
class UIGrid;
class UIImage;

/// One coming-competition slide: title, the first three places' awards, start time and fee.
class LobbyCompetitionNotice : public Component {
public:
    ComponentRef<Text> Title;
    ComponentRef<Text> Content;
    ComponentRef<Text> Time;
    ComponentRef<Text> Fee;

    void SetInfo(const Value& data);
    /// "今天 HH:mm" or "明天 HH:mm" by the server's date, else "yyyy-MM-dd" (local time).
    [[nodiscard]] static std::string StartText(double startMilliseconds);

    void VisitFields(FieldVisitor& visitor) override;
};

/// One result slide: "{title}前十名" and the top-ten rows (never more than ten).
class LobbyCompetitionResult : public Component {
public:
    ComponentRef<Text> Title;
    ComponentRef<UIGrid> Grid;

    void SetInfo(const Value& data);

    void VisitFields(FieldVisitor& visitor) override;
};

/// A row of the top ten: rank, name cut to 10 characters, place and, for the first three, the
/// award.
class LobbyCompetitionResultItem : public UIGridItem {
public:
    ComponentRef<Text> RankLight;
    ComponentRef<Text> RankGray;
    ComponentRef<UIImage> Bg;
    ComponentRef<Text> Name;
    ComponentRef<Text> Location;
    ComponentRef<Text> Award;
    NodeHandle AwardParent;
    std::string Atlas = "RoomAtlas";

    void UpdateData() override;

    void VisitFields(FieldVisitor& visitor) override;
};

/// A banner player: the banners of one server path shown one after another on two slides that
/// take turns sliding in from the right and out to the left. New server data waits until the
/// running sequence moves on (or `HasData` adopts it).
class LobbyBannerInfo : public Component {
public:
    ~LobbyBannerInfo() override;
    NodeHandle main;
    NodeHandle t1;
    NodeHandle t2;

    void SetData(const JsonArrayPtr& data) { _data = data; }
    /// Adopts waiting data; true when there is at least one banner.
    [[nodiscard]] bool HasData();
    Task StartAnim();

    [[nodiscard]] int CurrentIndex() const { return _curIndex; }
    /// The banners of a text that holds a JSON array; null for anything else.
    [[nodiscard]] static JsonArrayPtr Parse(const Value& text);

protected:
    void OnEnable() override;
    void OnDestroy() override;
    virtual const char* Path() const = 0;
    virtual void Fill(Node& slide, const Value& banner) = 0;

private:
    JsonArrayPtr _data;
    JsonArrayPtr _newData;
    bool _dataChanged = false;
    int _curIndex = 0;
    bool observing_ = false;
};

/// The coming-competition banners ("resource.dova.match.banner.advance").
class LobbyNoticeInfo : public LobbyBannerInfo {
public:
    void VisitFields(FieldVisitor& visitor) override;

protected:
    const char* Path() const override { return "resource.dova.match.banner.advance"; }
    void Fill(Node& slide, const Value& banner) override;
};

/// The result banners ("resource.dova.match.banner.result").
class LobbyResultInfo : public LobbyBannerInfo {
public:
    void VisitFields(FieldVisitor& visitor) override;

protected:
    const char* Path() const override { return "resource.dova.match.banner.result"; }
    void Fill(Node& slide, const Value& banner) override;
};

/// The lobby's banner strip: coming competitions, then results, then the fixed pictures
/// (`Imgs`, the children of `ImgParent`), in an endless carousel started once.
class LobbyCompetitionInfo : public Component {
public:
    NodeHandle mResultInfo;
    NodeHandle mNotice;
    NodeHandle ImgParent;

    [[nodiscard]] int CurrentImage() const { return curImgIndex; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Start() override;

private:
    Task Carousel();
    Task Pictures();

    int curImgIndex = 0;
    LobbyNoticeInfo* notice_ = nullptr;
    LobbyResultInfo* result_ = nullptr;
};

}  // namespace dova
