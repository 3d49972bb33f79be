/*
 * Raises mail actions on the root store and checks the requests they send, the changes to the
 * loaded mail records and the completion events that follow. Replies arrive only while the loop is
 * pumped, so a step waits for its completion event before the next one relies on it. The list
 * returned by the controller is shared state: reading, locking, claiming and deleting change it in
 * place, while a reload replaces it. A second fixture swaps the network entry point for a
 * recorder, so that replies can be given by hand, late or not at all.
 */
#include "social/MailController.h"

#include <gtest/gtest.h>

#include "core/JsonUtil.h"
#include "devserver/DevMailRoutes.h"
#include "json/JsonLite.h"
#include "net/NetworkSeam.h"
#include "tests/social/SocialLiveFixture.h"

namespace dova {
namespace {

class MailControllerTest : public test::SocialLiveFixture {
protected:
    void SetUp() override {
        SocialLiveFixture::SetUp();
        MailController::Instance();
        // Drops a list left in the shared store, so each test starts without loaded mails.
        Store::Root().Unset("mails");
        for (const char* key : {MailController::GOT_MAILS, MailController::READ_DONE_MAILS,
                                MailController::SET_CONLLECTSTATECALLBACK,
                                MailController::DELETED_MAILS, MailController::GOT_ATTACHMENTS}) {
            // One callback serves all the watched keys and appends to both vectors, so the same
            // index in events and contexts describes one event.
            Store::Root().Register(this, key, [this](Store*, ObserverCallbackEventArgs& e) {
                events.push_back(e.Key);
                contexts.push_back(e.Context);
            });
        }
    }
    void TearDown() override {
        // The callbacks write into this fixture's vectors, so they are removed before the base
        // fixture shuts down.
        Store::Root().Unregister(this);
        SocialLiveFixture::TearDown();
    }
    void Raise(const char* key, const char* context) {
        Store::Root().Do(key, JsonLite::DeserializeObject(context));
    }
    // Counts the events since set-up, not since the call. Waiting for a second completion of the
    // same key therefore needs a count of 2, or the first one satisfies it at once.
    bool WaitEvent(const std::string& key, std::size_t count = 1) {
        return PumpUntil([&] {
            std::size_t n = 0;
            for (const auto& e : events) n += e == key;
            return n >= count;
        });
    }
    void LoadFirstPage() {
        Raise(MailController::GET_MAILS, R"({"identity": 1})");
        ASSERT_TRUE(WaitEvent(MailController::GOT_MAILS));
    }
    // The welcome mail: the seeded one with an attachment.
    Value GiftMail() const {
        // The returned value refers to the record in the list, not to a copy, so later changes by
        // the controller show through it. The result is null when no loaded mail has attachments.
        for (const Value& mail : *MailController::Mails())
            if (!JsonUtil::GetArray(mail, "attachments")->Empty()) return mail;
        return {};
    }
    // Wraps one record in a one-element array under the given key, the form in which the actions
    // take a selection.
    static JsonObjectPtr With(const char* key, const Value& mail) {
        auto context = JsonObject::Create();
        context->Set("identity", 7);
        auto list = JsonArray::Create();
        list->Add(mail);
        context->Set(key, list);
        return context;
    }

    std::vector<std::string> events;
    std::vector<Value> contexts;
};

TEST_F(MailControllerTest, ReadFavouriteClaimAndDeleteSendTheirRequestsInOrder) {
    Login();
    LoadFirstPage();
    // Held across the whole test to show at the end that a delete edits this array and does not
    // swap in another.
    JsonArrayPtr mails = MailController::Mails();
    ASSERT_EQ(mails->Count(), 2u);
    EXPECT_EQ(JsonUtil::GetString(mails->At(0), "expireDate"), "0");
    // An expireDate of "0" produces no disableTime on the record.
    EXPECT_FALSE(JsonUtil::Exists(mails->At(0), "disableTime"));
    Value gift = GiftMail();
    const std::string id = JsonUtil::GetString(gift, "_id").value_or("");

    Store::Root().Do(MailController::READ_MAILS, Value(With("mails", gift)));
    ASSERT_TRUE(WaitEvent(MailController::READ_DONE_MAILS));
    // The reply marks the loaded record itself, so gift shows the new state without being fetched
    // again; the lock and attachmentsState checks below rely on the same thing.
    EXPECT_EQ(JsonUtil::GetInt(gift, "state"), 1);

    auto collect = With("mails", gift);
    collect->Set("lock", 1);
    Store::Root().Do(MailController::SET_CONLLECTSTATE, Value(collect));
    ASSERT_TRUE(WaitEvent(MailController::SET_CONLLECTSTATECALLBACK));
    EXPECT_EQ(JsonUtil::GetInt(gift, "lock"), 1);

    Store::Root().Do(MailController::GET_ATTACHMENTS, Value(With("mails", gift)));
    ASSERT_TRUE(WaitEvent(MailController::GOT_ATTACHMENTS));
    EXPECT_EQ(JsonUtil::GetInt(gift, "attachmentsState"), 1);

    Store::Root().Do(MailController::DELETE_MAILS, Value(With("mails", gift)));
    ASSERT_TRUE(WaitEvent(MailController::DELETED_MAILS));
    // Two mails were loaded and one deleted, and the pointer taken before the delete sees the
    // remaining one.
    EXPECT_EQ(mails->Count(), 1u);
    EXPECT_EQ(MailController::Mails().get(), mails.get());

    EXPECT_EQ(Routes("lobby.mail."),
              (std::vector<std::string>{"lobby.mail.getList", "lobby.mail.read", "lobby.mail.collect",
                                        "lobby.mail.getAttachments", "lobby.mail.delete"}));
    for (const char* route : {"lobby.mail.read", "lobby.mail.collect", "lobby.mail.getAttachments",
                              "lobby.mail.delete"}) {
        // The actions take whole records, but the requests carry only their ids.
        JsonArrayPtr ids = JsonUtil::GetArray(Value(Sent(route).at(0)), "mailIds");
        ASSERT_TRUE(ids) << route;
        ASSERT_EQ(ids->Count(), 1u) << route;
        EXPECT_EQ(ids->At(0).AsString(), id) << route;
    }
    // The claim's completion events carry the marked record, the same object.
    const Value& claimed = contexts[std::find(events.begin(), events.end(),
                                              MailController::GOT_ATTACHMENTS) - events.begin()];
    EXPECT_EQ(JsonUtil::GetArray(claimed, "mails")->At(0).ObjectPtr(), gift.ObjectPtr());
}

TEST_F(MailControllerTest, AnAttachmentIsCollectedOnceIntoThePlayersItems) {
    Login();
    LoadFirstPage();
    // The balance is read before the claim, so the checks depend on the difference of 5000 and not
    // on the starting amount.
    const std::int64_t before = server->Players().Amount(uid, "cash");
    Raise(MailController::GET_ATTACHMENTS, R"({"identity": 3})");  // claim all
    ASSERT_TRUE(WaitEvent(MailController::GOT_ATTACHMENTS));
    EXPECT_EQ(server->Players().Amount(uid, "cash"), before + 5000);
    // The claim has to reach the client's own copy of the balance as well as the server's.
    EXPECT_EQ(Store::Root().GetLong("user.items.cash.amount"), before + 5000);
    // Two mails are loaded but just one has an attachment, so claiming all reports one record.
    EXPECT_EQ(JsonUtil::GetArray(contexts.back(), "mails")->Count(), 1u);

    // Claiming again finds nothing left to claim.
    Store::Root().Do(MailController::GET_ATTACHMENTS, Value(With("mails", GiftMail())));
    // A claim that gains nothing still completes, so callers are not left waiting: its event
    // carries an empty list and neither balance moves.
    ASSERT_TRUE(WaitEvent(MailController::GOT_ATTACHMENTS, 2));
    EXPECT_EQ(server->Players().Amount(uid, "cash"), before + 5000);
    EXPECT_EQ(Store::Root().GetLong("user.items.cash.amount"), before + 5000);
    EXPECT_TRUE(JsonUtil::GetArray(contexts.back(), "mails")->Empty());
}

TEST_F(MailControllerTest, AnotherFamilysMailArrivesOnTheNextLoad) {
    Login();
    LoadFirstPage();
    // The mail is placed on the server directly; the client's list does not hold it until the next
    // load.
    SendDevMail(*server, uid, "比赛奖励", "恭喜您获得第一名", JsonLite::DeserializeObject(
                    R"([{"key":"luckCard","amount":2}])").AsArray());
    Raise(MailController::GET_MAILS, R"({"identity": 2})");
    ASSERT_TRUE(WaitEvent(MailController::GOT_MAILS, 2));
    ASSERT_EQ(MailController::Mails()->Count(), 3u);
    // The two seeded mails and the new one make three, with the new one first.
    EXPECT_EQ(JsonUtil::GetString(MailController::Mails()->At(0), "title"), "比赛奖励");
}

TEST_F(MailControllerTest, AnEmptySelectionSendsNothingButReadAllSendsTheEmptyObject) {
    Login();
    LoadFirstPage();
    // An explicit empty list, a delete without a list and records without an id select nothing, so
    // no request goes out for them.
    Raise(MailController::READ_MAILS, R"({"identity": 1, "mails": []})");
    Raise(MailController::SET_CONLLECTSTATE, R"({"identity": 1, "lock": 1, "mails": []})");
    Raise(MailController::DELETE_MAILS, R"({"identity": 1})");
    Raise(MailController::DELETE_MAILS, R"({"identity": 1, "mails": [{"title": "no id"}]})");
    Raise(MailController::GET_ATTACHMENTS, R"({"identity": 1, "mails": []})");
    // Leaving out the list is different from passing an empty one: for reading it means all mails,
    // whereas the delete above without a list is ignored.
    Raise(MailController::READ_MAILS, R"({"identity": 2})");  // read all
    ASSERT_TRUE(WaitEvent(MailController::READ_DONE_MAILS));
    // The read is raised last, so once it has completed, a request from the ignored actions would
    // already show up here.
    EXPECT_EQ(Routes("lobby.mail."),
              (std::vector<std::string>{"lobby.mail.getList", "lobby.mail.read"}));
    EXPECT_TRUE(Sent("lobby.mail.read").at(0)->Get("mailIds").IsNull());
    for (const Value& mail : *MailController::Mails()) EXPECT_EQ(JsonUtil::GetInt(mail, "state"), 1);
}

TEST_F(MailControllerTest, APageOfAnOlderLoadIsDroppedAfterAReload) {
    Login();
    LoadFirstPage();
    JsonArrayPtr first = MailController::Mails();
    // Both actions are raised without pumping in between, so the page request is still unanswered
    // when the reload starts.
    Raise(MailController::GET_NEXT_MAILS, R"({"identity": 5})");
    Raise(MailController::GET_MAILS, R"({"identity": 6})");
    ASSERT_TRUE(WaitEvent(MailController::GOT_MAILS, 2));
    // Gives the reply to the page request time to arrive; without this wait the missing event
    // would prove nothing.
    PumpFor(0.1);
    // Only the reload answered: the next page of the old list never reached the new one.
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(JsonUtil::GetInt(contexts.back(), "identity"), 6);
    // The reload installs a new array, so the old pointer still holds the old list.
    EXPECT_NE(MailController::Mails().get(), first.get());
    EXPECT_EQ(MailController::Mails()->Count(), 2u);
    // Entry 0 is the first load and entry 1 the page request, which continues from the last mail
    // of the old list, index 1 of two.
    EXPECT_EQ(JsonUtil::GetString(Value(Sent("lobby.mail.getList").at(1)), "lastMailId"),
              JsonUtil::GetString(first->At(1), "_id"));
}

// The claim guard, without a server: the seam keeps the requests and never answers.
class MailClaimGuardTest : public test::MainLoopFixture {
protected:
    void SetUp() override {
        MainLoopFixture::SetUp();
        MailController::Instance();
        // Each request adds one route and one reply function at the same index, and nothing is
        // answered until a test calls that function.
        NetworkSeam::RequestImpl = [this](const std::string& route, const JsonObjectPtr&,
                                          NetworkSeam::Responded responded, bool, bool, bool) {
            routes.push_back(route);
            pending.push_back(std::move(responded));
        };
    }
    void TearDown() override {
        // The recorder captures this fixture, so it must be removed before the fixture is gone.
        NetworkSeam::RequestImpl = nullptr;
        MainLoopFixture::TearDown();
    }
    std::vector<std::string> routes;
    std::vector<NetworkSeam::Responded> pending;
};

TEST_F(MailClaimGuardTest, AClaimIsGuardedUntilItsReplyOrItsTimeOut) {
    Store::Root().Do(MailController::GET_ATTACHMENTS, JsonLite::DeserializeObject(R"({"identity": 1})"));
    Store::Root().Do(MailController::GET_ATTACHMENTS, JsonLite::DeserializeObject(R"({"identity": 2})"));
    // The second claim is dropped while the first is open, so it gets no entry in pending either.
    // The later indices are therefore 1 for identity 3 and 2 for identity 4.
    EXPECT_EQ(routes.size(), 1u);
    EXPECT_TRUE(MailController::Instance().Claiming());
    pending[0](JsonLite::DeserializeObject(R"({"code": 200, "mailIds": []})").AsObject());
    EXPECT_FALSE(MailController::Instance().Claiming());

    Store::Root().Do(MailController::GET_ATTACHMENTS, JsonLite::DeserializeObject(R"({"identity": 3})"));
    EXPECT_EQ(routes.size(), 2u);
    // The guard still holds after 9 and is gone after 9 + 1.5 = 10.5, which places the time limit
    // between the two.
    clock->Advance(9);
    Loop().Tick();
    EXPECT_TRUE(MailController::Instance().Claiming());
    clock->Advance(1.5);
    Loop().Tick();
    EXPECT_FALSE(MailController::Instance().Claiming());
    // The late reply of the timed-out claim ends nothing newer.
    Store::Root().Do(MailController::GET_ATTACHMENTS, JsonLite::DeserializeObject(R"({"identity": 4})"));
    EXPECT_EQ(routes.size(), 3u);
    // This reply belongs to the claim of identity 3, which has already timed out. The guard must
    // tell claims apart, or the late reply would release the one now open.
    pending[1](JsonLite::DeserializeObject(R"({"code": 200})").AsObject());
    EXPECT_TRUE(MailController::Instance().Claiming());
    // A failed reply releases the guard as a successful one does; otherwise the player could not
    // try again until the time limit.
    pending[2](JsonLite::DeserializeObject(R"({"code": 500})").AsObject());
    EXPECT_FALSE(MailController::Instance().Claiming());
}

}  // namespace
}  // namespace dova
