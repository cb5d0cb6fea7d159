#pragma once

#include "engine/canvas/Pointers.h"
#include "ui/UIBase.h"

#include <any>
#include <unordered_set>

namespace TqGame::UI
{

class UIBasePool;

/// What the handlers of a drag share: the image under the finger, and whatever is being carried.
class DragManager
{
public:
    [[nodiscard]] const std::shared_ptr<UIBase>& Target() const { return m_Target; }

    /// Pointers pass through it from now on, so that the drop finds what lies beneath.
    void SetTarget(std::shared_ptr<UIBase> target);

    [[nodiscard]] const std::any& UserData() const { return m_UserData; }
    void SetUserData(std::any data) { m_UserData = std::move(data); }
    void SetPointData(const Engine::PointerEvent& event) { m_EventData = event; }

    /// Moves the target, which is to be anchored to the root's pivot, to the pointer.
    void Update() const;

    /// Disposes the target too.
    void Clear();

private:
    std::shared_ptr<UIBase> m_Target;
    std::any m_UserData;
    Engine::PointerEvent m_EventData;
};

/// An element that a drag can start on, or on anything below it.
struct IDraggable
{
    virtual ~IDraggable() = default;
    [[nodiscard]] virtual bool GetActive() const = 0;
    virtual void OnBeginDrag(DragManager& drag, const Engine::PointerEvent& event) = 0;
    virtual void OnDrag(DragManager& drag, const Engine::PointerEvent& event) = 0;
    virtual void OnEndDrag(DragManager& drag, const Engine::PointerEvent& event) = 0;
};

/// An element that a drag can be released on.
struct IDroppable
{
    virtual ~IDroppable() = default;
    [[nodiscard]] virtual bool GetActive() const = 0;
    virtual void OnDrop(DragManager& drag, const Engine::PointerEvent& event) = 0;
};

/// The top of the element tree. It owns the canvas, hands the drags that nothing below took to the draggable and
/// droppable elements, shows the touch effect, and walks the tree when the language changes.
class UIRoot final : public UIBase
{
public:
    /// From the configuration's template; null without one.
    [[nodiscard]] static std::shared_ptr<UIRoot> Create();
    void Initialize();

    [[nodiscard]] bool active() const override;
    [[nodiscard]] Engine::Handle<Engine::Canvas> Canvas() const { return m_Canvas; }

    /// Calls OnLocalize on every element below it, level by level.
    void Localize() { OnLocalize(); }

    /// An element is registered as it is bound, and removed as it is disposed. Null is ignored.
    void AddDraggableItem(const IDraggable* item);
    void AddDroppableItem(const IDroppable* item);
    void RemoveItem(const UIBase& element);

    void ExecuteClickEvent(const Engine::PointerEvent& event) const { OnPointerClick.Raise(event); }
    void ExecuteBeginDragEvent(const Engine::PointerEvent& event);
    void ExecuteDragEvent(const Engine::PointerEvent& event);
    void ExecuteEndDragEvent(const Engine::PointerEvent& event);
    void ExecuteDropEvent(const Engine::PointerEvent& event) const;

    /// The nearest active element at or above the node that is a `T`.
    template <typename T>
    [[nodiscard]] static std::shared_ptr<T> GetEventHandler(Engine::Handle<Engine::SceneObject> node)
    {
        const auto isHandler = [](UIBase& element) { return dynamic_cast<T*>(&element) != nullptr; };
        return std::dynamic_pointer_cast<T>(FindActiveAbove(node, isHandler));
    }

    /// Shows one effect for each time that a first finger lands.
    void UpdateClickEffect();
    void UpdateInternal() { UpdateClickEffect(); }

    Engine::Signal<const Engine::PointerEvent&> OnPointerClick;
    Engine::Signal<const Engine::PointerEvent&> OnBeginDrag;
    Engine::Signal<const Engine::PointerEvent&> OnDrag;
    Engine::Signal<const Engine::PointerEvent&> OnEndDrag;

private:
    using DragStep = void (IDraggable::*)(DragManager&, const Engine::PointerEvent&);

    void OnCreate() override;
    void OnDispose() override;
    void OnLocalize() override;

    static std::shared_ptr<UIBase> FindActiveAbove(Engine::Handle<Engine::SceneObject> node, const Predicate& matches);
    void CallDragging(DragStep step, const Engine::PointerEvent& event) const;
    Engine::Task<> CreateEffect(Engine::Vector2 screen);

    std::unordered_set<const IDraggable*> m_DraggableSet; ///< These two are only looked up.
    std::unordered_set<const IDroppable*> m_DroppableSet;
    std::vector<std::shared_ptr<IDraggable>> m_DraggingSet;
    Engine::Handle<Engine::Canvas> m_Canvas;
    Engine::Handle<Engine::Camera> m_Camera;
    std::shared_ptr<UIBasePool> m_ClickedPool;
    bool m_Touched = false;
};

class UIRootDisplay final : public DisplayOf<UIRoot>,
                            public Engine::IClickHandler,
                            public Engine::IDragHandler,
                            public Engine::IDropHandler
{
public:
    [[nodiscard]] std::shared_ptr<UIRoot> Root() const { return ElementAs<UIRoot>(); }

    void OnPointerClick(const Engine::PointerEvent& event) override;
    void OnBeginDrag(const Engine::PointerEvent& event) override;
    void OnDrag(const Engine::PointerEvent& event) override;
    void OnEndDrag(const Engine::PointerEvent& event) override;
    void OnDrop(const Engine::PointerEvent& event) override;

private:
    void Awake() override { Owner().KeepAcrossScenes(); }
    void Update() override;

    /// Null for another button than the left.
    [[nodiscard]] std::shared_ptr<UIRoot> RootForDrag(const Engine::PointerEvent& event) const;
};

} // namespace TqGame::UI
