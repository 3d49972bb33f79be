#pragma once

namespace dova {

/// Failures the transport reports to its owner; the connection controller picks its error box
/// text by them. The values are fixed: they are stored and logged as numbers.
enum class NetworkError {
    Unknown = 0,
    DeviceError = 1,
    ConnectTimeout = 2,
    ServerError = 3,
    ServerClosed = 4,
    ServerDisconnect = 5,
    RequestTimeout = 6,
    RequestError = 7,
};

}  // namespace dova
