/*
 * Runs the lobby's competition carousel: upcoming matches, then results, then fixed pictures, over
 * and over in one task. LobbyCompetitionInfo awaits each section in turn, so the next one starts
 * after the previous has finished its slides. The two banner players share LobbyBannerInfo's loop
 * and differ in the view their Fill looks up. Store updates can arrive at any moment; they are
 * parked in _newData and adopted between slides or before a run, so a slide on display keeps its
 * content. HasData must be called before StartAnim, because it adopts the parked list.
 */
#include "lobby/LobbyCompetitionInfo.h"

#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "json/JsonLite.h"
#include "lobby/LobbyFormat.h"
#include "market/ItemController.h"
#include "ui/GameHelper.h"
#include "ui/UIGrid.h"

namespace dova {
namespace {

// Slides wait at 370, rest at 0 and leave to -370, so movement is always from right to left.
constexpr float kSlideX = 370;
// The result title says "前十名" (top ten), so the limit and that text have to change together.
constexpr int kTopRows = 10;

void SetText(const ComponentRef<Text>& text, std::string value) {
    if (Text* t = text.Get()) t->SetText(std::move(value));
}

void SetX(Node& node, float x) {
    Vec3 p = node.LocalPosition();
    p.x = x;
    node.SetLocalPosition(p);
}

// An unknown key and a configuration without a name both give an empty string.
std::string ItemName(const std::string& key) {
    auto config = ItemController::GetItemConfig(key);
    return config ? JsonUtil::GetString(Value(config), "name").value_or("") : std::string();
}

}  // namespace

// ---- Slides -------------------------------------------------------------------------------

std::string LobbyCompetitionNotice::StartText(double startMilliseconds) {
    auto start = DataUtil::ToDateTime(startMilliseconds, true, true);
    if (!start) return {};
    // "Today" and "tomorrow" are judged by the server's clock, so a wrong device clock doesn't
    // shift them.
    const DateTime now = DataUtil::ServerTime();
    // Calendar days are compared, not elapsed hours: at 23:50 a match starting at 00:10 reads "明天
    // 00:10", though it is twenty minutes away. Days other than today and tomorrow show the date
    // without a time.
    const std::string day = start->Format("yyyy-MM-dd");
    if (day == now.Format("yyyy-MM-dd")) return "今天" + start->Format(" HH:mm");
    const DateTime tomorrow = now.AddDays(1);
    if (day == tomorrow.Format("yyyy-MM-dd")) return "明天" + start->Format(" HH:mm");
    return day;
}

void LobbyCompetitionNotice::SetInfo(const Value& data) {
    SetText(Title, JsonUtil::GetString(data, "title").value_or(""));
    auto awards = JsonUtil::GetArray(data, "awards");
    // Fewer than three award entries leave the remaining places blank, so the text keeps its three
    // lines.
    auto place = [&](std::size_t i) -> std::string {
        if (!awards || i >= awards->Count()) return {};
        return LobbyFormat::FirstItemText(JsonUtil::GetArray(awards->At(i), "awards"));
    };
    SetText(Content, "<color=#9d7d6a>第一名:</color>   " + place(0) +
                         "\n<color=#9d7d6a>第二名:</color>   " + place(1) +
                         "\n<color=#9d7d6a>第三名:</color>   " + place(2));
    // No cost key means free entry. Otherwise the label names the item without its amount.
    const std::string feeKey = JsonUtil::GetString(data, "costs.key").value_or("");
    SetText(Fee, feeKey.empty() ? std::string("免费报名") : ItemName(feeKey));
    SetText(Time, StartText(JsonUtil::GetDouble(data, "startTime")));
}

void LobbyCompetitionNotice::VisitFields(FieldVisitor& v) {
    v.Field("Title", Title);
    v.Field("Content", Content);
    v.Field("Time", Time);
    v.Field("Fee", Fee);
}

void LobbyCompetitionResult::SetInfo(const Value& data) {
    SetText(Title, JsonUtil::GetString(data, "title").value_or("") + "前十名");
    // Rows go into a new array, so the banner's own list isn't shortened: 14 entries yield 10
    // rows, and a missing list yields an empty grid.
    auto rows = JsonArray::Create();
    if (auto list = JsonUtil::GetArray(data, "rankList"))
        for (std::size_t i = 0; i < list->Count() && i < kTopRows; ++i) rows->Add(list->At(i));
    if (UIGrid* grid = Grid.Get()) grid->SetData(rows, 0);
}

void LobbyCompetitionResult::VisitFields(FieldVisitor& v) {
    v.Field("Title", Title);
    v.Field("Grid", Grid);
}

// Both branches write both rank labels and the award area, so an item filled again for another
// index keeps nothing of its former look. Index 0 shows "1" on "rankBg1" with its award; index 3
// shows a gray "4" on the plain "rankBg" without one.
void LobbyCompetitionResultItem::UpdateData() {
    const Value& row = itemData;
    const std::string rank = std::to_string(index + 1);
    if (index < 3) {
        if (Node* area = AwardParent.Get()) area->SetActive(true);
        auto items = JsonUtil::GetArray(row, "awards");
        std::string award;
        if (items && !items->Empty()) {
            const Value& first = items->At(0);
            award = ItemName(JsonUtil::GetString(first, "key").value_or("")) + "x" +
                    DataUtil::FormatNumber(JsonUtil::GetLong(first, "amount"));
            // Only the first award is spelled out; "等" (and so on) marks that there are more.
            if (items->Count() >= 2) award += "等";
        }
        SetText(Award, award);
        GameHelper::SetSprite(Bg.Get(), Atlas, "rankBg" + rank, false);
        SetText(RankLight, rank);
        SetText(RankGray, "");
    } else {
        if (Node* area = AwardParent.Get()) area->SetActive(false);
        GameHelper::SetSprite(Bg.Get(), Atlas, "rankBg", false);
        SetText(RankGray, rank);
        SetText(RankLight, "");
    }
    SetText(Name, DataUtil::SetOmissionString(JsonUtil::GetString(row, "nickname").value_or(""), 20));
    SetText(Location, DataUtil::FormatLocation(JsonUtil::GetJsonObject(row, "location")));
}

void LobbyCompetitionResultItem::VisitFields(FieldVisitor& v) {
    v.Field("RankLight", RankLight);
    v.Field("RankGray", RankGray);
    v.Field("Bg", Bg);
    v.Field("Name", Name);
    v.Field("Location", Location);
    v.Field("Award", Award);
    v.Field("AwardParent", AwardParent);
    v.Field("Atlas", Atlas);
}

// ---- Banner players -----------------------------------------------------------------------

JsonArrayPtr LobbyBannerInfo::Parse(const Value& text) {
    // The store holds the banners as JSON text inside a string, so they need a second parse. Empty
    // or malformed text gives null, which the players treat as no banners.
    if (!text.IsString() || text.AsString().empty()) return nullptr;
    Value parsed;
    if (!JsonLite::TryDeserializeObject(text.AsString(), parsed)) return nullptr;
    return parsed.AsArray();
}

// More than a query: it first moves a parked list into _data, even a null one, so a bad update
// ends the old banners.
bool LobbyBannerInfo::HasData() {
    if (_dataChanged) {
        _data = _newData;
        _dataChanged = false;
    }
    return _data && !_data->Empty();
}

void LobbyBannerInfo::OnEnable() {
    // Enabling the node again must not register a second observer; the registration lasts until
    // the component is destroyed.
    if (observing_) return;
    observing_ = true;
    Store::Root().Updated(this, Path(), [this](Store*, ObserverCallbackEventArgs& e) {
        // A null value leaves the current list alone, unlike text that fails to parse, which parks
        // a null list.
        if (e.Context.IsNull()) return;
        _dataChanged = true;
        _newData = Parse(e.Context);
    });
}

void LobbyBannerInfo::OnDestroy() { Store::Root().Unregister(this); }

Task LobbyBannerInfo::StartAnim() {
    // HasData has just adopted the parked list, so from here the flag marks updates that arrive
    // during this run.
    _dataChanged = false;
    const bool any = _data && !_data->Empty();
    if (Node* area = main.Get()) area->SetActive(any);
    if (!any) co_return;
    _curIndex = 0;
    Node* previous = nullptr;
    while (_data && _curIndex < static_cast<int>(_data->Count())) {
        // Two nodes take turns because the old slide is still moving out for half a second while
        // the next one moves in.
        Node* slide = previous == t1.Get() ? t2.Get() : t1.Get();
        if (!slide) co_return;
        // Placed off to the side and filled before the tween starts, so the new content enters
        // from the right.
        SetX(*slide, kSlideX);
        slide->SetActive(true);
        Fill(*slide, _data->At(static_cast<std::size_t>(_curIndex)));
        Tweens::LocalMoveX(*slide, 0, 0.5f);
        // The ten seconds include the half-second entry.
        co_await WaitForSeconds(10);
        Tweens::LocalMoveX(*slide, -kSlideX, 0.5f);
        previous = slide;
        ++_curIndex;
        // The position carries over to the new list. If an update arrives during the second slide,
        // a list of four continues with its third entry, while a list of two, or null, ends the
        // run.
        if (_dataChanged) {
            _data = _newData;
            _dataChanged = false;
        }
    }
}

// A slide without the expected view still moves through, but its content isn't touched.
void LobbyNoticeInfo::Fill(Node& slide, const Value& banner) {
    if (auto* view = slide.GetComponent<LobbyCompetitionNotice>()) view->SetInfo(banner);
}

void LobbyNoticeInfo::VisitFields(FieldVisitor& v) {
    v.Field("main", main);
    v.Field("t1", t1);
    v.Field("t2", t2);
}

void LobbyResultInfo::Fill(Node& slide, const Value& banner) {
    if (auto* view = slide.GetComponent<LobbyCompetitionResult>()) view->SetInfo(banner);
}

void LobbyResultInfo::VisitFields(FieldVisitor& v) {
    v.Field("main", main);
    v.Field("t1", t1);
    v.Field("t2", t2);
}

// ---- The carousel -------------------------------------------------------------------------

void LobbyCompetitionInfo::Start() {
    if (Node* n = mNotice.Get()) notice_ = n->GetComponent<LobbyNoticeInfo>();
    if (Node* n = mResultInfo.Get()) result_ = n->GetComponent<LobbyResultInfo>();
    auto& root = Store::Root();
    // Both players get the values already in the store before the task starts; later changes reach
    // them through their own observers.
    if (notice_) notice_->SetData(LobbyBannerInfo::Parse(root.GetObject("resource.dova.match.banner.advance")));
    if (result_) result_->SetData(LobbyBannerInfo::Parse(root.GetObject("resource.dova.match.banner.result")));
    StartTask(Carousel());
}

Task LobbyCompetitionInfo::Carousel() {
    co_await WaitForFrames(1);
    while (true) {
        if (notice_ && notice_->HasData()) co_await notice_->StartAnim();
        if (result_ && result_->HasData()) co_await result_->StartAnim();
        co_await Pictures();
        // With no banners and no pictures nothing above suspends for long, so this wait is what
        // keeps the loop from blocking the frame.
        co_await WaitForFrames(1);
    }
}

Task LobbyCompetitionInfo::Pictures() {
    curImgIndex = 0;
    Node* area = ImgParent.Get();
    // Without pictures the section ends at once and the carousel moves on.
    if (!area || area->ChildCount() == 0) co_return;
    if (!area->ActiveSelf()) area->SetActive(true);
    // The child count is read again after each wait, so pictures added meanwhile are included.
    // Each one gets five seconds, entry included.
    for (std::size_t i = 0; i < area->ChildCount(); ++i) {
        Node* picture = area->Child(i);
        curImgIndex = static_cast<int>(i);
        SetX(*picture, kSlideX);
        picture->SetActive(true);
        Tweens::LocalMoveX(*picture, 0, 0.5f);
        co_await WaitForSeconds(5);
        Tweens::LocalMoveX(*picture, -kSlideX, 0.5f);
    }
}

void LobbyCompetitionInfo::VisitFields(FieldVisitor& v) {
    v.Field("mResultInfo", mResultInfo);
    v.Field("mNotice", mNotice);
    v.Field("ImgParent", ImgParent);
}

// A world torn down without disabling its nodes still drops the store registrations.
LobbyBannerInfo::~LobbyBannerInfo() { Store::Root().Unregister(this); }

}  // namespace dova
