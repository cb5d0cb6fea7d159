/*
 * Routes pointer events from the root's display to draggable and droppable elements, and shows an
 * effect where a touch begins. A drag start picks the registered handler under the pointer and
 * remembers it; later drag events go to the remembered handlers until the end clears them, while a
 * drop looks up its target anew. Handlers receive the shared DragManager, which carries the latest
 * event and the element that follows the pointer.
 */
#include "ui/UIRoot.h"

#include "engine/canvas/Canvas.h"
#include "engine/core/ScopeExit.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Template.h"
#include "engine/tasks/Wait.h"
#include "ui/UIBasePool.h"
#include "ui/UIUtility.h"

namespace TqGame::UI
{

using namespace Engine;

namespace
{

const ComponentRegistration<UIRootDisplay> k_UIRootDisplay;

constexpr float k_EffectSeconds = 1;

/// The drag manager, told of the event.
std::shared_ptr<DragManager> DragFor(const PointerEvent& event)
{
    // The event is stored first, because Update places the target by its position.
    Deref(UIGlobal::DragManager(), "drag manager").SetPointData(event);
    return UIGlobal::DragManager();
}

} // namespace

void DragManager::SetTarget(std::shared_ptr<UIBase> target)
{
    m_Target = std::move(target);
    // Otherwise the dragged element would catch the raycasts meant for the drop target beneath it.
    if (IsLive(m_Target))
        AcquiredComponent<CanvasGroup>(*m_Target->sceneObject())->BlocksRaycasts = false;
}

void DragManager::Update() const
{
    if (!IsLive(m_Target))
        return;
    const RectTransform& root = *Deref(UIGlobal::UIRoot(), "UI root").rectTransform();
    m_Target->rectTransform()->SetAnchoredPosition(root.ScreenToLocal(m_EventData.Position, UIGlobal::GetCamera()));
}

void DragManager::Clear()
{
    // The manager disposes its target, so callers give up the element with SetTarget. The member
    // is emptied first, so a hook that runs during disposal finds no target.
    if (const auto target = std::exchange(m_Target, nullptr); IsLive(target))
        target->Dispose();
    m_UserData.reset();
}

std::shared_ptr<UIRoot> UIRoot::Create()
{
    return UIUtility::CreateUIBase<UIRoot>(nullptr, UIGlobal::GetUIRootAsset());
}

// Needs m_Canvas, which OnCreate sets.
void UIRoot::Initialize()
{
    m_ClickedPool = UIBasePool::Create(UIGlobal::GetUIClickEffectAsset());
    m_Camera = UIGlobal::GetCamera();
    Deref(m_Canvas, "UI root's canvas").SetWorldCamera(m_Camera);
}

bool UIRoot::active() const
{
    return *this && sceneObject()->ActiveInHierarchy();
}

void UIRoot::AddDraggableItem(const IDraggable* item)
{
    // The set holds bare pointers and keeps nothing alive, so RemoveItem has to run before the
    // element is gone.
    if (item)
        m_DraggableSet.insert(item);
}

void UIRoot::AddDroppableItem(const IDroppable* item)
{
    if (item)
        m_DroppableSet.insert(item);
}

void UIRoot::RemoveItem(const UIBase& element)
{
    // The cast gives null for an element without the interface. Erasing null changes nothing,
    // since the Add methods refuse it.
    m_DraggableSet.erase(dynamic_cast<const IDraggable*>(&element));
    m_DroppableSet.erase(dynamic_cast<const IDroppable*>(&element));
}

void UIRoot::ExecuteBeginDragEvent(const PointerEvent& event)
{
    OnBeginDrag.Raise(event);
    const auto handler = GetEventHandler<IDraggable>(event.Target);
    // Having the interface is not enough: the handler must also be active and registered.
    if (!handler || !handler->GetActive() || !m_DraggableSet.contains(handler.get()))
        return;
    handler->OnBeginDrag(*DragFor(event), event);
    // Added after its own begin call and at most once, so that each later drag event reaches it a
    // single time.
    if (std::ranges::find(m_DraggingSet, handler) == m_DraggingSet.end())
        m_DraggingSet.push_back(handler);
}

void UIRoot::ExecuteDragEvent(const PointerEvent& event)
{
    OnDrag.Raise(event);
    CallDragging(&IDraggable::OnDrag, event);
}

void UIRoot::ExecuteEndDragEvent(const PointerEvent& event)
{
    // Clears the list even if a listener or handler throws.
    const ScopeExit done([this] { m_DraggingSet.clear(); });
    OnEndDrag.Raise(event);
    CallDragging(&IDraggable::OnEndDrag, event);
}

void UIRoot::ExecuteDropEvent(const PointerEvent& event) const
{
    const auto handler = GetEventHandler<IDroppable>(event.Target);
    if (handler && handler->GetActive() && m_DroppableSet.contains(handler.get()))
        handler->OnDrop(*DragFor(event), event);
}

void UIRoot::UpdateClickEffect()
{
    if (!UIGlobal::GetClickEffectConfig() || !Input::TouchSupported())
        return;
    const std::span<const Touch> touches = Input::Touches();
    // True just when touching begins: touch counts of 0, 1, 2, 0, 1 over five frames give an
    // effect in the second and the fifth. A second finger adds none.
    if (!std::exchange(m_Touched, !touches.empty()) && m_Touched)
        std::ignore = StartRoutine(CreateEffect(touches.front().Position));
}

void UIRoot::OnCreate()
{
    m_Canvas = GetComponent<Engine::Canvas>();
    transform()->SetPosition(Vector3(0));
    sceneObject()->KeepAcrossScenes();
}

void UIRoot::OnDispose()
{
    m_DraggingSet.clear();
    m_ClickedPool.reset();
    UIBasePool::Clear();
}

void UIRoot::OnLocalize()
{
    std::vector<std::shared_ptr<UIBase>> queue{shared_from_this()};
    // Goes through the tree level by level, parents before children. An index is used because the
    // queue grows during the loop.
    for (std::size_t next = 0; next < queue.size(); ++next)
    {
        for (const auto& child : queue[next]->FindAll([](UIBase&) { return true; }))
        {
            // A disposed child is skipped together with everything below it.
            if (*child)
                queue.emplace_back(child)->LocalizeInternal();
        }
    }
}

std::shared_ptr<UIBase> UIRoot::FindActiveAbove(Handle<SceneObject> node, const Predicate& matches)
{
    // The climb starts at the node itself, so its own element can be the answer. A null node gives
    // null.
    for (const Transform* at = node ? &node->GetTransform() : nullptr; at; at = at->Parent().Get())
    {
        if (auto element = GetUI(at->Owner()); IsLive(element) && element->active() && matches(*element))
            return element;
    }
    return nullptr;
}

void UIRoot::CallDragging(DragStep step, const PointerEvent& event) const
{
    for (std::size_t i = 0; i < m_DraggingSet.size(); ++i)
    {
        // The copy keeps the handler alive during its call, and the index stays usable if that
        // call changes the list. Handlers that died or became inactive since the drag began are
        // passed over.
        const std::shared_ptr<IDraggable> handler = m_DraggingSet[i];
        if (IsLive(std::dynamic_pointer_cast<UIBase>(handler)) && handler->GetActive())
            (*handler.*step)(*DragFor(event), event);
    }
}

Task<> UIRoot::CreateEffect(Vector2 screen)
{
    // The local copy keeps the pool for the Recycle after the wait, even if OnDispose has reset
    // the member meanwhile.
    const std::shared_ptr<UIBasePool> pool = m_ClickedPool;
    if (!m_Camera || !pool)
        co_return;
    const std::shared_ptr<UIBase> effect = pool->Spawn(*rectTransform());
    effect->rectTransform()->SetAnchoredPosition(rectTransform()->ScreenToLocal(screen, m_Camera));
    co_await WaitRealSeconds(k_EffectSeconds);
    pool->Recycle(effect);
}

void UIRootDisplay::OnPointerClick(const PointerEvent& event)
{
    if (const auto root = Root())
        root->ExecuteClickEvent(event);
}

void UIRootDisplay::OnBeginDrag(const PointerEvent& event)
{
    if (const auto root = RootForDrag(event))
        root->ExecuteBeginDragEvent(event);
}

void UIRootDisplay::OnDrag(const PointerEvent& event)
{
    if (const auto root = RootForDrag(event))
        root->ExecuteDragEvent(event);
}

void UIRootDisplay::OnEndDrag(const PointerEvent& event)
{
    if (const auto root = RootForDrag(event))
        root->ExecuteEndDragEvent(event);
}

void UIRootDisplay::OnDrop(const PointerEvent& event)
{
    if (const auto root = Root())
        root->ExecuteDropEvent(event);
}

void UIRootDisplay::Update()
{
    if (const auto root = Root())
        root->UpdateClickEffect();
}

std::shared_ptr<UIRoot> UIRootDisplay::RootForDrag(const PointerEvent& event) const
{
    // Filters drags alone; drops take Root() directly, whatever the button.
    return event.Which == MouseButton::Left ? Root() : nullptr;
}

} // namespace TqGame::UI
