/*
 * Implements the base of the UI elements as a wrapper around a display component and its scene
 * node. Construct binds the two and Init sets up the components; later the Invoke methods turn
 * changes into the hooks OnCreate, OnEnable, OnDisable and OnDispose. Flags for created, enabled
 * and disposed are set before a hook runs, so a hook that calls back in doesn't start it twice.
 * Parents and children are not stored here but looked up through the display, so many methods have
 * to cope with a missing display or a dead child.
 */
#include "ui/UIBase.h"

#include "ui/UIGlobal.h"
#include "ui/UIRoot.h"
#include "ui/Widgets.h"

namespace TqGame::UI
{

using namespace Engine;

namespace
{

void Require(bool given, const char* name)
{
    if (!given)
        throw ArgumentNullException(name);
}

} // namespace

// Compares nodes, not wrappers. Null and an element whose node is gone both count as no node, so
// they equal each other.
bool UIBase::CompareBaseObjects(const UIBase* lhs, const UIBase* rhs)
{
    const auto nodeOf = [](const UIBase* element) {
        return element && *element ? element->m_SceneObject.Get() : nullptr;
    };
    return nodeOf(lhs) == nodeOf(rhs);
}

std::string UIBase::ToString() const
{
    const Type type = Type::OfObject(*this);
    return type ? type.FullName() : TypeName<UIBase>();
}

std::optional<std::string> UIBase::GetUserData() const
{
    return m_Display ? std::optional(m_Display->UserData()) : std::nullopt;
}

bool UIBase::active() const
{
    // Asks all the way up, so one inactive ancestor is enough for false, and so is the lack of a
    // live parent.
    const auto above = parent();
    return *this && m_Active && IsLive(above) && above->active();
}

void UIBase::SetActive(bool active)
{
    if (!*this || active == m_Active)
        return;
    // m_Active isn't set here: InvokeSetActiveMethod does that, and it would skip the enable and
    // disable hooks if it found the new value already there.
    m_SceneObject->SetActive(active);
    if (m_Display)
        m_Display->SetActiveInternal(active);
}

void UIBase::SetEnable(bool enable)
{
    // Hooks run only on a real change, and no longer once the element is disposed.
    if (!m_Disposed && std::exchange(m_Enable, enable) != enable)
        enable ? OnEnable() : OnDisable();
}

std::shared_ptr<UIBase> UIBase::parent() const
{
    return m_Display && m_Display->Parent() ? m_Display->Parent()->UI() : nullptr;
}

void UIBase::SetParent(Handle<Transform> parent, bool worldPositionStays)
{
    Require(static_cast<bool>(parent), "parent");
    m_RectTransform->SetParent(parent, worldPositionStays);
    m_Display->ChangeParentInternal();
}

std::int32_t UIBase::childCount() const
{
    return m_Display ? static_cast<std::int32_t>(m_Display->Children().size()) : 0;
}

std::shared_ptr<UIBase> UIBase::GetChild(std::int32_t index) const
{
    const UIDisplay* child = index >= 0 && index < childCount() ? m_Display->Children()[index].Get() : nullptr;
    return child ? child->UI() : nullptr;
}

std::shared_ptr<UIBase> UIBase::GetChild(std::string_view name) const
{
    return m_Display ? FindChildRecursive(*m_Display, name) : nullptr;
}

std::shared_ptr<UIBase> UIBase::FindChildRecursive(const UIDisplay& display, std::string_view name)
{
    // All direct children are compared before any is searched deeper, so a near match wins over
    // one further down in an earlier branch.
    for (const Handle<UIDisplay> child : display.Children())
    {
        if (child && child->Name() == name)
            return child->UI();
    }
    for (const Handle<UIDisplay> child : display.Children())
    {
        if (auto found = child ? FindChildRecursive(*child, name) : nullptr; IsLive(found))
            return found;
    }
    return nullptr;
}

std::shared_ptr<UIBase> UIBase::Find(const Predicate& predicate) const
{
    Require(static_cast<bool>(predicate), "predicate");
    for (std::int32_t i = 0; i < childCount(); ++i)
    {
        if (auto child = GetChild(i); child && predicate(*child))
            return child;
    }
    return nullptr;
}

std::vector<std::shared_ptr<UIBase>> UIBase::FindAll(const Predicate& predicate) const
{
    Require(static_cast<bool>(predicate), "predicate");
    std::vector<std::shared_ptr<UIBase>> found;
    for (std::int32_t i = 0; i < childCount(); ++i)
    {
        if (auto child = GetChild(i); child && predicate(*child))
            found.push_back(std::move(child));
    }
    return found;
}

void UIBase::ClearChildren()
{
    // Backwards, so that a child leaving the list while it is disposed doesn't shift those still
    // to come.
    for (std::int32_t i = childCount() - 1; i >= 0; --i)
    {
        if (const auto child = GetChild(i))
            child->Dispose();
    }
}

template <typename T>
bool UIBase::CacheChild(std::shared_ptr<T>& cached, std::string_view name) const
{
    // A live cached child ends the loop at once. Once it has died, the direct children are
    // searched again for one with the right type and name.
    for (std::int32_t i = 0; !IsLive(cached) && i < childCount(); ++i)
    {
        if (auto child = std::dynamic_pointer_cast<T>(GetChild(i)); child && child->name() == name)
            cached = std::move(child);
    }
    return IsLive(cached);
}

void UIBase::SetIcon(const std::string& spriteName)
{
    if (!spriteName.empty() && CacheChild(m_Icon, "icon"))
        m_Icon->SetPath(spriteName);
}

void UIBase::SetTitle(std::string_view text)
{
    if (!text.empty() && CacheChild(m_Title, "title"))
        m_Title->SetText(text);
}

Task<> UIBase::StartRoutine(Task<> routine) const
{
    routine.Forget();
    // A display that isn't running would leave the routine without an owner to stop it, so the
    // caller gets it back cancelled.
    if (!m_Display || !m_Display->IsRunning())
        routine.Cancel();
    else
        std::ignore = m_Display->Routines().Own(routine);
    return routine;
}

void UIBase::Dispose()
{
    if (m_SceneObject)
        m_SceneObject->Destroy(); // first, so that a hook that throws leaves no node behind
    if (m_Display)
        m_Display->DisposeInternal(true);
}

void UIBase::Construct(UIDisplay& display)
{
    m_Display = display;
    m_SceneObject = display.Owner();
    m_Transform = display.GetTransform();
    m_RectTransform = display.GetRect();
    m_Active = display.Owner().ActiveSelf();

    // There may be no root yet. What is registered here is taken out again in InvokeDisposeMethod.
    if (const auto& root = UIGlobal::UIRoot())
    {
        root->AddDraggableItem(dynamic_cast<IDraggable*>(this));
        root->AddDroppableItem(dynamic_cast<IDroppable*>(this));
    }
}

void UIBase::Init(const UIComponents& components)
{
    if (!m_Disposed)
        InitializeComponents(components);
    // Asked a second time because setting up the components may itself dispose the element.
    if (!m_Disposed)
        OnInitInternal();
}

void UIBase::InvokeCreateMethod()
{
    if (!std::exchange(m_Created, true))
        OnCreate();
}

void UIBase::InvokeDisposeMethod()
{
    // The flag is set first, so a Dispose from within OnDispose ends here.
    if (std::exchange(m_Disposed, true))
        return;
    if (const auto& root = UIGlobal::UIRoot())
        root->RemoveItem(*this);
    OnDispose();
}

void UIBase::InvokeSetActiveMethod(bool active)
{
    if (std::exchange(m_Active, active) == active)
        return;
    // Under an inactive ancestor only m_Active changes, and the hook waits for
    // InvokeSetActiveInHierarchyMethod. Unlike in active(), a missing parent doesn't hold the
    // element back.
    if (const auto above = parent(); !IsLive(above) || above->active())
        SetEnable(active);
}

void UIBase::InvokeSetActiveInHierarchyMethod(bool active)
{
    // An ancestor was switched. An element that is itself inactive stays disabled, even when
    // everything above it becomes active.
    if (m_Active)
        SetEnable(active);
}

} // namespace TqGame::UI
