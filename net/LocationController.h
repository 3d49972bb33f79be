#pragma once

#include <cstdint>
#include <memory>

#include "core/SingletonStore.h"
#include "json/JsonValue.h"
#include "net/NetworkRequest.h"

namespace dova {

class NetworkController;

/// Reports the player's position to the lobby server while the server's switch "resource.GPS"
/// is on: a new position every "resource.GPSCycle1" ms (5 s) until the first upload succeeds,
/// then every "resource.GPSCycle2" ms (60 s). Only positions the native layer reported since the
/// last upload are sent. The last position sent is kept at "location". Main thread only.
class LocationController : public SingletonStore<LocationController> {
public:
    static constexpr float FIRST_UPLOAD_INTERVAL = 5.0f;
    static constexpr float UPLOAD_INTERVAL = 60.0f;
    static constexpr const char* UPLOAD_ROUTE = "lobby.gps.update";

    /// Starts location updates and observes "resource.GPS"; uploads go through `network`
    /// (the production controller when null).
    explicit LocationController(NetworkController* network = nullptr);
    ~LocationController() override;

    bool Enable() const noexcept { return _enable; }
    /// Switches the repeated upload on or off; writing the current value does nothing.
    void SetEnable(bool enable);
    /// The last position sent (null when none).
    JsonObjectPtr Location() const;
    double Latitude() const;
    double Longitude() const;
    double Altitude() const;
    double Accuracy() const;
    /// An upload has been answered with success.
    bool HadUploaded() const noexcept { return _hadUploaded; }

private:
    float GetUploadInterval() const;
    void OnUpload(float delta);
    void OnUploadResponded(const NetworkRequestPtr& request, const JsonObjectPtr& reply);
    void StartUploading();

    NetworkController* network_;
    bool _enable = false;
    std::int32_t _uploadEvent = 0;
    bool _hadUploaded = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace dova
