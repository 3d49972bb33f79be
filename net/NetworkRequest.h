#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "json/JsonValue.h"
#include "engine/runtime/Clock.h"

namespace dova {

class NetworkRequest;
/// Requests are shared: the caller, the pending queue, the in-flight list and the callbacks all
/// hold the same record.
using NetworkRequestPtr = std::shared_ptr<NetworkRequest>;

/// One exchange with the servers: a route (a server route sent over the socket, or an absolute
/// http/https URL sent over HTTP), a JSON message, flags saying when it may go, a time-out and
/// three callbacks. It completes at most once per send: answered, timed out or failed.
/// Main thread only.
class NetworkRequest : public std::enable_shared_from_this<NetworkRequest> {
public:
    using RespondedCallback = std::function<void(const NetworkRequestPtr&, const JsonObjectPtr&)>;
    using RequestCallback = std::function<void(const NetworkRequestPtr&)>;

    /// The default time allowed for the answer, seconds.
    static constexpr double DEFAULT_TIMEOUT = 10;

    /// A new request with every member at its initial value.
    static NetworkRequestPtr Create() { return std::make_shared<NetworkRequest>(); }

    std::string Route;
    /// Socket routes only: sent as a notification, which has no reply.
    bool IsNotification = false;
    /// May go only while the connection state is Connected.
    bool ConnectedOnly = false;
    /// May go only while the account is logged in.
    bool LoginedOnly = false;
    /// The protocol message of a socket route; for a URL the POST form, or a GET when null.
    JsonObjectPtr Message;
    /// Seconds allowed for the answer after sending; 0 or less never times out.
    double Timeout = DEFAULT_TIMEOUT;
    /// May be sent again after a time-out or failure, and survives a reconnection.
    bool RetryWhenErred = false;
    /// When not empty, the wait mask shows under this key ("ShowMask" {"key"}) from the first
    /// hand-over to the controller until the reply, the failure or the time-out ("HideMask"
    /// {"key"}), once per request.
    std::string MaskKey;
    RespondedCallback Responded;
    RequestCallback Timeouted;
    /// Called when the request failed without an answer (HTTP failure, dropped connection).
    RequestCallback Erred;

    /// When the request was last sent (wall clock of the frame loop); absent while unsent.
    const std::optional<Clock::WallTime>& SendDate() const noexcept { return _sendDate; }
    /// Sends so far, never reset.
    std::int32_t SendCount() const noexcept { return _sendCount; }

    /// The route is an absolute http or https address.
    bool IsUrl() const;
    bool Sent() const noexcept { return _sendDate.has_value(); }
    /// Sent, with a positive time-out, and more than `Timeout` seconds ago.
    bool IsTimeout() const;

    /// Marks a send: `SendDate` now, one more `SendCount`.
    void OnSent();
    /// Clears `SendDate` before the request is handed to the transport again.
    void Refresh() noexcept { _sendDate.reset(); }
    /// Run the callback when one is set.
    void OnResponded(const JsonObjectPtr& reply);
    void OnTimeouted();
    void OnErred();
    /// Raises "ShowMask" for `MaskKey` unless it is empty or already shown.
    void ShowMask();
    /// True while the request's own mask is shown.
    bool Masked() const noexcept { return _masked; }

private:
    void HideMask();
    bool _masked = false;
    std::optional<Clock::WallTime> _sendDate;
    std::int32_t _sendCount = 0;
};

}  // namespace dova
