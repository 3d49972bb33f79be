#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/Store.h"
#include "engine/runtime/Log.h"

namespace dova {

/// Registers action keys on a controller whose features this client does not have yet: each
/// key is taken on `store` under `registrant` and answered with one information line.
inline void RegisterStandInActions(Store& store, const void* registrant,
                                   std::initializer_list<std::string_view> keys) {
    for (std::string_view key : keys) {
        store.Register(registrant, key,
                       [name = std::string(key)](Store*, ObserverCallbackEventArgs&) {
                           Log::Information(name + ": not available in this client yet");
                       });
    }
}

}  // namespace dova
