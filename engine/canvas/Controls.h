#pragma once

#include "engine/canvas/Graphic.h"
#include "engine/canvas/Pointers.h"

namespace Engine
{

/// An event that its owner lets others replace. It may be null.
template <typename... Args>
struct SharedSignal : std::shared_ptr<Signal<Args...>>
{
    SharedSignal() : std::shared_ptr<Signal<Args...>>(std::make_shared<Signal<Args...>>()) {}

    void Raise(Args... args) const
    {
        if (const std::shared_ptr<Signal<Args...>> signal = *this)
            signal->Raise(args...);
    }
};

/// Base of what the player operates. It dims the graphic of its object while it is held or cannot be used.
class Control : public RectComponent, public IPressHandler
{
public:
    /// Its own flag, and those of the groups above it.
    [[nodiscard]] bool IsInteractable() const;
    [[nodiscard]] bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable);

    /// Being hidden or made unusable ends a press for good.
    [[nodiscard]] bool IsHeld() const { return m_Held; }
    void CancelPress();

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void Read(const Field& field) override;

protected:
    [[nodiscard]] bool Accepts(const PointerEvent& event) const;
    void OnEnable() override { ShowState(); }
    void OnDisable() override { CancelPress(); }

    /// Whether the latest press lasted until its release. True once.
    [[nodiscard]] bool TakeCompletedPress() { return std::exchange(m_Completed, false); }

private:
    void ShowState() const;

    bool m_Interactable = true;
    bool m_Held = false;
    bool m_Completed = false;
};

class Button final : public Control, public IClickHandler
{
public:
    [[nodiscard]] Signal<>& Clicked() { return m_Clicked; }

    void OnPointerClick(const PointerEvent& event) override;

private:
    Signal<> m_Clicked;
};

enum class SliderDirection
{
    LeftToRight,
    RightToLeft,
    BottomToTop,
    TopToBottom
};

/// A value between two bounds. It stretches its fill and moves its handle across their parents.
class Slider final : public Control, public IDragHandler
{
public:
    [[nodiscard]] float Value() const { return m_Value; }
    void SetValue(float value);
    [[nodiscard]] float NormalizedValue() const { return m_Min == m_Max ? 0 : (m_Value - m_Min) / (m_Max - m_Min); }
    void SetNormalizedValue(float share) { SetValue(Lerp(m_Min, m_Max, share)); }

    [[nodiscard]] float MinValue() const { return m_Min; }
    [[nodiscard]] float MaxValue() const { return m_Max; }
    [[nodiscard]] bool WholeNumbers() const { return m_WholeNumbers; }
    [[nodiscard]] SliderDirection Direction() const { return m_Direction; }
    [[nodiscard]] Handle<RectTransform> FillRect() const { return m_Fill; }
    [[nodiscard]] Handle<RectTransform> HandleRect() const { return m_Handle; }
    void SetMinValue(float min) { Change(m_Min, min); }
    void SetMaxValue(float max) { Change(m_Max, max); }
    void SetWholeNumbers(bool whole) { Change(m_WholeNumbers, whole); }
    void SetDirection(SliderDirection direction) { Change(m_Direction, direction); }
    void SetFillRect(Handle<RectTransform> fill) { Change(m_Fill, fill); }
    void SetHandleRect(Handle<RectTransform> handle) { Change(m_Handle, handle); }

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void Read(const Field& field) override;

    SharedSignal<float> ValueChanged;

private:
    void OnEnable() override;

    template <typename T>
    void Change(T& member, T value)
    {
        member = value;
        SetValue(m_Value);
    }

    [[nodiscard]] glm::length_t AxisIndex() const { return m_Direction >= SliderDirection::BottomToTop ? 1 : 0; }
    [[nodiscard]] bool IsReversed() const;
    void PlaceParts() const;

    Handle<RectTransform> m_Fill;
    Handle<RectTransform> m_Handle;
    SliderDirection m_Direction = SliderDirection::LeftToRight;
    float m_Min = 0;
    float m_Max = 1;
    float m_Value = 0;
    bool m_WholeNumbers = false;
};

} // namespace Engine
