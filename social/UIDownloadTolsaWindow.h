#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace dova {

class Text;

/// The chat-app group window: shows the group number of "resource.dova.qqGroup", opens the join
/// page "resource.dova.qqGroupUrl" (web addresses only) in the system browser, and copies the
/// number to the clipboard with a "复制成功!" toast.
class UIDownloadTolsaWindow : public Component {
public:
    ComponentRef<Text> GroupNumber;
    NodeHandle DownloadButton;
    NodeHandle CopyButton;

    void OnClickDownload();
    void OnClickCopy();
    /// The group number: the digits of the setting.
    [[nodiscard]] static std::string GroupNumberText();

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
};

}  // namespace dova
