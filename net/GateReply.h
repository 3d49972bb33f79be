#pragma once

#include <string>

#include "json/JsonValue.h"

namespace dova {

/// Checks on the gate's reply, which comes from an untrusted host: the numbers the start-up
/// reads as 32-bit integers ("port", and "manifestBundleVersion" under "assetBundle" of "env"
/// and "userEnv") must fit one, or the whole reply counts as a failed one.
class GateReply {
public:
    /// The first member that does not fit (its path), or empty when the reply may be used.
    [[nodiscard]] static std::string OutOfRangeNumber(const JsonObjectPtr& reply);
};

}  // namespace dova
