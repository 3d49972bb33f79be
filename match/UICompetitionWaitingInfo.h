#pragma once

#include <optional>
#include <string>

#include "core/DateTime.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace dova {

class Text;
class UIImage;
class UIItemList;

/// The waiting room inside the competition table banner: the competition's name with the number
/// signed up, its level badge, the prize zone, the prizes of ranks 1 to 3 and a countdown to the
/// start that turns into a matching notice once the start has passed. The banner shows and
/// hides `Container` and drives `Countdown` every frame.
class UICompetitionWaitingInfo : public Component {
public:
    ComponentRef<Text> GameName;
    ComponentRef<Text> CountDown;
    ComponentRef<Text> InfoText;
    ComponentRef<UIImage> LevelIcon;
    NodeHandle Container;
    ComponentRef<UIItemList> ItemList1;
    ComponentRef<UIItemList> ItemList2;
    ComponentRef<UIItemList> ItemList3;

    /// Fills the whole view from the table configuration.
    void UpdateView();
    /// Refreshes the countdown text against the server time.
    void Countdown();
    /// The countdown number: "hh:mm:ss" from one hour on, else "mm:ss"; whole days are not shown.
    [[nodiscard]] static std::string FormatRemaining(TimeSpan remaining);

    [[nodiscard]] const std::optional<DateTime>& StartTime() const { return startTime_; }
    [[nodiscard]] int SignUpCount() const { return signUpCount_; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ReadConfig();
    void WriteTitle();

    std::optional<DateTime> startTime_;
    int signUpCount_ = 0;
    std::string title_;
};

}  // namespace dova
