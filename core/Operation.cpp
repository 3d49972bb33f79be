/*
 * Changes an operation's state and tells whether it has ended; leaving `Successful` later does not
 * take `Progress` back.
 */
#include "core/Operation.h"

namespace dova {

void Operation::SetState(OperationState state) noexcept {
    if (state == _state) return;
    _state = state;
    if (state == OperationState::Successful) Progress = 1;
}

bool Operation::Done() const noexcept {
    return _state == OperationState::Successful || _state == OperationState::Erred ||
           _state == OperationState::Canceled;
}

}  // namespace dova
