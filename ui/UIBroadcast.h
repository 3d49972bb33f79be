#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace dova {

class CanvasGroup;
class RectTransform;
class Text;

/// The broadcast marquee: one bar, kept across scene loads, in which each accepted server
/// broadcast ("command.broadcasted") scrolls from right to left, in order, as often as it asks.
/// Messages name the places where they may show; the place comes from
/// "broadcast.id.refresh". When the place changes, queued messages that do not belong to the
/// new place are dropped at the start of the next cycle.
class UIBroadcast : public Component {
public:
    std::string ID;
    ComponentRef<Text> MessageText;
    ComponentRef<RectTransform> Container;
    ComponentRef<CanvasGroup> BG;

    /// The live marquee, or null.
    static UIBroadcast* Current();

    /// Whether a message of these places (names separated by ",") may show here.
    bool CheckType(std::string_view types) const;
    /// Accepts a broadcast message (see the class comment).
    void OnBroadcast(const Value& context);
    /// Sets the place id.
    void OnRefreshId(const Value& context);
    /// The queue; element 0 is the message on screen or next.
    const JsonArrayPtr& Queue() const { return _broadcast; }
    bool IsRegistered() const { return isRegist; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    void RegisterActions();
    void Purge();
    Task ShowTask();

    JsonArrayPtr _broadcast = std::make_shared<JsonArray>();
    bool isRegist = false;
    bool _isIdChanged = false;
    double _resumeTime = 0;
    bool started_ = false;
};

/// Sets the marquee's place id while its screen is open; window places ("RoomsWindow",
/// "CompetitionWindow") restore the previous id when the screen closes.
class UIBroadcastTrigger : public Component {
public:
    std::string BroadcastType;

    static bool CheckTypeIsWindow(std::string_view type);
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Task TriggerTask();
    std::string orgKey;
};

}  // namespace dova
