#include "foundation/touch/TqTouchSystem.h"

#include "engine/canvas/Pointers.h"
#include "engine/core/Time.h"
#include "engine/graphics/Screen.h"
#include "engine/scene/Template.h"

namespace TqGame::TqTouch
{

using namespace Engine;

namespace
{

const ComponentRegistration<TqTouchSystem> k_TqTouchSystem;

template <typename Slot, typename... Args>
void Raise(const Slot& slot, Args... args)
{
    if (slot)
        slot(args...);
}

template <typename... Slots>
void Empty(Slots&... slots)
{
    ((slots = nullptr), ...);
}

} // namespace

void TqTouchConfig::Read(const Field& field)
{
    field.Read("dragMinValSq", DragMinValSq);
    field.Read("scaleMinVal", ScaleMinVal);
    field.Read("twistMinVal", TwistMinVal);
    field.Read("scaleMaxDistance", ScaleMaxDistance);
    field.Read("muiltDragMaxDistance", MuiltDragMaxDistance);
    field.Read("tapThreshold", TapThreshold);
    field.Read("swipeThreshold", SwipeThreshold);
    field.Read("dpi", DPI);
}

Handle<TqTouchSystem> TqTouchSystem::Create(std::shared_ptr<TqTouchConfig> config)
{
    const Handle<SceneObject> object = SceneObject::Create("TqTouchSystem");
    object->AddComponent<FingerInput>();
    const Handle<TqTouchSystem> system = object->AddComponent<TqTouchSystem>();
    system->SetConfig(std::move(config));
    return system;
}

void TqTouchSystem::Release()
{
    Empty(OnFingerDown, OnDragStart, OnDragging, OnDragging_WithUI, OnDragEnd, OnFingerClick,
          OnFingerClick_WithDragOrSwipe, OnFingerClick_WithUI, OnScaleStart, OnScaling, OnScaleEnd, OnTwistStart,
          OnTwisting, OnTwistEnd, OnMuiltDragStart, OnMuiltDragging, OnMuiltDragEnd, OnFingerSwipe, OnDoubleTap,
          OnFingerActionEnd);
}

void TqTouchSystem::SetConfig(std::shared_ptr<TqTouchConfig> config)
{
    m_Config = std::move(config);
    m_Input->ReferenceDpi = ReferenceDpi();
    m_Input->SwipeThreshold = SwipeThreshold();
    m_Input->TapThreshold = TapThreshold();
}

void TqTouchSystem::SetSwipeThreshold(float threshold)
{
    if (m_Config)
        m_Config->SwipeThreshold = threshold;
    m_Input->SwipeThreshold = threshold;
}

void TqTouchSystem::SetTapThreshold(float seconds)
{
    Deref(m_Config, "touch configuration").TapThreshold = seconds;
    m_Input->TapThreshold = seconds;
}

void TqTouchSystem::SetDragMinValSq(float squaredDistance)
{
    Deref(m_Config, "touch configuration").DragMinValSq = squaredDistance;
    m_Input->SwipeThreshold = std::sqrt(squaredDistance);
}

bool TqTouchSystem::IsPointerOverSceneObject()
{
    if (std::exchange(m_CheckedFrame, Time::FrameCount()) != Time::FrameCount())
        m_WasOverSceneObject = Pointers::IsOverCanvas();
    return m_WasOverSceneObject;
}

std::int32_t TqTouchSystem::GetFingerSetCount() const
{
    return m_Input ? static_cast<std::int32_t>(std::ranges::count(m_Input->Fingers(), true, &Finger::Set)) : 0;
}

void TqTouchSystem::SetInputResult(E_InputResult result)
{
    const E_InputResult old = std::exchange(m_InputResult, result);
    if (old == result)
        return RaiseContinue(result);
    RaiseEnd(old);
    RaiseStart(result);
}

float TqTouchSystem::GetDistancePointToLine(Vector2 point, Vector2 linePoint1, Vector2 linePoint2)
{
    return Utils::GetDistancePointToLine({point, 0}, {linePoint1, 0}, {linePoint2, 0});
}

void TqTouchSystem::Read(const Field& field)
{
    if (TqTouchConfig config; field.Read("config", config))
        m_Config = std::make_shared<TqTouchConfig>(config);
    field.Read("canClick", canClick);
}

void TqTouchSystem::Awake()
{
    m_Input = Owner().GetComponentInChildren<FingerInput>();
    Instance = this;
}

void TqTouchSystem::Start()
{
    FingerInput& input = Deref(m_Input, "finger input on the touch system's object or below it");
    input.Down.Add({this, &TqTouchSystem::Finger_OnFingerDown});
    input.Updated.Add({this, &TqTouchSystem::Finger_OnFingerUpdate});
    input.Up.Add({this, &TqTouchSystem::Finger_OnFingerUp});
    input.Swiped.Add({this, &TqTouchSystem::Finger_OnFingerSwipe});
    input.Gesture.Add({this, &TqTouchSystem::Finger_OnGesture});
    ScreenResolution = Screen::Size();
    if (m_Config)
        SetConfig(m_Config);
}

void TqTouchSystem::OnDestroy()
{
    // The slots that Release leaves would otherwise outlive what they are bound to.
    Release();
    Empty(OnFingerHold, OnFingerHold_WithUI, OnFingerHoldEnd, OnFingerLongClick, OnFingerLongClick_WithDragOrSwipe,
          OnFingerLongClick_WithUI, OnMultFingerSwipe);
    if (!m_Input)
        return;
    m_Input->Down.Remove({this, &TqTouchSystem::Finger_OnFingerDown});
    m_Input->Updated.Remove({this, &TqTouchSystem::Finger_OnFingerUpdate});
    m_Input->Up.Remove({this, &TqTouchSystem::Finger_OnFingerUp});
    m_Input->Swiped.Remove({this, &TqTouchSystem::Finger_OnFingerSwipe});
    m_Input->Gesture.Remove({this, &TqTouchSystem::Finger_OnGesture});
}

void TqTouchSystem::Finger_OnFingerDown(const FingerPtr& finger)
{
    if (!canClick)
        return;
    CountFingers();
    IsSwipeOnEnd = false;
    if (!m_TempFinger || !m_TempFinger->Set) // one that was lifted while clicks were off is still there
    {
        m_TempFinger = finger;
        TouchPoint = finger->Position;
    }
    if (TouchCount != 1)
        return SetInputResult(E_InputResult::None);

    SetInputResult(E_InputResult::Down);
    if (finger->TapCount >= 2)
        Raise(OnDoubleTap, TouchPoint);
}

void TqTouchSystem::Finger_OnFingerUpdate(const FingerPtr& finger)
{
    LastTouchTime = static_cast<float>(Time::Now());
    if (!canClick || finger != m_TempFinger)
        return;
    TouchPoint = finger->Position;
    if (TouchCount != 1 || finger->Swipe)
        return;
    const bool drags = finger->AlreadyDrag || m_InputResult == E_InputResult::Drag;
    SetInputResult(drags ? E_InputResult::Drag : E_InputResult::Down);
}

void TqTouchSystem::Finger_OnFingerUp(const FingerPtr& finger)
{
    if (!canClick)
        return;
    if (finger == m_TempFinger)
        RaiseClick(*finger);

    CountFingers();
    if (TouchCount == 0)
    {
        if (m_TempFinger)
            IsSwipeOnEnd = std::exchange(m_TempFinger, nullptr)->Swipe;
    }
    else if (TouchCount == 1)
    {
        m_TempFinger = GetSetFinger();
        TouchPoint = m_TempFinger->StartPosition = m_TempFinger->Position;
    }
    else
    {
        TouchPoint = Vector2(0);
    }
    SetInputResult(TouchCount == 1 ? E_InputResult::Drag : E_InputResult::None);
    ScaleValue = TwistValue = 0;
    m_TouchPoint_2 = Vector2(0);
}

void TqTouchSystem::Finger_OnFingerSwipe(const FingerPtr& finger)
{
    if (!canClick || TouchCount <= 0)
        return;
    if (TouchCount > 1)
        return Raise(OnMultFingerSwipe, TouchCount, finger->SwipeDelta());
    LastSwipeDelta = finger->SwipeDelta();
    Raise(OnFingerSwipe, LastSwipeDelta);
}

void TqTouchSystem::Finger_OnGesture(std::span<const FingerPtr>)
{
    if (!canClick)
        return;
    if (TouchCount > 1)
        SetInputResult(RecognizeTwoFingers());
    else
        m_TouchPoint_2 = Vector2(0);
}

E_InputResult TqTouchSystem::RecognizeTwoFingers()
{
    const std::array fingers{SetFingerAt(0), SetFingerAt(1)};
    if (TouchCount != 2 || !fingers[1])
        return E_InputResult::None;
    const Finger& a = *fingers[0];
    const Finger& b = *fingers[1];
    m_TempFinger = fingers[0];
    m_TouchPoint_2 = b.Position;

    if (DistanceSq(b.StartPosition - a.StartPosition, b.Position - a.Position) < MuiltDragMaxDistanceSq())
        return E_InputResult::MuiltDrag;

    const float offLine = GetDistancePointToLine(a.Position, a.StartPosition, b.StartPosition) +
                          GetDistancePointToLine(b.Position, a.StartPosition, b.StartPosition);
    if (offLine < ScaleMaxDistance())
    {
        ScaleValue = PinchScale(fingers);
        return E_InputResult::Scale;
    }
    TwistValue = TwistDegrees(fingers);
    return E_InputResult::Twist;
}

void TqTouchSystem::RaiseStart(E_InputResult state) const
{
    switch (state)
    {
    case E_InputResult::None:
        return Raise(OnFingerActionEnd, TouchPoint);
    case E_InputResult::Down:
        return Raise(OnFingerDown, TouchPoint);
    case E_InputResult::Drag:
        return Raise(OnDragStart, TouchPoint);
    case E_InputResult::Scale:
        return Raise(OnScaleStart);
    case E_InputResult::Twist:
        return Raise(OnTwistStart);
    case E_InputResult::MuiltDrag:
        return Raise(OnMuiltDragStart, TouchCount, TouchPoint);
    }
}

void TqTouchSystem::RaiseContinue(E_InputResult state) const
{
    switch (state)
    {
    case E_InputResult::None:
        return;
    case E_InputResult::Down:
        return Raise(IsFingerStartedOverGui() ? OnFingerHold_WithUI : OnFingerHold, TouchPoint);
    case E_InputResult::Drag:
        return Raise(IsFingerStartedOverGui() ? OnDragging_WithUI : OnDragging, TouchPoint);
    case E_InputResult::Scale:
        return Raise(OnScaling, ScaleValue);
    case E_InputResult::Twist:
        return Raise(OnTwisting, TwistValue);
    case E_InputResult::MuiltDrag:
        return Raise(OnMuiltDragging, TouchCount, TouchPoint);
    }
}

void TqTouchSystem::RaiseEnd(E_InputResult state) const
{
    switch (state)
    {
    case E_InputResult::None:
        return;
    case E_InputResult::Down:
        return Raise(OnFingerHoldEnd, TouchPoint);
    case E_InputResult::Drag:
        return Raise(OnDragEnd, TouchPoint);
    case E_InputResult::Scale:
        return Raise(OnScaleEnd);
    case E_InputResult::Twist:
        return Raise(OnTwistEnd);
    case E_InputResult::MuiltDrag:
        return Raise(OnMuiltDragEnd);
    }
}

void TqTouchSystem::RaiseClick(const Finger& finger) const
{
    const auto choose = [&](const auto& withUI, const auto& withDrag, const auto& plain) {
        return finger.StartedOverGui ? withUI : (finger.AlreadyDrag ? withDrag : plain);
    };
    if (finger.Age < TapThreshold())
        return Raise(choose(OnFingerClick_WithUI, OnFingerClick_WithDragOrSwipe, OnFingerClick), finger.Position);
    Raise(choose(OnFingerLongClick_WithUI, OnFingerLongClick_WithDragOrSwipe, OnFingerLongClick), finger.Position,
          finger.Age);
}

FingerPtr TqTouchSystem::SetFingerAt(std::int32_t index) const
{
    for (const FingerPtr& finger : m_Input ? m_Input->Fingers() : std::span<const FingerPtr>())
    {
        if (finger->Set && index-- == 0)
            return finger;
    }
    return nullptr;
}

void TqTouchSystem::CountFingers()
{
    TouchCount = GetFingerSetCount();
    IsTouch = TouchCount > 0;
}

} // namespace TqGame::TqTouch
