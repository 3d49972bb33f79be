/*
 * Checks the state rules of an Operation and its use as a record inside a Value. SetState drives
 * the state, Progress moves as a side effect of success, and Done is derived from the current
 * state. The last test shows that a Value shares the record, so a change made through one handle
 * is seen through the other.
 */
#include "core/Operation.h"

#include <gtest/gtest.h>

#include <memory>

namespace dova {
namespace {

TEST(OperationTest, NewRecordIsPending) {
    Operation operation;
    EXPECT_EQ(operation.State(), OperationState::Pending);
    EXPECT_EQ(operation.Progress, 0);
    EXPECT_FALSE(operation.Done());
    EXPECT_TRUE(operation.Args.IsNull());
    EXPECT_TRUE(operation.Result.IsNull());
}

TEST(OperationTest, SuccessfulSetsProgressOnlyWhenTheStateChanges) {
    Operation operation;
    operation.SetState(OperationState::Successful);
    EXPECT_EQ(operation.Progress, 1);
    // Moving Progress off 1 by hand makes a repeated Successful visible: SetState leaves 0.5 alone
    // because the state did not change.
    operation.Progress = 0.5f;
    operation.SetState(OperationState::Successful);
    EXPECT_EQ(operation.Progress, 0.5f);
    operation.SetState(OperationState::Erred);
    EXPECT_EQ(operation.Progress, 0.5f);
    EXPECT_TRUE(operation.Done());
}

TEST(OperationTest, DoneFollowsTheCurrentState) {
    struct Case {
        OperationState state;
        bool done;
    };
    for (auto [state, done] :
         {Case{OperationState::Pending, false}, Case{OperationState::Processing, false},
          Case{OperationState::Successful, true}, Case{OperationState::Erred, true},
          Case{OperationState::Canceled, true}}) {
        Operation operation;
        // Starting from a finished state proves that Done is not sticky: going from Canceled back
        // to Pending must give false again.
        operation.SetState(OperationState::Canceled);
        operation.SetState(state);
        EXPECT_EQ(operation.Done(), done) << static_cast<int>(state);
    }
}

TEST(OperationTest, TravelsAsAValueByReference) {
    auto operation = std::make_shared<Operation>();
    Value context(operation);
    ASSERT_TRUE(context.IsRecord());
    auto back = context.AsRecord<Operation>();
    EXPECT_EQ(back.get(), operation.get());
    back->SetState(OperationState::Processing);
    EXPECT_EQ(operation->State(), OperationState::Processing);
    EXPECT_EQ(Value(operation), context);
    EXPECT_NE(Value(std::make_shared<Operation>()), context);
    EXPECT_EQ(static_cast<int>(OperationState::Canceled), 4);
}

}  // namespace
}  // namespace dova
