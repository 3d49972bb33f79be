#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "json/JsonValue.h"

namespace dova {

/// A callback that travels as a value: in an action's context, a JSON member or an `Operation`'s
/// `Args`. Like every record it is held by reference, so whoever receives the value calls the
/// very function the raiser put in.
///
///     auto done = CallbackRecord<>::Make([] { ... });
///     store.Do("window.show", Value(done));
///     // observer: if (auto cb = e.Context.AsRecord<CallbackRecord<>>()) (*cb)();
template <class... Args>
class CallbackRecord : public Record {
public:
    using Function = std::function<void(Args...)>;

    explicit CallbackRecord(Function function) : Callback(std::move(function)) {}

    /// A new record holding the function.
    static std::shared_ptr<CallbackRecord> Make(Function function) {
        return std::make_shared<CallbackRecord>(std::move(function));
    }

    /// Calls the function; an empty one does nothing.
    void operator()(Args... args) const {
        if (Callback) Callback(std::forward<Args>(args)...);
    }

    std::string TypeName() const override { return "Callback"; }

    Function Callback;
};

}  // namespace dova
