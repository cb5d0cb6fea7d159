/*
 * Binds a tree of displays to their elements and passes creation, activation and disposal down
 * that tree. Initialize works in three steps: Bind makes the elements and inits them children
 * first, ChangeParentInternal links the tree to the display above, and Instantiate runs the create
 * and enable hooks parents first. Hooks may dispose or move elements at any point, so the walks go
 * through ForEachChild, and UI() is asked again at each node.
 */
#include "ui/UIDisplay.h"

#include "engine/core/Log.h"
#include "engine/core/ScopeExit.h"
#include "engine/scene/Template.h"
#include "ui/UIUtility.h"

namespace TqGame::UI
{

using namespace Engine;

namespace
{

const ComponentRegistration<UIDisplay> k_UIDisplay;

/// Children that are about to be visited. A nested walk stacks its own above those of the outer one.
std::vector<Handle<UIDisplay>> s_Pending;

} // namespace

std::shared_ptr<UIBase> UIComponents::GetElement(std::string_view name) const
{
    const auto found = find(name);
    if (found == end())
        throw KeyNotFoundException(Format("The element has no part named '{0}'.", name));
    return found->second->UI();
}

/// Visits the children that it has now and still has when their turn comes.
template <typename Visit>
void UIDisplay::ForEachChild(Visit visit)
{
    // All walks share one stack. An outer walk over three children uses entries 0 to 2; a nested
    // one over two children starts at 3 and cuts the stack back to three entries when it ends,
    // even by an exception. The loop uses an index because a nested insert may reallocate the
    // vector.
    const std::size_t first = s_Pending.size();
    const ScopeExit done([first] { s_Pending.resize(first); });
    s_Pending.insert(s_Pending.end(), m_Children.begin(), m_Children.end());
    for (std::size_t i = first; i < s_Pending.size(); ++i)
    {
        if (UIDisplay* child = s_Pending[i].Get(); child && child->m_Parent.Id() == Id())
            visit(*child);
    }
}

void UIDisplay::SetUI(std::shared_ptr<UIBase> ui)
{
    // Null only marks the element as released, and the pointer stays until another element
    // replaces it.
    m_Released = !ui;
    if (ui)
        m_UI = std::move(ui);
}

Type UIDisplay::Type() const
{
    return TypeOf<UIBase>();
}

std::shared_ptr<UIBase> UIDisplay::CreateUIBase() const
{
    return std::make_shared<UIBase>();
}

void UIDisplay::Initialize()
{
    CreateUIFromUIDisplay();
    ChangeParentInternal();
    Instantiate();
}

void UIDisplay::Initialize(std::shared_ptr<UIBase> ui)
{
    Bind(std::move(ui));
    ChangeParentInternal();
    Instantiate();
}

void UIDisplay::CreateUIFromUIDisplay()
{
    // The guard keeps a failure in one child from ending its parent's loop in Bind. The child is
    // still listed as a part, but without an element.
    Log::Guard([this] { Bind(m_Override ? UIUtility::CreateUIComponentByHashCode(m_Code) : CreateUIBase()); });
}

void UIDisplay::Bind(std::shared_ptr<UIBase> ui)
{
    m_InitialComponents.clear();
    Deref(ui, "element").Construct(*this);
    SetUI(ui);
    try
    {
        ForEachChild([this](UIDisplay& child) {
            if (m_Released) // by the hook of an earlier child
                return;
            child.CreateUIFromUIDisplay();
            if (!child.m_Ignore)
                AddPart(child.Name(), child);
            if (!child.m_Continue)
                return;
            // Parts climb one level per binding, so a chain of such nodes passes them further up.
            // With a part "icon" below it, a child "row" that continues gives its parent both
            // "row" and "icon"; if it is also ignored, only "icon".
            for (const auto& [name, part] : child.m_InitialComponents)
                AddPart(name, part);
        });
        ui->Init(m_InitialComponents);
    }
    catch (...)
    {
        // An exception, such as that for two parts of one name, ends the loop: later children stay
        // unbound and Init is skipped, but this element stays bound.
        Log::Error(Name());
        Log::Exception();
    }
}

void UIDisplay::Instantiate()
{
    CreateInternal();
    SetActiveInHierarchy(true);
    m_InitialComponents.clear();
}

void UIDisplay::CreateInternal()
{
    if (const auto ui = UI())
        ui->InvokeCreateMethod();
    ForEachChild([](UIDisplay& child) { child.CreateInternal(); });
}

void UIDisplay::SetActiveInternal(bool active)
{
    const auto ui = UI();
    // The node's own flag must already have the new value; a call that no longer matches it is
    // dropped.
    if (!ui || Owner().ActiveSelf() != active)
        return;
    ui->InvokeSetActiveMethod(active);
    ForEachChild([&](UIDisplay& child) {
        if (Owner().ActiveSelf() == active) // or a hook has switched it back
            child.SetActiveInHierarchy(active);
    });
}

void UIDisplay::SetActiveInHierarchy(bool active)
{
    const auto ui = UI();
    if (!ui)
        return;
    ui->InvokeSetActiveInHierarchyMethod(active);
    // Disabling also goes down from a node that is already off. Enabling needs both flags on, and
    // this node's is read again for each child because a hook may have cleared it.
    ForEachChild([&](UIDisplay& child) {
        // Nothing is enabled below a node that is switched off.
        if (child.Owner().ActiveSelf() && (!active || Owner().ActiveSelf()))
            child.SetActiveInHierarchy(active);
    });
}

void UIDisplay::DisposeInternal(bool root)
{
    // The whole tree is disabled before the first OnDispose runs.
    if (root)
        SetActiveInHierarchy(false);
    if (const auto ui = UI())
        ui->InvokeDisposeMethod();
    ForEachChild([](UIDisplay& child) { child.DisposeInternal(false); });

    m_Children.clear();
    // Only the root leaves its parent's list, since the displays below are dropped when their own
    // parent clears its list.
    if (root && m_Parent)
        std::erase(m_Parent->m_Children, Handle<UIDisplay>(this));
    // Comes last, so UI() still finds this element while the dispose hooks below it run.
    SetUI(nullptr);
}

void UIDisplay::ChangeParentInternal()
{
    const Handle<UIDisplay> parent = GetParent();
    if (parent == m_Parent)
        return;
    if (m_Parent)
        std::erase(m_Parent->m_Children, Handle<UIDisplay>(this));
    // A display that gets a new parent goes to the end of the list, whatever its place among the
    // sibling nodes.
    if (parent)
        parent->m_Children.emplace_back(this);
    m_Parent = parent;
}

Handle<UIDisplay> UIDisplay::GetParent() const
{
    // The search starts one node up, so that it cannot find this display itself.
    const Handle<Transform> above = GetTransform().Parent();
    return above ? above->Owner().GetComponentInParent<UIDisplay>() : nullptr;
}

void UIDisplay::Read(const Field& field)
{
    RectComponent::Read(field);
    field.Read("ignore", m_Ignore);
    field.Read("continue", m_Continue);
    // Reading a code sets the default for the override flag, which the "override" field can then
    // replace.
    m_Override = field.Read("code", m_Code);
    field.Read("override", m_Override);
    field.Read("userData", m_UserData);
    field.Read("identification", m_Identification);
    AdoptDisplaysBelow(Owner());
}

void UIDisplay::OnApplicationQuit()
{
    if (const auto ui = UI(); IsLive(ui))
    {
        if (ui->ActiveSelf())
            ui->SetEnable(false);
        ui->InvokeDisposeMethod();
    }
    SetUI(nullptr);
}

void UIDisplay::AdoptDisplaysBelow(const SceneObject& node)
{
    for (const auto& child : node.Children())
    {
        // The search stops at the nearest display on each branch. With A above a plain node, B
        // below that and C below B, A adopts B, and C is left to B's own Read.
        if (const Handle<UIDisplay> display = child->GetComponent<UIDisplay>())
            m_Children.emplace_back(display)->m_Parent = this;
        else
            AdoptDisplaysBelow(*child);
    }
}

void UIDisplay::AddPart(const std::string& name, Handle<UIDisplay> part)
{
    if (!m_InitialComponents.emplace(name, part).second)
        throw ArgumentException(Format("Two parts are named '{0}'.", name));
}

} // namespace TqGame::UI
