/*
 * Sends the player's position to the server at an interval while a server switch is on. The switch
 * starts or cancels a repeating `Loom` callback; each tick takes the latest position from `Bridge`
 * and sends it if it differs from the stored one. The first successful reply restarts the callback
 * with the longer-term interval.
 */
#include "net/LocationController.h"

#include "core/Loom.h"
#include "net/Bridge.h"
#include "net/CommandController.h"
#include "net/NetworkController.h"

namespace dova {

LocationController::LocationController(NetworkController* network)
    : network_(network ? network : &NetworkController::Instance()) {
    Bridge::StartLocation();
    Updated(this, "resource.GPS", [this](Store*, ObserverCallbackEventArgs& e) {
        // A value that is not a bool leaves the current state as it is.
        if (e.Context.IsBool()) SetEnable(*e.Context.TryGet<bool>());
    });
}

LocationController::~LocationController() {
    *alive_ = false;
    // The repeating callback holds a plain `this`, so it must be cancelled before the object goes.
    // `Loom` may already be gone at shutdown, hence the check.
    if (_uploadEvent && Loom::Exists()) Loom::Instance().CancelInvoke(_uploadEvent);
    Store::Root().Unregister(this);
}

void LocationController::SetEnable(bool enable) {
    // Without this check a repeated "on" would start a second callback and lose the id of the
    // first.
    if (enable == _enable) return;
    _enable = enable;
    if (enable) {
        StartUploading();
    } else {
        Loom::Instance().CancelInvoke(_uploadEvent);
        _uploadEvent = 0;
    }
}

void LocationController::StartUploading() {
    _uploadEvent = Loom::Instance().InvokeRepeatedly([this](float delta) { OnUpload(delta); },
                                                     GetUploadInterval(), 0);
}

JsonObjectPtr LocationController::Location() const {
    return GetJsonObject("location");
}
// This and the three getters below read the last position sent and give 0 when there is none.
double LocationController::Latitude() const {
    return GetDouble("location.latitude", 0);
}
double LocationController::Longitude() const {
    return GetDouble("location.longitude", 0);
}
double LocationController::Altitude() const {
    return GetDouble("location.altitude", 0);
}
double LocationController::Accuracy() const {
    return GetDouble("location.accuracy", 0);
}

// The server's values are in milliseconds: 5000 gives 5 seconds. Zero, negative or absent values
// fall back to the constants.
float LocationController::GetUploadInterval() const {
    float interval =
        static_cast<float>(GetInt(_hadUploaded ? "resource.GPSCycle2" : "resource.GPSCycle1", 0)) /
        1000.0f;
    if (interval > 0) return interval;
    return _hadUploaded ? UPLOAD_INTERVAL : FIRST_UPLOAD_INTERVAL;
}

void LocationController::OnUpload(float) {
    if (!Store::Root().GetJsonObject("user")) return;
    auto position = Bridge::Instance().Location;
    if (!position) return;
    if (position == Location()) return;  // nothing new since the last upload
    // Stored when sent, not when answered, so the next tick already compares against it.
    Set("location", position);
    auto message = JsonObject::Create();
    message->Set("location", position);
    auto request = NetworkRequest::Create();
    request->Route = UPLOAD_ROUTE;
    request->Message = message;
    request->LoginedOnly = true;
    request->Timeout = 30;
    // The reply may come after this object is destroyed; the weak pointer has expired by then and
    // `this` is not touched.
    std::weak_ptr<bool> alive = alive_;
    request->Responded = [this, alive](const NetworkRequestPtr& r, const JsonObjectPtr& reply) {
        if (!alive.expired()) OnUploadResponded(r, reply);
    };
    network_->Request(request);
}

void LocationController::OnUploadResponded(const NetworkRequestPtr&, const JsonObjectPtr& reply) {
    if (JsonUtil::Ok(reply) && !_hadUploaded) {
        _hadUploaded = true;
        Loom::Instance().CancelInvoke(_uploadEvent);
        _uploadEvent = 0;
        // The switch may have been turned off while the request was under way, in which case
        // nothing is restarted.
        if (_enable) StartUploading();
    }
    CommandController::ProcessMessage(reply, "cmds");
}

}  // namespace dova
