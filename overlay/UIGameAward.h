#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Handle.h"
#include "json/JsonValue.h"

namespace dova {

class UIImage;

/// Opens and closes the per-game prize panel; it opens at the start of every hand and closes
/// itself 2 seconds later unless the player toggled it meanwhile.
class UIGameAwardViewControl : public Component {
public:
    NodeHandle Container;
    ComponentRef<UIImage> InfoBG;
    ComponentRef<UIImage> StateIcon;
    /// Where the "infoOpen" and "infoClose" sprites come from.
    std::string Atals = "TableAtlas";
    NodeHandle DateTimeInfo;
    float CloseSeconds = 2;

    [[nodiscard]] bool IsOpen() const { return state_; }
    void SetState(bool isOpen);
    void InitView();
    void OnShowRound();
    void OnInited();
    void OnClick();

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CancelClose();
    bool state_ = true;
    std::int32_t invokeId_ = 0;
};

/// The rows of the per-game prizes: per prize the item's icon, the amount given and the hands
/// played out of the hands needed, lit when the prize is due. Rows are made once and reused.
class UIPlayGameAward : public Component {
public:
    /// A hidden row with the children "icon", "amount", "info" and, optionally, "light".
    NodeHandle Template;
    NodeHandle Container;
    /// Where the "m_<icon>" item sprites come from.
    std::string Atlas = "ItemAtlas";

    void InitView();
    void SetData(const JsonArrayPtr& gamePrizes, const JsonObjectPtr& gamePrizesCount);
    void UpdateInfo(Node& row, int current, int max, const std::string& key, int count);
    [[nodiscard]] const std::vector<Node*>& Rows() const { return infos_; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Node* Create(const Value& data, const JsonObjectPtr& gamePrizesCount);
    std::vector<Node*> infos_;
};

}  // namespace dova
