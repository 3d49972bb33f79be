/*
 * Runs the lobby screen: its clock, status displays and icon presses. `Start` fills the screen,
 * sets up a one-shot timer that hands over to a repeating one, and then either triggers the
 * pending checks or leaves for the login scene. A `UILobbyIcon` finds the lobby above it and
 * passes its `Type` to `OnIconClicked`, which opens a window directly or after a server reply.
 * Replies and timers can outlive the screen, so callbacks that touch the lobby check its alive
 * token first.
 */
#include "lobby/UILobby.h"

#include <algorithm>
#include <cstdio>

#include "account/UserController.h"
#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "core/Loom.h"
#include "core/Store.h"
#include "core/calendar/CalendarUtil.h"
#include "core/GameToastData.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "net/Bridge.h"
#include "net/CommandController.h"
#include "net/NetworkController.h"
#include "ui/GameHelper.h"
#include "ui/SoundPlayer.h"
#include "ui/UIWindowController.h"

namespace dova {
namespace {

// Window data for the room lists. The same board type goes with each game; only "gameType"
// differs.
JsonObjectPtr RoomsData(const char* game) {
    auto data = JsonObject::Create();
    data->Set("gameType", game);
    data->Set("boardType", 2);
    return data;
}

bool IsWebAddress(const std::string& url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

}  // namespace

void UILobby::Start() {
    const std::string avatar = UserController::Avatar().value_or("");
    // An avatar that is empty or not a web address starts no texture load, so the portrait keeps
    // the picture it has.
    if (IsWebAddress(avatar)) GameHelper::SetTexture(Portrait.Get(), avatar, {}, false);
    SoundPlayer::SetBGM("Lobby_BGM2");

    RefreshDate();
    auto alive = AliveToken();
    // Entered at second 45, the first timer runs 15 seconds, to the turn of the minute; entered at
    // second 0, it runs the full 60. Starting the 10-second refreshes there keeps one of them
    // close to each change of minute.
    const int delay = FirstRefreshDelay(DateTime::Now().Second());
    firstTimer_ = Loom::Instance().InvokeOnMainThread(
        [this, alive] {
            if (!*alive) return;
            // The one-shot timer is spent, so from here only `repeatTimer_` is left for
            // `OnDestroy` to cancel.
            firstTimer_ = 0;
            RefreshDate();
            repeatTimer_ = Loom::Instance().InvokeRepeatedly(
                [this, alive](float) {
                    if (*alive) RefreshDate();
                },
                10.0f, 10.0f);
        },
        static_cast<float>(delay));

    // Without a user, neither the play-time check nor the transaction check runs; the only step is
    // the move to the login scene.
    if (UserController::User()) {
        // Pending play-time notices come back through the limiter's own action.
        Store::Root().Do("antiAddiction.trigger");
        Bridge::Instance().CheckTransaction();
    } else {
        auto args = JsonObject::Create();
        args->Set("scene", "Login");
        Store::Root().Do("navigation.navigate", Value(args));
    }
}

// Both ids are cancelled because the screen may go before or after the first timer has handed over
// to the repeating one.
void UILobby::OnDestroy() {
    Loom::Instance().CancelInvoke(firstTimer_);
    Loom::Instance().CancelInvoke(repeatTimer_);
    firstTimer_ = repeatTimer_ = 0;
}

// Redraws all of the status displays, not just the clock, so a new location, festival or battery
// level appears with the next tick.
void UILobby::RefreshDate() {
    const DateTime now = DateTime::Now();
    char date[16], time[16];
    // 7 March gives "3/07" and five past nine gives "9:05": only the second number is padded.
    std::snprintf(date, sizeof date, "%d/%02d", now.Month(), now.Day());
    std::snprintf(time, sizeof time, "%d:%02d", now.Hour(), now.Minute());
    if (Text* t = TxtDate.Get()) t->SetText(date);
    if (Text* t = TxtTime.Get()) t->SetText(time);

    // The location service keeps its record at "location".
    const std::string place = DataUtil::FormatLocation(Store::Root().GetJsonObject("location"));
    if (Text* t = TxtLocaltion.Get()) t->SetText(place);
    // The pin icon goes together with its text, so an unknown place leaves no lone icon.
    if (Node* icon = LocaltionIcon.Get()) icon->SetActive(!place.empty());

    if (Text* t = TxtFestival.Get()) t->SetText(CalendarUtil::GetDateFestival(now));

    if (UIImage* gauge = ImgBatteryLevel.Get()) {
        const double level = Bridge::Instance().GetBatteryLevel();
        // A device without a battery shows no gauge at all.
        if (Node* parent = gauge->GetNode().Parent()) parent->SetActive(level >= 0);
        // A negative level has already hidden the gauge; the clamp keeps the fill between 0 and 1
        // in that case too.
        gauge->fillAmount = static_cast<float>(std::clamp(level, 0.0, 1.0));
    }
}

void UILobby::OpenWindow(const std::string& name, const Value& data) {
    // A window not built yet is reported by the window controller in one line.
    UIWindowController::CreateWindow(name, UIWindowState::Show, data);
}

// Maps an icon's `Type` to its action; a type not listed here does nothing. Most branches open a
// window at once, while "weeklycard" and "KFile" wait for a reply and hand that reply to the
// window as its data. A reply that is not Ok opens nothing.
void UILobby::OnIconClicked(const std::string& type) {
    auto& network = NetworkController::Instance();
    auto alive = AliveToken();
    if (type == "challenge") {
        OpenWindow("TaskWindow", Value("cardlobby"));
    } else if (type == "weeklycard") {
        network.Request(WEEKLY_CARD_ROUTE, JsonObject::Create(),
                        [this, alive](const NetworkRequestPtr&, const JsonObjectPtr& reply) {
                            if (*alive && JsonUtil::Ok(reply))
                                OpenWindow("WeeklyCardWindow", Value(reply));
                        });
    } else if (type == "xlmj" || type == "dztdh") {
        // The icon type doubles as the game type, so both games share one window.
        OpenWindow("ShowRoomsWindow", Value(RoomsData(type.c_str())));
    } else if (type == "xzdd") {
        // This game opens only when the store's switch is on; otherwise the player gets a toast.
        if (Store::Root().GetBool("resource.dova.xzddEnable"))
            OpenWindow("ShowRoomsWindow_xzdd", Value(RoomsData("xzdd")));
        else
            Store::Root().Do("toast.pop", Value(std::make_shared<GameToastData>("敬请期待！")));
    } else if (type == "userinfo") {
        OpenWindow("UserInfoWindow", {});
    } else if (type == "honor") {
        OpenWindow("HonorWindow", {});
    } else if (type == "competition") {
        OpenWindow("CompetitionWindow", {});
    } else if (type == "setting") {
        OpenWindow("SettingWindow", {});
    } else if (type == "bag") {
        OpenWindow("BagWindow", {});
    } else if (type == "activity") {
        OpenWindow("ActivityWindow", {});
    } else if (type == "shop") {
        OpenWindow("StoreWindow", {});
    } else if (type == "share") {
        OpenWindow("ShareWindow", {});
    } else if (type == "mail") {
        OpenWindow("MailWindow", {});
    } else if (type == "KFile") {
        // Further presses are dropped while a request is out, so quick taps cannot open the window
        // several times.
        if (hasRequsetKFile) return;
        hasRequsetKFile = true;
        network.Request(KFILE_ROUTE, JsonObject::Create(),
                        [this, alive](const NetworkRequestPtr&, const JsonObjectPtr& reply) {
                            if (!*alive) return;
                            // Cleared before the reply is judged, so a failed request can be tried
                            // again.
                            hasRequsetKFile = false;
                            if (JsonUtil::Ok(reply)) OpenWindow("KFileWindow", Value(reply));
                        });
    } else if (type == "quick") {
        QuickStart();
    }
}

void UILobby::QuickStart() {
    // The wait is keyed by the route: hidden on the reply, a failure or the time-out, and it
    // goes with the scene when the server's commands move the player to the table.
    NetworkController::Instance().RequestWithMask(
        QUICK_ROUTE, JsonObject::Create(),
        [](const NetworkRequestPtr&, const JsonObjectPtr& reply) {
            // The callback captures nothing of the lobby, so the commands are carried out even if
            // the screen has gone by then.
            CommandController::ProcessMessage(reply, "cmds");
        });
}

void UILobby::VisitFields(FieldVisitor& v) {
    v.Field("Portrait", Portrait);
    v.Field("TxtDate", TxtDate);
    v.Field("TxtTime", TxtTime);
    v.Field("TxtLocaltion", TxtLocaltion);
    v.Field("TxtFestival", TxtFestival);
    v.Field("LocaltionIcon", LocaltionIcon);
    v.Field("ImgBatteryLevel", ImgBatteryLevel);
}

// ---- UILobbyIcon --------------------------------------------------------------------------

void UILobbyIcon::Awake() {
    auto* button = GetComponent<Button>();
    if (!button) return;
    auto alive = AliveToken();
    button->onClick.Subscribe([this, alive] {
        if (!*alive) return;
        // The lobby is looked up at each press rather than kept, so the icon holds no pointer to
        // it. An icon outside a lobby ignores the press.
        if (auto* lobby = GetNode().GetComponentInParent<UILobby>()) lobby->OnIconClicked(Type);
    });
}

void UILobbyIcon::VisitFields(FieldVisitor& v) { v.Field("Type", Type); }

}  // namespace dova
