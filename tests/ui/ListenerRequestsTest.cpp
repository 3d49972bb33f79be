// What the cross-scene listener sends to the server on behalf of other code.
#include <gtest/gtest.h>

#include "core/Operation.h"
#include "core/Store.h"
#include "net/NetworkController.h"
#include "tests/ui/UIFixture.h"
#include "ui/UIGameEventListenerAcrossScenes.h"

namespace dova {
namespace {

// Runs the listener on a persistent node and judges it by the requests left pending in
// NetworkController. That controller is reached through Instance(), so the tests count from a
// baseline rather than from zero.
class ListenerRequestsTest : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        AddWindow("AlmsWindow");
        LoadScene();
        world->Persistent().CreateNode("Listener")->AddComponent<UIGameEventListenerAcrossScenes>();
        // The frame has to run before the baseline is taken, so that requests already pending by
        // then do not count as the test's own.
        RunFrames(1);
        before = NetworkController::Instance().PendingRequests().size();
    }
    std::size_t Sent() const {
        return NetworkController::Instance().PendingRequests().size() - before;
    }
    // Calling back() on an empty list is undefined, so the tests first assert that Sent() is 1.
    const NetworkRequestPtr& Last() const {
        return NetworkController::Instance().PendingRequests().back();
    }
    static Value Obj(std::initializer_list<std::pair<const char*, Value>> members) {
        auto o = std::make_shared<JsonObject>();
        for (auto& [k, v] : members) o->Set(k, v);
        return Value(o);
    }
    static void LogIn() {
        auto operation = std::make_shared<Operation>();
        operation->SetState(OperationState::Successful);
        Store::Root().Do("user.logined", operation);
    }
    std::size_t before = 0;
};

TEST_F(ListenerRequestsTest, ReferralNeedsAPositiveUidOtherThanTheOwnOne) {
    Store::Root().Set("user.uid", Value(77));
    LogIn();
    // An empty text and "12a" are not numbers, 0 and -5 are not positive, 77 is the own id, and
    // 99999999999 is beyond a 32-bit int (2147483647).
    for (const char* bad : {"", "12a", "0", "-5", "77", "99999999999"})
        Store::Root().Do("binding.user", Obj({{"uid", Value(bad)}}));
    // A bare string is refused even though "34" is a valid id: the payload must be an object with
    // a uid member.
    Store::Root().Do("binding.user", Value("34"));
    EXPECT_EQ(Sent(), 0u);
    Store::Root().Do("binding.user", Obj({{"uid", Value("34")}}));
    ASSERT_EQ(Sent(), 1u);
    EXPECT_EQ(Last()->Route, "lobby.item.kSpokesManRef");
    EXPECT_EQ(JsonUtil::GetInt(Value(Last()->Message), "uid"), 77);
    EXPECT_EQ(JsonUtil::GetInt(Value(Last()->Message), "pUid"), 34);
}

TEST_F(ListenerRequestsTest, ReferralBeforeTheLoginWaitsForTheOwnId) {
    Store::Root().Do("binding.user", Obj({{"uid", Value("34")}}));
    EXPECT_EQ(Sent(), 0u);
    Store::Root().Set("user.uid", Value(77));
    LogIn();
    ASSERT_EQ(Sent(), 1u);
    EXPECT_EQ(JsonUtil::GetInt(Value(Last()->Message), "uid"), 77);
    EXPECT_EQ(JsonUtil::GetInt(Value(Last()->Message), "pUid"), 34);
    // The first login used up the held referral, so another login must not send it again.
    LogIn();
    EXPECT_EQ(Sent(), 1u);
}

TEST_F(ListenerRequestsTest, ReferrerEqualToTheOwnIdAfterLoginIsDropped) {
    // The own id is not yet known here, so the comparison with 77 can only be made at login.
    Store::Root().Do("binding.user", Obj({{"uid", Value("77")}}));
    Store::Root().Set("user.uid", Value(77));
    LogIn();
    EXPECT_EQ(Sent(), 0u);
}

TEST_F(ListenerRequestsTest, SendRequestUsesTheGivenRouteAndBody) {
    // Without an object there is no url to send to, so nothing goes out.
    Store::Root().Do("SendRequest", Value("lobby.x.y"));
    EXPECT_EQ(Sent(), 0u);
    Store::Root().Do("SendRequest",
                     Obj({{"url", Value("lobby.mail.read")}, {"params", Obj({{"id", Value(5)}})}}));
    ASSERT_EQ(Sent(), 1u);
    EXPECT_EQ(Last()->Route, "lobby.mail.read");
    EXPECT_EQ(JsonUtil::GetInt(Value(Last()->Message), "id"), 5);
}

TEST_F(ListenerRequestsTest, ReliefWindowFollowsItsTag) {
    Store::Root().Set("resource.alms.tag", Value(true));
    EXPECT_TRUE(UIWindowController::CheckWindow("AlmsWindow"));
    // Hiding keeps the window in RunningWindows(), and its state is Hide without a frame running
    // in between.
    Store::Root().Set("resource.alms.tag", Value(false));
    EXPECT_EQ(UIWindowController::RunningWindows()[0]->CurrentWindowState(), UIWindowState::Hide);
}

TEST_F(ListenerRequestsTest, ResumeSynchronisesServerTime) {
    int syncs = 0;
    Store::Root().Register(this, "serverTimeSync",
                           [&](Store*, ObserverCallbackEventArgs&) { ++syncs; });
    // Pausing alone must not sync; the action is due once, on the way back.
    world->SetApplicationPaused(true);
    EXPECT_EQ(syncs, 0);
    world->SetApplicationPaused(false);
    EXPECT_EQ(syncs, 1);
}

}  // namespace
}  // namespace dova
