#pragma once

#include <functional>
#include <string_view>

#include "core/SingletonStore.h"
#include "json/JsonValue.h"

namespace dova {

/// The client's gateway to the player archive and the referral programme: seven
/// "lobby.item." routes as request operations. Each sends no message of its own, hands the
/// whole reply to its callback (whatever the code; none after a failure) and then runs the
/// reply's commands. It keeps no state and reads no reply field; the windows do. Main thread.
class KFileController : public SingletonStore<KFileController> {
public:
    using Callback = std::function<void(const JsonObjectPtr& reply)>;

    static constexpr const char* KRECORD_ROUTE = "lobby.item.kRecord";
    static constexpr const char* SPOKESMAN_ROUTE = "lobby.item.kSpokesMan";
    static constexpr const char* GET_REWARD_ROUTE = "lobby.item.kSpokesManGetReward";
    static constexpr const char* SUB_PLAYERS_ROUTE = "lobby.item.kRecordSubPlayers";
    static constexpr const char* EXCHANGE_SHARE_ROUTE = "lobby.item.kRecordExchangeShare";
    static constexpr const char* MATCH_HISTORY_ROUTE = "lobby.item.kRecordMatchHis";
    static constexpr const char* MATCH_SETTING_ROUTE = "lobby.item.kRecordMatchSetting";
    static constexpr const char* GO_RED_ROUTE = "lobby.item.kRecordGoRed";
    static constexpr const char* WINDOW_RECORD_ROUTE = "lobby.records.openWindowsRecords";

    /// Archive actions on the root store.
    static constexpr const char* POP_WINDOW = "Kfile.popWindow";
    static constexpr const char* ON_SET_TOP = "Kfile.onSetTop";
    static constexpr const char* UPDATE_CUP_INFO = "Kfile.updateCupInfo";
    /// The stored local date ("yyyy-MM-dd") the referral button was last pressed on.
    static constexpr const char* SPOKESMAN_DATE = "kSpokesManDate";

    void GetKFimeInfo(Callback callback);
    void GetSpokesManInfo(Callback callback);
    void GetLuckCard(Callback callback);
    void GetKFileSubPlayers(Callback callback);
    void GetKFileExchangeShare(Callback callback);
    void GetKFileMatchHistory(Callback callback);
    /// Asks the server to clear the referral entry's red dot; only the commands take effect.
    void Clear(Callback callback = nullptr);

    /// Sends a route with a message (null: none) the same way: callback, then commands.
    static void Send(const char* route, const JsonObjectPtr& message, Callback callback);

    /// The JSON text at `key` as an array: empty when absent, unreadable or not an array.
    [[nodiscard]] static JsonArrayPtr ReadArray(const JsonObjectPtr& data, std::string_view key);
    /// The JSON text at `key` as an object: null when absent, unreadable or not an object.
    [[nodiscard]] static JsonObjectPtr ReadObject(const JsonObjectPtr& data, std::string_view key);
};

}  // namespace dova
