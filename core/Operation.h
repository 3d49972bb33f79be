#pragma once

#include <cstdint>
#include <string>

#include "json/JsonValue.h"

namespace dova {

/// How far an asynchronous job has come.
enum class OperationState : std::int32_t {
    Pending = 0,     ///< made, not begun
    Processing = 1,  ///< under way
    Successful = 2,  ///< ended with a result
    Erred = 3,       ///< ended with an error
    Canceled = 4,    ///< ended because the user or the native layer cancelled it
};

/// The record of one asynchronous job: what it was given, how far it has come, what it produced
/// and how it ended. It is shared by reference: the starter, completion callbacks and the
/// observers of the actions it travels with (as a `Value` context) all see the same record.
/// The record enforces no order of states. Main thread only.
class Operation : public Record {
public:
    /// What the job was given, or what a progress report shows; null at first.
    Value Args;
    /// The fraction done; 0 at first and not limited to 0..1.
    float Progress = 0;
    /// The product, or after an error a text for the user; null at first.
    Value Result;

    OperationState State() const noexcept { return _state; }
    /// Writing the current state again does nothing; writing `Successful` also sets `Progress`
    /// to 1.
    void SetState(OperationState state) noexcept;
    /// True once the job has ended: `Successful`, `Erred` or `Canceled`.
    bool Done() const noexcept;

    std::string TypeName() const override { return "Operation"; }

private:
    OperationState _state = OperationState::Pending;
};

}  // namespace dova
