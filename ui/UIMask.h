#pragma once

#include <map>
#include <string>

#include "engine/scene/Component.h"

namespace dova {

class UIImage;

/// The mask that covers the interface while the client waits for the server, on "ShowMask"
/// (optionally {"key": route}) and "HideMask" (optionally {"key": route}).
///
/// Waits are kept by key ("" for a wait without one): the mask stays while any key has a wait
/// open, so one waiter's "HideMask" does not drop another's mask. A "HideMask" ends every wait
/// of its own key (the keyless ones when it has none), however many "ShowMask" preceded it.
/// The picture "img/joinRoom" shows while the latest wait is the quick join of a gold room.
class UIMask : public Component {
public:
    static constexpr const char* QUICK_GOLD_ROOM_KEY = "lobby.game.quickGoldRoom";

    ComponentRef<UIImage> Mask;

    void ShowMask(const Value& context);
    void HideMask(const Value& context);
    /// Open waits of a key.
    int WaitCount(const std::string& key) const;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetMaskActive(bool active);
    void SetJoinRoomActive(bool active);
    std::map<std::string, int> waits_;
};

}  // namespace dova
