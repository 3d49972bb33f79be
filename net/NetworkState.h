#pragma once

namespace dova {

/// The connection state kept at the store path "network.state".
enum class NetworkState {
    /// Nothing written yet.
    Closed = 0,
    /// A gate request, or a socket connection and its entry, are under way.
    Connecting = 1,
    /// The connector entry has been answered.
    Connected = 2,
    /// The controller gave up; an error box was shown unless the server stop switch is on.
    Erred = 3,
};

}  // namespace dova
