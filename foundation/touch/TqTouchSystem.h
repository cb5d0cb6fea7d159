#pragma once

#include "engine/fingers/FingerInput.h"
#include "foundation/utils/MathUtils.h"

namespace TqGame::TqTouch
{

struct TqTouchConfig
{
    void Read(const Engine::Field& field);

    float DragMinValSq = 100;
    float ScaleMinVal = 0.01f;
    float TwistMinVal = 1;
    float ScaleMaxDistance = 100;    ///< Pixels off the fingers' first line, beyond which a pinch is a twist.
    float MuiltDragMaxDistance = 25; ///< Squared pixels by which two fingers may part and still drag together.
    float TapThreshold = 0.1f;       ///< Seconds.
    float SwipeThreshold = 1;
    std::int32_t DPI = 60;
};

enum class E_InputResult
{
    None = 0,
    Drag = 1,
    Scale = 2,
    Twist = 4,
    MuiltDrag = 8,
    Down = 16
};

/// Turns fingers into the game's gestures, and publishes them through static slots that the scripts fill. A "_WithUI"
/// slot takes the place of the plain one for a finger that started over the UI. Points are screen pixels.
class TqTouchSystem final : public Engine::Component
{
public:
    using PointSlot = Engine::Action<Engine::Vector2>;
    using LongClickSlot = Engine::Action<Engine::Vector2, float>;
    using CountSlot = Engine::Action<std::int32_t, Engine::Vector2>;

    static inline Engine::Handle<TqTouchSystem> Instance;
    static inline Engine::Vector2 ScreenResolution{};

    static inline PointSlot OnFingerDown, OnFingerHold, OnFingerHold_WithUI, OnFingerHoldEnd;
    static inline PointSlot OnDragStart, OnDragging, OnDragging_WithUI, OnDragEnd;
    static inline PointSlot OnFingerClick, OnFingerClick_WithDragOrSwipe, OnFingerClick_WithUI;
    static inline LongClickSlot OnFingerLongClick, OnFingerLongClick_WithDragOrSwipe, OnFingerLongClick_WithUI;
    static inline Engine::Action<> OnScaleStart, OnScaleEnd, OnTwistStart, OnTwistEnd, OnMuiltDragEnd;
    static inline Engine::Action<float> OnScaling, OnTwisting;
    static inline CountSlot OnMuiltDragStart, OnMuiltDragging, OnMultFingerSwipe;
    static inline PointSlot OnFingerSwipe, OnDoubleTap, OnFingerActionEnd;

    /// On a new object, together with the finger input that it needs.
    static Engine::Handle<TqTouchSystem> Create(std::shared_ptr<TqTouchConfig> config);

    /// Empties all slots but those for holds, long clicks and swipes with several fingers.
    static void Release();

    [[nodiscard]] const std::shared_ptr<TqTouchConfig>& Config() const { return m_Config; }
    void SetConfig(std::shared_ptr<TqTouchConfig> config);

    [[nodiscard]] std::int32_t ReferenceDpi() const { return Settings().DPI; }
    [[nodiscard]] float SwipeThreshold() const { return Settings().SwipeThreshold; }
    [[nodiscard]] float TapThreshold() const { return Settings().TapThreshold; }
    [[nodiscard]] float DragMinValSq() const { return Settings().DragMinValSq; }
    [[nodiscard]] float ScaleMinVal() const { return Settings().ScaleMinVal; }
    [[nodiscard]] float TwistMinVal() const { return Settings().TwistMinVal; }
    [[nodiscard]] float ScaleMaxDistance() const { return Settings().ScaleMaxDistance; }
    [[nodiscard]] float MuiltDragMaxDistanceSq() const { return Settings().MuiltDragMaxDistance; }
    void SetSwipeThreshold(float threshold);

    /// These two need a configuration.
    void SetTapThreshold(float seconds);
    void SetDragMinValSq(float squaredDistance);

    [[nodiscard]] bool IsPointerOverSceneObject();
    [[nodiscard]] bool IsFingerOverGui() const { return m_TempFinger && m_TempFinger->IsOverGui(); }
    [[nodiscard]] bool IsFingerStartedOverGui() const { return m_TempFinger && m_TempFinger->StartedOverGui; }
    [[nodiscard]] float CurFingerAge() const { return m_TempFinger ? m_TempFinger->Age : 0; }
    [[nodiscard]] std::int32_t GetFingerSetCount() const;
    [[nodiscard]] Engine::FingerPtr GetSetFinger() const { return SetFingerAt(0); }
    [[nodiscard]] Engine::Vector2 TouchPoint_2() const { return TouchCount > 1 ? m_TouchPoint_2 : TouchPoint; }

    [[nodiscard]] E_InputResult InputResult() const { return m_InputResult; }

    /// Raises the slot for staying in that state, or those for leaving the old one and entering it.
    void SetInputResult(E_InputResult result);

    [[nodiscard]] static float GetDistancePointToLine(Engine::Vector2 point, Engine::Vector2 linePoint1,
                                                      Engine::Vector2 linePoint2);
    [[nodiscard]] static float DistanceSq(Engine::Vector2 a, Engine::Vector2 b) { return Utils::DistanceSq(a, b); }
    [[nodiscard]] static Engine::Vector2 Clamp(Engine::Vector2 pos, Engine::Vector2 min, Engine::Vector2 max)
    {
        return Utils::Clamp(pos, min, max);
    }

    void Read(const Engine::Field& field) override;

    bool canClick = true; ///< Off, every finger is ignored.
    std::int32_t TouchCount = 0;
    bool IsTouch = false;
    float ScaleValue = 0;
    float TwistValue = 0;
    Engine::Vector2 TouchPoint{};
    bool IsSwipeOnEnd = false;
    Engine::Vector2 LastSwipeDelta{};
    float LastTouchTime = 0;

private:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Finger_OnFingerDown(const Engine::FingerPtr& finger);
    void Finger_OnFingerUpdate(const Engine::FingerPtr& finger);
    void Finger_OnFingerUp(const Engine::FingerPtr& finger);
    void Finger_OnFingerSwipe(const Engine::FingerPtr& finger);
    void Finger_OnGesture(std::span<const Engine::FingerPtr> fingers);

    void RaiseStart(E_InputResult state) const;
    void RaiseContinue(E_InputResult state) const;
    void RaiseEnd(E_InputResult state) const;
    void RaiseClick(const Engine::Finger& finger) const;

    [[nodiscard]] E_InputResult RecognizeTwoFingers();
    [[nodiscard]] Engine::FingerPtr SetFingerAt(std::int32_t index) const;
    [[nodiscard]] TqTouchConfig Settings() const { return m_Config ? *m_Config : TqTouchConfig(); }
    void CountFingers();

    std::shared_ptr<TqTouchConfig> m_Config;
    Engine::Handle<Engine::FingerInput> m_Input;
    Engine::FingerPtr m_TempFinger; ///< The one that is tracked.
    Engine::Vector2 m_TouchPoint_2{};
    E_InputResult m_InputResult = E_InputResult::None;
    std::int32_t m_CheckedFrame = -1;
    bool m_WasOverSceneObject = false;
};

} // namespace TqGame::TqTouch
