/*
 * Reads three paths in order with the same integer reader and takes an exception as a number that
 * does not fit, stopping at the first.
 */
#include "net/GateReply.h"

#include <exception>

#include "core/JsonUtil.h"

namespace dova {

std::string GateReply::OutOfRangeNumber(const JsonObjectPtr& reply) {
    for (const char* path : {"port", "env.assetBundle.manifestBundleVersion",
                             "userEnv.assetBundle.manifestBundleVersion"}) {
        try {
            (void)JsonUtil::GetInt(Value(reply), path, 0);
        } catch (const std::exception&) {
            return path;
        }
    }
    return {};
}

}  // namespace dova
