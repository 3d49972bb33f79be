/*
 * Exercises named actions and request/reply pairs on a tree of stores. An action climbs from the
 * store it is raised on to the first store with observers for its key, and an optional done
 * callback runs when those observers have finished. Request builds on this: it stamps an identity
 * on the arguments, waits on a reply key, and accepts just the reply carrying the same identity.
 * EchoHandler collects requests so that tests choose when, in which order and how often to answer
 * them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Operation.h"
#include "core/SingletonStore.h"
#include "core/Store.h"
#include "json/JsonLite.h"
#include "tests/support/MainLoopFixture.h"

namespace dova {
namespace {

class StoreActionsTest : public test::MainLoopFixture {
protected:
    Store& root = Store::Root();
    std::vector<std::string> calls;
    int doneCount = 0;
    std::function<void()> done = [this] { ++doneCount; };

    // The callback owns a copy of the name but writes to the fixture's calls list, so the list
    // shows which registration ran and in what order.
    ObserverCallback Record(std::string name) {
        return [this, name](Store*, ObserverCallbackEventArgs&) { calls.push_back(name); };
    }
};

TEST_F(StoreActionsTest, ActionsGoUpTheTreeToTheFirstStoreWithObservers) {
    Store controller;
    Store child;
    child.SetParent(&controller);
    root.Register(this, "market.buy", Record("root"));
    // Neither child nor controller observes the key yet, so the action reaches root. The observer
    // is plain, so done has already run when Do returns.
    EXPECT_TRUE(child.Do("market.buy", {}, done));
    EXPECT_EQ(calls, (std::vector<std::string>{"root"}));
    EXPECT_EQ(doneCount, 1);

    // With an observer on controller the climb ends there, and root's observer for the same key is
    // not called.
    controller.Register(this, "market.buy", Record("controller"));
    calls.clear();
    child.Do("market.buy");
    EXPECT_EQ(calls, (std::vector<std::string>{"controller"}));

    // Without an observer up to the root, Do returns false and drops done, so the count stays at
    // 1.
    EXPECT_FALSE(child.Do("nobody.listens", {}, done));
    EXPECT_EQ(doneCount, 1);
    controller.Unregister(this);
}

TEST_F(StoreActionsTest, TheSenderIsTheStoreThatRanTheObservers) {
    Store controller;
    Store* sender = nullptr;
    root.Register(this, "key", [&](Store* s, ObserverCallbackEventArgs&) { sender = s; });
    // The action is raised on controller, whose parent is root by default, yet the observer
    // receives root as the sender.
    controller.Do("key");
    EXPECT_EQ(sender, &root);
}

TEST_F(StoreActionsTest, AnOperationContextArrivesAsTheSameRecord) {
    auto operation = std::make_shared<Operation>();
    root.Register(this, "resource.initing", [&](Store*, ObserverCallbackEventArgs& e) {
        auto received = e.Context.AsRecord<Operation>();
        // A failed ASSERT leaves just this lambda, not the test, so the state check after Do still
        // runs.
        ASSERT_EQ(received, operation);
        received->SetState(OperationState::Successful);
    });
    root.Do("resource.initing", Value(operation));
    EXPECT_EQ(operation->State(), OperationState::Successful);
}

TEST_F(StoreActionsTest, DoneWaitsForAStepWiseHandler) {
    root.RegisterCoroutineCallback(
        this, "navigation.postloading",
        [](Store*, ObserverCallbackEventArgs&) -> Task { co_await WaitForFrames(3); });
    // Do returns true while the handler is still suspended. Its three-frame wait holds done back
    // through two frames, and the third releases it.
    EXPECT_TRUE(root.Do("navigation.postloading", {}, done));
    RunFrames(2);
    EXPECT_EQ(doneCount, 0);
    RunFrames(1);
    EXPECT_EQ(doneCount, 1);
}

TEST_F(StoreActionsTest, UnregisterOfAViewRemovesItsActionAndPathObservers) {
    // The int serves only as a unique address that identifies the registrant.
    int view = 0;
    root.Register(&view, "toast.pop", Record("action"));
    root.Updated(&view, "user.coins", Record("path"));
    // Updated calls its observer on registration, so that entry is cleared to leave just what
    // happens after Unregister.
    calls.clear();
    root.Unregister(&view);
    root.Do("toast.pop");
    root.Set("user.coins", Value(3));
    EXPECT_TRUE(calls.empty());
}

// A handler that answers "echo" requests by raising the reply with the request's identity.
class EchoHandler {
public:
    // The callback captures this, so the handler must stay at its address while registered; the
    // destructor removes the registration. Requests are kept in order of arrival, which makes the
    // first one index 0.
    explicit EchoHandler(Store& store) : store_(store) {
        store_.Register(this, "echo", [this](Store*, ObserverCallbackEventArgs& e) {
            pending.push_back(e.Context.AsObject());
        });
    }
    ~EchoHandler() { store_.Unregister(this); }

    // Builds a fresh reply object with the identity of request i. The request stays in pending, so
    // a test can answer it twice to simulate a duplicate reply. An index out of range throws from
    // at().
    void Answer(std::size_t i, const char* text) {
        auto reply = JsonUtil::CreateIdentity(JsonUtil::GetIdentity(pending.at(i)));
        reply->Set("text", Value(text));
        store_.Do("echoed", Value(reply));
    }

    std::vector<JsonObjectPtr> pending;

private:
    // The store must outlive the handler, because the destructor still calls Unregister on it.
    Store& store_;
};

TEST_F(StoreActionsTest, RequestStampsAnIdentity) {
    EchoHandler handler(root);
    EXPECT_TRUE(root.Request("echo", nullptr, "echoed", Record("reply")));
    ASSERT_EQ(handler.pending.size(), 1u);
    // Null arguments become an object whose single entry is the identity.
    EXPECT_EQ(handler.pending[0]->Count(), 1u);
    EXPECT_NE(JsonUtil::GetIdentity(handler.pending[0]), 0);

    // An identity of 0 counts as unset and is replaced. The stamp goes into the caller's own
    // object, since the handler receives that same pointer.
    auto args = JsonLite::DeserializeObject(R"({"identity":0,"q":1})").AsObject();
    root.Request("echo", args, "echoed", Record("reply"));
    EXPECT_EQ(handler.pending[1], args);
    EXPECT_NE(JsonUtil::GetIdentity(args), 0);

    // A nonzero identity supplied by the caller is kept, so 4242 comes through unchanged.
    auto kept = JsonUtil::CreateIdentity(4242);
    root.Request("echo", kept, "echoed", Record("reply"));
    EXPECT_EQ(JsonUtil::GetIdentity(handler.pending[2]), 4242);
}

TEST_F(StoreActionsTest, TwoRequestsAnsweredInTheOppositeOrderGetTheirOwnReplyOnce) {
    EchoHandler handler(root);
    std::vector<std::string> replies;
    auto reply = [&](std::string who) {
        return [&replies, who](Store*, ObserverCallbackEventArgs& e) {
            replies.push_back(who + ":" + *JsonUtil::GetString(e.Context, "text"));
        };
    };
    root.Request("echo", nullptr, "echoed", reply("first"));
    root.Request("echo", nullptr, "echoed", reply("second"));
    // Both requests wait on the same key. Answer(1) passes over the first observer and satisfies
    // the second; Answer(0) then satisfies the first. Each observer is removed by its match, so
    // the repeated answers find nobody.
    handler.Answer(1, "b");
    handler.Answer(0, "a");
    handler.Answer(0, "a again");
    handler.Answer(1, "b again");
    EXPECT_EQ(replies, (std::vector<std::string>{"second:b", "first:a"}));
    EXPECT_FALSE(root.Do("echoed", Value(JsonObject::Create())));  // both observers are gone
}

TEST_F(StoreActionsTest, AnAnswerInsideTheHandlerArrivesBeforeRequestReturns) {
    // The reply is raised while Request is still running, so Request has to register the reply
    // observer before it raises the action; otherwise this answer would be lost.
    root.Register(this, "cached", [&](Store*, ObserverCallbackEventArgs& e) {
        auto reply = JsonUtil::CreateIdentity(JsonUtil::GetIdentity(e.Context.AsObject()));
        root.Do("cached.reply", Value(reply));
    });
    bool answered = false;
    EXPECT_TRUE(root.Request("cached", nullptr, "cached.reply",
                             [&](Store*, ObserverCallbackEventArgs&) { answered = true; }));
    EXPECT_TRUE(answered);
}

TEST_F(StoreActionsTest, ReplyWithAnotherIdentityOrNoObjectLeavesTheRequestWaiting) {
    EchoHandler handler(root);
    int answers = 0;
    root.Request("echo", nullptr, "echoed", [&](Store*, ObserverCallbackEventArgs&) { ++answers; });
    // Another identity, a text context and a missing context are all ignored without using up the
    // waiting observer, so the right answer still arrives afterwards.
    root.Do("echoed", Value(JsonUtil::CreateIdentity(-7)));
    root.Do("echoed", Value("not an object"));
    root.Do("echoed");
    EXPECT_EQ(answers, 0);
    handler.Answer(0, "right");
    EXPECT_EQ(answers, 1);
}

TEST_F(StoreActionsTest, ARequestWithoutHandlerReturnsFalseAndKeepsWaiting) {
    int answers = 0;
    EXPECT_FALSE(root.Request("nobody", nullptr, "nobody.reply",
                              [&](Store*, ObserverCallbackEventArgs&) { ++answers; }));
    // Do returns true because the reply observer is still registered, but the empty object carries
    // no matching identity, so the callback is not run.
    EXPECT_TRUE(root.Do("nobody.reply", Value(JsonObject::Create())));
    EXPECT_EQ(answers, 0);
}

TEST_F(StoreActionsTest, AViewThatUnregistersWithdrawsItsPendingReplies) {
    EchoHandler handler(root);
    int view = 0;
    int viewAnswers = 0, rootAnswers = 0;
    root.Request(
        "echo", nullptr, "echoed", [&](Store*, ObserverCallbackEventArgs&) { ++viewAnswers; },
        &view);
    root.Request("echo", nullptr, "echoed",
                 [&](Store*, ObserverCallbackEventArgs&) { ++rootAnswers; });
    root.Unregister(&view);  // the view goes away before its reply comes
    // The other request still observes "echoed", but this reply has the identity of request 0, so
    // neither counter moves.
    handler.Answer(0, "too late");
    handler.Answer(1, "still wanted");
    EXPECT_EQ(viewAnswers, 0);
    EXPECT_EQ(rootAnswers, 1);  // a request without registrant belongs to the store it was made on
}

TEST_F(StoreActionsTest, AStepWiseReplyRunsForTheMatchingReplyOnly) {
    EchoHandler handler(root);
    std::vector<std::string> steps;
    root.Request(
        "echo", nullptr, "echoed",
        [&](Store*, ObserverCallbackEventArgs&) { steps.push_back("plain"); },
        [&](Store*, ObserverCallbackEventArgs& e) -> Task {
            steps.push_back("step-wise " + *JsonUtil::GetString(e.Context, "text"));
            co_await WaitForFrames(1);
            steps.push_back("step-wise ends");
        });
    root.Do("echoed", Value(JsonUtil::CreateIdentity(-7)));
    EXPECT_TRUE(steps.empty());
    // The plain callback runs first, then the step-wise one up to its co_await, all inside Answer.
    // The last step needs one more frame.
    handler.Answer(0, "ok");
    EXPECT_EQ(steps, (std::vector<std::string>{"plain", "step-wise ok"}));
    RunFrames(1);
    EXPECT_EQ(steps.back(), "step-wise ends");
    handler.Answer(0, "again");
    EXPECT_EQ(steps.size(), 3u);

    std::vector<std::string> coroutineOnly;
    root.RequestCoroutine("echo", nullptr, "echoed",
                          [&](Store*, ObserverCallbackEventArgs&) -> Task {
                              coroutineOnly.push_back("answered");
                              co_return;
                          });
    // This is the second request the handler collected, hence index 1. The duplicate answer is
    // ignored here too.
    handler.Answer(1, "x");
    handler.Answer(1, "x");
    EXPECT_EQ(coroutineOnly, (std::vector<std::string>{"answered"}));
}

}  // namespace
}  // namespace dova
