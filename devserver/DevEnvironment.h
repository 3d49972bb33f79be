#pragma once

#include <filesystem>
#include <string>

#include "json/JsonValue.h"

namespace dova {

/// The server environment the stand-in's gate hands out as "env": read from one JSON file, or
/// from every "*.json" file of a folder merged in name order (one file per family). Texts may
/// hold "{host}", the gate's own "http://127.0.0.1:{port}", so picture and page links point at
/// the files the gate serves.
class DevEnvironment {
public:
    /// The environment that comes with the stand-in (devserver/data/env.json).
    static std::filesystem::path DefaultFile();
    /// The folder of pictures and pages the gate serves under "/files/".
    static std::filesystem::path DefaultFilesFolder();

    /// The environment of a file or folder; null with the reason in `error` when it cannot be
    /// read or is not a JSON object.
    static JsonObjectPtr Load(const std::filesystem::path& path, std::string* error = nullptr);
    /// A copy with every "{host}" in its texts replaced.
    static JsonObjectPtr Resolve(const JsonObjectPtr& env, const std::string& host);
};

}  // namespace dova
