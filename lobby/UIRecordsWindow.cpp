/*
 * Lists past game records, opens the rounds of a clicked record, and lets a round's replay be
 * downloaded and played. A record row passes its whole record as window data to the rounds window,
 * which uses the rounds inside it or requests them. A round row follows its own download through
 * store notifications matched by an identity number. Store registrations are made under the
 * component itself, and OnDisable removes them.
 */
#include "lobby/UIRecordsWindow.h"

#include <cmath>

#include "core/JsonUtil.h"
#include "core/Operation.h"
#include "core/Store.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyFormat.h"
#include "lobby/RecordsController.h"
#include "social/SocialViewParts.h"
#include "ui/UIGrid.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowController.h"

namespace dova {
namespace {

UIWindow* WindowOf(Component& owner) {
    if (auto* window = owner.GetComponent<UIWindow>()) return window;
    return owner.GetNode().GetComponentInParent<UIWindow>();
}

void CloseOnClick(Component& owner, NodeHandle& close, std::shared_ptr<const bool> alive) {
    // The lambda keeps a plain reference to the owner, so the owner's alive token is handed to
    // OnClick along with it.
    social_view::OnClick(close, std::move(alive), [&owner] {
        if (UIWindow* window = WindowOf(owner)) window->HideWindow();
    });
}

// Any unlisted type, including the empty string of a record without one, gets the last name.
std::string KindName(const std::string& type) {
    if (type == "private") return "好友房";
    if (type == "hunt") return "猎神场";
    if (type == "practice") return "练习场";
    return "金币场";
}

// Only positive scores need a sign added: 5 gives "+5", 0 gives "0", and -3 already carries its
// minus.
std::string Signed(std::int64_t score) { return (score > 0 ? "+" : "") + std::to_string(score); }

std::int32_t NextIdentity() {
    // The counter is shared by all round rows, so two downloads get different numbers. It starts
    // above zero because 0 in downloading_ means that no download is running.
    static std::int32_t next = 0x5EC0;
    return ++next;
}

}  // namespace

// ---- UIRecordsWindow ------------------------------------------------------------------------

void UIRecordsWindow::Awake() { CloseOnClick(*this, CloseBtn, AliveToken()); }

void UIRecordsWindow::OnEnable() {
    shown_ = false;
    if (UIWindow* window = WindowOf(*this))
        dataId_ = window->OnSetWindowData.Subscribe([this](const Value& data) {
            // Window data without a records array leaves the list as it is.
            if (auto records = JsonUtil::GetArray(data, "records")) ShowRecords(records);
        });
    // The reply goes through ShowRecords as well and replaces whatever list is shown. A reply
    // without records counts as an empty list.
    Store::Root().Request(
        RecordsController::GET_RECORDS, JsonObject::Create(), RecordsController::GOT_RECORDS,
        [this](Store*, ObserverCallbackEventArgs& e) {
            ShowRecords(JsonUtil::GetArray(e.Context, "records", JsonArray::Create()));
        },
        this);
}

void UIRecordsWindow::OnDisable() {
    // The reply handler holds a raw this, so its registration must not outlive the enabled period.
    Store::Root().Unregister(this);
    if (UIWindow* window = WindowOf(*this)) window->OnSetWindowData.Unsubscribe(dataId_);
    dataId_ = 0;
}

void UIRecordsWindow::ShowRecords(const JsonArrayPtr& records) {
    shown_ = true;
    // A null list is turned into an empty array so that rows of an earlier list do not stay in the
    // grid; null and empty both show the Empty node.
    if (UIGrid* grid = Grid.Get()) grid->SetData(records ? records : JsonArray::Create(), 0);
    social_view::Show(Empty, !records || records->Empty());
}

void UIRecordsWindow::VisitFields(FieldVisitor& v) {
    v.Field("Grid", Grid);
    v.Field("Empty", Empty);
    v.Field("CloseBtn", CloseBtn);
}

// ---- UIRecordItem ---------------------------------------------------------------------------

void UIRecordItem::Awake() {
    auto* button = GetComponent<Button>();
    // Without a Button on the row's own node the row simply cannot be clicked.
    if (!button) return;
    auto alive = AliveToken();
    button->onClick.Subscribe([this, alive] {
        // The token is tested first because the lambda holds a raw this and the subscription is
        // not removed in this class. Reading itemData at click time gives the record the row holds
        // then, not the one it had in Awake.
        if (*alive && itemData.IsObject())
            UIWindowController::CreateWindow("RecordRoundsWindow", UIWindowState::Show, itemData);
    });
}

void UIRecordItem::UpdateData() {
    // The game name inside config takes precedence over the top-level one; with neither, an empty
    // name is passed on.
    const std::string game = JsonUtil::GetString(itemData, "config.game")
                                 .value_or(JsonUtil::GetString(itemData, "game").value_or(""));
    social_view::SetText(Game, LobbyFormat::JoinGameName(game) + "  " +
                                   KindName(JsonUtil::GetString(itemData, "type").value_or("")));
    social_view::SetText(Time, social_view::LocalTime(JsonUtil::GetObject(itemData, "updatedAt"), false));
    std::string line;
    if (auto players = JsonUtil::GetArray(itemData, "players"))
        for (const Value& p : *players) {
            // The separator goes before every player but the first, giving for example "A +5   B
            // -5".
            if (!line.empty()) line += "   ";
            line += JsonUtil::GetString(p, "nickname").value_or("?") + " " +
                    Signed(JsonUtil::GetLong(p, "score", 0));
        }
    social_view::SetText(Players, line);
}

void UIRecordItem::VisitFields(FieldVisitor& v) {
    v.Field("Game", Game);
    v.Field("Time", Time);
    v.Field("Players", Players);
}

// ---- UIRecordRoundsWindow -------------------------------------------------------------------

void UIRecordRoundsWindow::Awake() { CloseOnClick(*this, CloseBtn, AliveToken()); }

void UIRecordRoundsWindow::OnEnable() {
    if (UIWindow* window = WindowOf(*this))
        dataId_ = window->OnSetWindowData.Subscribe([this](const Value& data) { SetData(data); });
}

void UIRecordRoundsWindow::OnDisable() {
    Store::Root().Unregister(this);
    if (UIWindow* window = WindowOf(*this)) window->OnSetWindowData.Unsubscribe(dataId_);
    dataId_ = 0;
}

void UIRecordRoundsWindow::SetData(const Value& record) {
    record_ = record.AsObject();
    // Data that is not an object leaves the title and the grid unchanged.
    if (!record_) return;
    const std::string game = JsonUtil::GetString(record, "config.game")
                                 .value_or(JsonUtil::GetString(record, "game").value_or(""));
    social_view::SetText(Title, LobbyFormat::JoinGameName(game) + " 对局详情");
    // Rounds that came with the record are shown directly and no request is sent.
    if (auto rounds = JsonUtil::GetArray(record, "rounds")) {
        if (UIGrid* grid = Grid.Get()) grid->SetData(rounds, 0);
        return;
    }
    auto args = JsonObject::Create();
    // The whole record goes along with the request, not just an id.
    args->Set("record", record_);
    Store::Root().Request(
        RecordsController::GET_RECORD_ROUNDS, args, RecordsController::GOT_RECORD_ROUNDS,
        [this](Store*, ObserverCallbackEventArgs& e) {
            if (UIGrid* grid = Grid.Get())
                grid->SetData(JsonUtil::GetArray(e.Context, "rounds", JsonArray::Create()), 0);
        },
        this);
}

void UIRecordRoundsWindow::VisitFields(FieldVisitor& v) {
    v.Field("Grid", Grid);
    v.Field("Title", Title);
    v.Field("CloseBtn", CloseBtn);
}

// ---- UIRecordRoundItem ----------------------------------------------------------------------

void UIRecordRoundItem::Awake() {
    auto alive = AliveToken();
    social_view::OnClick(DownloadBtn, alive, [this] { OnDownloadClicked(); });
    social_view::OnClick(ReplayBtn, alive, [this] { OnReplayClicked(); });
}

void UIRecordRoundItem::OnDisable() {
    // This ends listening for the download but sends no cancel request. Resetting downloading_
    // lets the row start a download again once it is enabled.
    Store::Root().Unregister(this);
    downloading_ = 0;
}

void UIRecordRoundItem::UpdateData() {
    // A round without its own number uses the row position, so index 0 reads as round 1.
    social_view::SetText(Round, "第" + std::to_string(JsonUtil::GetInt(itemData, "round", index + 1)) + "局");
    std::string line;
    if (auto players = JsonUtil::GetArray(itemData, "players"))
        for (const Value& p : *players) {
            if (!line.empty()) line += "   ";
            line += JsonUtil::GetString(p, "nickname").value_or("?") + " " +
                    Signed(JsonUtil::GetLong(p, "score", 0));
        }
    social_view::SetText(Scores, line);
    // 0 offers the download and 1 the replay; a missing state becomes -1, which shows neither
    // button and the no-replay text.
    const int state = JsonUtil::GetInt(itemData, "replayState", -1);
    social_view::Show(DownloadBtn, state == 0 && !downloading_);
    social_view::Show(ReplayBtn, state == 1);
    // While a download runs, the State text belongs to its progress messages and a data refresh
    // must not overwrite it.
    if (!downloading_) social_view::SetText(State, state < 0 ? "无回放" : "");
}

void UIRecordRoundItem::OnDownloadClicked() {
    // A second click during a running download is ignored, so the row never follows two identities
    // at once.
    if (downloading_ || !itemData.IsObject()) return;
    downloading_ = NextIdentity();
    const std::int32_t identity = downloading_;
    // The listener is registered before the request is sent at the end, so that even an immediate
    // notification finds it.
    Store::Root().Register(this, RecordsController::DOWNLOADED_REPLAY,
                           [this, identity](Store*, ObserverCallbackEventArgs& e) {
                               // Every downloading row hears the same notification, so each drops
                               // those with another identity. The number is captured by value and
                               // stays that of this download.
                               if (JsonUtil::GetInt(e.Context, "identity") != identity) return;
                               auto op = JsonUtil::GetObject(e.Context, "operation").AsRecord<Operation>();
                               if (!op) return;
                               if (op->State() == OperationState::Processing) {
                                   social_view::SetText(State, "下载中 " +
                                       std::to_string(static_cast<int>(std::floor(op->Progress * 100))) + "%");
                                   return;
                               }
                               Store::Root().Unregister(this);
                               downloading_ = 0;
                               social_view::SetText(State, op->State() == OperationState::Successful ? "" : "下载失败");
                               UpdateData();
                           });
    // UpdateData does not run at this point, so the button is hidden and the starting text set by
    // hand.
    social_view::Show(DownloadBtn, false);
    social_view::SetText(State, "下载中 0%");
    auto args = JsonObject::Create();
    args->Set("identity", identity);
    args->Set("round", itemData);
    Store::Root().Do(RecordsController::DOWNLOAD_REPLAY, Value(args));
}

void UIRecordRoundItem::OnReplayClicked() {
    if (!itemData.IsObject()) return;
    auto args = JsonObject::Create();
    args->Set("round", itemData);
    // The player's own uid is sent as the target, or 0 when the store has none.
    args->Set("targetUid", Store::Root().GetLong("user.uid", 0));
    Store::Root().Do(RecordsController::REPLAY, Value(args));
}

// downloading_ is left out because it is run-time state that OnDisable resets.
void UIRecordRoundItem::VisitFields(FieldVisitor& v) {
    v.Field("Round", Round);
    v.Field("Scores", Scores);
    v.Field("State", State);
    v.Field("DownloadBtn", DownloadBtn);
    v.Field("ReplayBtn", ReplayBtn);
}

}  // namespace dova
