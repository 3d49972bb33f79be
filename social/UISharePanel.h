#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Operation.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"

namespace dova {

class CanvasGroup;

/// The share panel: fades in when shown, hands the current share description to the native
/// layer for the platform whose button was pressed, reports an image share's result with a
/// toast, closes after a success and raises "OnHideShareFinished" once faded out. A picture is
/// shared only when it lies in the client's own data folder; a link only when it is http(s).
class UISharePanel : public Component {
public:
    struct PlatformButton {
        NodeHandle button;
        /// Handed unchanged to the native layer.
        std::string platform;
        void VisitFields(FieldVisitor& v) {
            v.Field("button", button);
            v.Field("platform", platform);
        }
    };
    ComponentRef<CanvasGroup> Group;
    std::vector<PlatformButton> Platforms;
    NodeHandle CloseButton;

    void SetData(const Value& data);
    [[nodiscard]] const JsonObjectPtr& CurData() const noexcept { return curData; }
    void OnShareClicked(const std::string& platform);
    void ShareCallback(const std::shared_ptr<Operation>& operation);
    void OnClose();
    void HideFinished();
    /// Whether a picture path names a file under the client's data folder.
    [[nodiscard]] static bool IsOwnPicture(const std::string& path);

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    JsonObjectPtr curData;
    bool closing_ = false;
};

}  // namespace dova
