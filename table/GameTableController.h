#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/math/Vector.h"
#include "engine/runtime/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Handle.h"
#include "json/JsonValue.h"
#include "rules/Card.h"

namespace dova {

class Camera;
class FrameLoop;
class MahjongHandContainer;
class MahjongTableView;
class Rule;

/// Speeds of a replay; each sets the time scale (1, 2, 4, 0.5).
enum class ReplaySpeed : int { x1 = 0, x2 = 1, x4 = 2, half = 3 };

/// The table scene's controller: turns every board event into the 3D table's animations (deal,
/// draw, discard, claims, wins, round end, exchange of three), sends the viewing player's
/// discard, computes the win prompt, opens the result window of the room kind, paces replays and
/// fits the table camera. One per table scene; while inactive it observes nothing, and leaving
/// the scene always puts the time scale back to 1.
class GameTableController : public Component {
public:
    ComponentRef<MahjongTableView> TableView;
    ComponentRef<Camera> TableCamera;
    Vec2 designSize{1334, 750};
    std::array<int, 3> testCards{0, 0, 0};
    float lastwidth = 0;
    float lastheight = 0;
    bool Test = false;

    bool HasSentCards = false;
    bool IsPause = false;
    ReplaySpeed ControllerReplaySpeed = ReplaySpeed::x1;

    /// The table's rule set, made from the game type on first use after the cache was cleared.
    static Rule& MahjongRule();
    /// Forgets the cached rule set (a new controller does this when created).
    static void ClearRule();
    /// The controller of the table shown, or null.
    static GameTableController* Current();

    /// The viewing player's hand container (the first with `IsMe`), or null.
    MahjongHandContainer* Me();
    MahjongTableView* View();

    /// Announces the table context: live-ranking cache, music, marquee filter, room config.
    static void SetCTX();
    /// Fits the table camera to the screen's aspect.
    void UpdateCamera();
    /// The discard hook: checks the hand, the wild tile and the excluded suit, then asks the
    /// board to discard.
    void SubmitOutCard(const CardPtr& card);
    void WinPrompt();
    static void ShowResultWindow(const JsonObjectPtr& context);
    static void HideResultWindow();
    /// The result window's name for the current room, or empty (logged) for rooms without one.
    static std::string ResultWindowName();
    /// Whether a window template of that name exists; tests replace it.
    static std::function<bool(const std::string&)> WindowExists;
    void ShowHandCards(const JsonArrayPtr& players);
    static void ChangeScore(const JsonArrayPtr& players);
    void SetSelectedCards(const JsonArrayPtr& ids);
    void UpdateHandCards(bool all, int makingUid);

    // ---- Replay --------------------------------------------------------------------------
    void Pause() { IsPause = true; }
    void Play();
    void Stop() { stop_ = true; }
    void SetReplaySpeed(ReplaySpeed speed);
    void ToNext();
    void Jump(int stepIndex);
    void ReplayGame();
    /// A handler is held by the replay clock.
    [[nodiscard]] bool IsBeginWaiting() const { return isBeginWaiting_; }
    float WaitingTime = 1;

    /// Seconds the table holds after "board.declared" (claims 1 s; wins by their kinds).
    [[nodiscard]] static double DeclaredWait(const Value& entries, const std::string& game);

    /// The wait of the camera fit for a screen: field of view for a base of 21.3 degrees.
    [[nodiscard]] static float FitFieldOfView(float baseFov, Vec2 design, float width,
                                              float height);

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void LateUpdate(const FrameTime& time) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void RegisterObservers();
    Task FirstFrameRefresh();
    Task ReplayWait();
    Task ReplayClock();
    Task ReleaseOnce();
    Task OnInited(Value context);
    Task OnDealt(Value context);
    Task OnDrawn(Value context);
    Task OnDiscarded(Value context);
    Task OnDiscardedSuccessfully(Value context);
    Task OnDeclared(Value context);
    Task OnFinished(Value context);
    Task OnPartialFinished(Value context);
    Task OnChanging(Value context);
    Task ExcludingView(int typeCode);
    void LockSelection();
    void Unselect();
    FrameLoop& Loop() const;

    MahjongHandContainer* me_ = nullptr;
    bool isBeginWaiting_ = false;
    bool stop_ = false;
    float baseFov_ = 0;
    Vec3 basePosition_;
    FrameLoop* loop_ = nullptr;
    TaskHandle clock_;
};

}  // namespace dova
