/*
 * Fetches ranking pages on request and merges them into the store. OnGet checks the key, works out
 * the page from the store and sends the request; the reply callback checks the page again, since
 * the store may have changed meanwhile, then writes the results and announces them. The stored
 * page number ties the two halves together, moving on only when a reply is accepted.
 */
#include "lobby/RanksController.h"

#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/runtime/Log.h"
#include "net/CommandController.h"
#include "net/NetworkSeam.h"
#include "ui/Navigation.h"

namespace dova {

RanksController::RanksController() {
    Store::Root().Register(this, GET, [this](Store*, ObserverCallbackEventArgs& e) { OnGet(e.Context); });
}

// The dot is not among the accepted characters, so a key stays a single step in the store path.
bool RanksController::IsValidKey(const std::string& key) {
    if (key.empty() || key.size() > MAX_KEY_LENGTH) return false;
    for (char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    return true;
}

void RanksController::OnGet(const Value& args) {
    const std::string key = JsonUtil::GetString(args, "key").value_or("");
    if (!IsValidKey(key)) {
        Log::Warning("ranks: refused a ranking key that is not a plain name");
        return;
    }
    const std::string base = "ranks." + key;
    const bool nextPage = JsonUtil::GetBool(args, "nextPage", false);
    // Anything but a next-page request starts over at 1; with page 2 stored, the next request asks
    // for 3.
    const int page = nextPage ? GetInt(base + ".page", 0) + 1 : 1;
    auto message = JsonObject::Create();
    const JsonObject* given = args.ObjectPtr();
    if (given && given->Contains("game")) {
        message->Set("game", given->Get("game"));
    } else {
        // Without a given game the current scene's id stands in, or an empty Value when there is
        // none.
        auto scene = Navigation::Instance().CurrentSceneContextSceneId();
        message->Set("game", scene ? Value(*scene) : Value());
    }
    message->Set("rankKey", key);
    message->Set("timeOffset", JsonUtil::GetInt(args, "date", 0));
    message->Set("pageIndex", page);
    const int identity = JsonUtil::GetInt(args, "identity", 0);
    NetworkSeam::Request("lobby.rank.getList", message, [this, base, page, identity](const JsonObjectPtr& reply) {
        if (JsonUtil::Ok(reply)) {
            const int stored = GetInt(base + ".page", 0);
            // If two requests for page 3 overlap, the first reply stores 3 and the second fails 3
            // == 3 + 1, so its entries are not added twice. Page 1 always passes and replaces the
            // list.
            if (page != 1 && page != stored + 1) return;  // a stale or repeated page
            const Value r(reply);
            auto my = JsonObject::Create();
            my->Set("uid", Store::Root().GetLong("user.uid", 0));
            my->Set("nickname", Store::Root().GetString("user.social.nickname").value_or(""));
            my->Set("avatar", Store::Root().GetString("user.social.avatar").value_or(""));
            my->Set("score", JsonUtil::GetLong(r, "selfScore", 0));
            my->Set("number", JsonUtil::GetLong(r, "selfRankNumber", 0));
            Set(base + ".my", Value(my));
            auto records = JsonUtil::GetArray(r, "rankRecords", JsonArray::Create());
            JsonArrayPtr held = page == 1 ? nullptr : GetArray(base + ".players");
            if (!held) {
                held = JsonUtil::Copy(records);
            } else {
                // Extends a copy, so the array already in the store is not altered before Set
                // replaces it.
                held = JsonUtil::Copy(held);
                for (const Value& entry : *records) held->Add(entry);
            }
            Set(base + ".players", Value(held));
            // A reply without a total counts as 0, which makes this true.
            const bool bottom = static_cast<std::int64_t>(held->Count()) >= JsonUtil::GetLong(r, "total", 0);
            Set(base + ".bottom", bottom);
            Set(base + ".page", page);
            auto got = JsonObject::Create();
            got->Set("identity", identity);
            got->Set("page", page);
            got->Set("bottom", bottom);
            // Carries this page's entries alone; the merged list is in the store, written before
            // the announcement.
            got->Set("players", records);
            Do(GOT, Value(got));
        }
        // Failed replies get here too, with the stored page unchanged, so the next request asks
        // for the same page again.
        CommandController::ProcessMessage(reply);
    });
}

}  // namespace dova
