#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "ui/UIGridItem.h"

namespace dova {

class Text;
class UIItemList;

/// One challenge row: task text, progress, rewards, its action button by status and, while in
/// progress, the countdown to its deadline. The deadline is fixed when the list arrives (the
/// record's "deadline", seconds of the frame clock), so drawing the row again never restarts
/// it; at the deadline the row turns into its expired form.
class TaskItem : public UIGridItem {
public:
    struct ButtonRef {
        NodeHandle node;
        void VisitFields(FieldVisitor& v) { v.Field("node", node); }
    };
    ComponentRef<Text> Title;
    ComponentRef<Text> Progress;
    ComponentRef<Text> CD;
    ComponentRef<UIItemList> list;
    /// Start, in progress, claim, claimed; indexed by status.
    std::vector<ButtonRef> Buttons;
    NodeHandle FinishedMark;
    NodeHandle ExpireMark;
    NodeHandle ExpireBtn;
    ComponentRef<Text> ExpireText;
    NodeHandle Top;
    NodeHandle Icon;

    static constexpr const char* kChangeRoute = "lobby.challenge.changeStatus";

    void UpdateData() override;
    void UpdateStatus(int status);
    void UpdateTime();
    void RequestChangeStatus();
    /// Whole seconds left until the deadline.
    [[nodiscard]] std::int64_t SecondsLeft() const;
    /// "进度{cur}/{total}", "hh:mm:ss" or "{days}天" as the row shows them.
    [[nodiscard]] static std::string Countdown(std::int64_t seconds);
    [[nodiscard]] static std::string StatusCaption(int status);
    /// Sets every challenge's deadline from its "endTime" (seconds left when the list came).
    static void FixDeadlines(const JsonArrayPtr& challenges);

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void StopTimer();
    std::int32_t timer_ = 0;
};

}  // namespace dova
