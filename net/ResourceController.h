#pragma once

#include <memory>
#include <string>

#include "core/Operation.h"
#include "core/SingletonStore.h"
#include "core/json/JsonValue.h"
#include "engine/runtime/Task.h"

namespace dova {

/// The resource start-up as far as the connection path runs it: the server environment of the
/// gate's reply goes under "resource", and the resource version is reported.
class ResourceController : public SingletonStore<ResourceController> {
public:
    /// The version code of the resources in use.
    static int VersionCode();
    /// Its text form ("1.6.6").
    static std::string Version();

    /// Applies the gate reply's "env", then "userEnv", under "resource" (each top-level key
    /// replaces "resource.<key>"); marks `operation` Erred when the start-up fails, and never
    /// Successful.
    static Task Init(JsonObjectPtr reply, std::shared_ptr<Operation> operation);
    /// The environment part of `Init`.
    static void ProcessMessage(const JsonObjectPtr& message);

private:
    friend class SingletonStore<ResourceController>;
    ResourceController() = default;
};

}  // namespace dova
