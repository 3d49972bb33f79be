#pragma once

#include <string>
#include <utility>

#include "json/JsonValue.h"

namespace dova {

/// What the observers of one dispatch receive. All observers of a dispatch share one instance,
/// so a `Handled` set by one stops the observers after it.
struct ObserverCallbackEventArgs {
    ObserverCallbackEventArgs(std::string key, Value context)
        : Key(std::move(key)), Context(std::move(context)) {}

    /// The key that was dispatched.
    std::string Key;
    /// What the raiser passed (a JSON value, an `Operation`, a record), or null.
    Value Context;
    /// Set by an observer to stop the observers after it.
    bool Handled = false;
};

}  // namespace dova
