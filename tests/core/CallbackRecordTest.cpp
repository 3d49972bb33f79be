/*
 * Sends a typed callback through a Store action as an entry of its JSON context and checks that
 * the receiver calls the very function that was sent.
 */
#include "core/CallbackRecord.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/MainLoopFixture.h"

namespace dova {
namespace {

class CallbackRecordTest : public test::MainLoopFixture {};

TEST_F(CallbackRecordTest, ACallbackTravelsThroughAnActionAsTheSameFunction) {
    int calls = 0;
    auto callback = CallbackRecord<int>::Make([&](int n) { calls += n; });
    Store::Root().Register(this, "window.show", [](Store*, ObserverCallbackEventArgs& e) {
        auto received = e.Context.AsObject()->Get("onClosed").AsRecord<CallbackRecord<int>>();
        ASSERT_NE(received, nullptr);
        (*received)(3);
        // The argument list is part of the record's type, so asking for a record without arguments
        // yields null.
        EXPECT_EQ(e.Context.AsObject()->Get("onClosed").AsRecord<CallbackRecord<>>(), nullptr);
    });
    auto context = JsonObject::Create();
    context->Set("onClosed", Value(callback));
    Store::Root().Do("window.show", Value(context));
    EXPECT_EQ(calls, 3);

    // A record holding no function can still be called, and does nothing.
    CallbackRecord<> empty(nullptr);
    EXPECT_NO_THROW(empty());
    EXPECT_EQ(empty.TypeName(), "Callback");
}

}  // namespace
}  // namespace dova
