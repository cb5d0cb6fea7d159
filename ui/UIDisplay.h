#pragma once

#include "engine/canvas/RectTransform.h"
#include "engine/core/Text.h"

namespace TqGame::UI
{

class UIBase;
class UIDisplay;

/// An element's parts by node name: its direct children, and what those pass through.
struct UIComponents : Engine::StringMap<Engine::Handle<UIDisplay>>
{
    /// The element of that part. A KeyNotFoundException when there is no such part; null when it is no `T`.
    template <typename T = UIBase>
    [[nodiscard]] std::shared_ptr<T> Get(std::string_view name) const
    {
        return std::dynamic_pointer_cast<T>(GetElement(name));
    }

private:
    [[nodiscard]] std::shared_ptr<UIBase> GetElement(std::string_view name) const;
};

/// Marks a node of a template as an element, makes and keeps that element, and passes its hooks down the tree of
/// displays. Nodes without a display may lie between two displays.
class UIDisplay : public Engine::RectComponent
{
public:
    /// Leaves the node out of its parent's parts.
    [[nodiscard]] bool Ignore() const { return m_Ignore; }
    void SetIgnore(bool ignore) { m_Ignore = ignore; }

    /// Takes the element's class from the registry, by Code.
    [[nodiscard]] bool Override() const { return m_Override; }
    void SetOverride(bool overrides) { m_Override = overrides; }
    [[nodiscard]] std::int32_t Code() const { return m_Code; }
    void SetCode(std::int32_t code) { m_Code = code; }

    /// Adds the node's parts to its parent's.
    [[nodiscard]] bool Continue() const { return m_Continue; }
    void SetContinue(bool continues) { m_Continue = continues; }

    [[nodiscard]] const std::string& UserData() const { return m_UserData; }
    void SetUserData(std::string data) { m_UserData = std::move(data); }
    [[nodiscard]] std::int32_t Identification() const { return m_Identification; }

    [[nodiscard]] Engine::Handle<UIDisplay> Parent() const { return m_Parent; }
    void SetParent(Engine::Handle<UIDisplay> parent) { m_Parent = parent; }
    [[nodiscard]] const std::vector<Engine::Handle<UIDisplay>>& Children() const { return m_Children; }

    /// Null before binding and after disposal.
    [[nodiscard]] std::shared_ptr<UIBase> UI() const { return m_Released ? nullptr : m_UI; }
    void SetUI(std::shared_ptr<UIBase> ui);

    /// The class of element that this kind of display makes.
    [[nodiscard]] virtual Engine::Type Type() const;
    [[nodiscard]] virtual std::shared_ptr<UIBase> CreateUIBase() const;

    /// Binds the whole tree, to an element of its own or the given one, and has it created and enabled.
    void Initialize();
    void Initialize(std::shared_ptr<UIBase> ui);

    /// The steps of Initialize. The first two log a failure and go on.
    void CreateUIFromUIDisplay();
    void Bind(std::shared_ptr<UIBase> ui);
    void Instantiate();
    void CreateInternal();

    void SetActiveInternal(bool active);
    void SetActiveInHierarchy(bool active);
    void DisposeInternal(bool root);

    /// Follows the node to where it now lies in the scene. No hook is called.
    void ChangeParentInternal();
    [[nodiscard]] Engine::Handle<UIDisplay> GetParent() const;

    /// Cancelled whenever the display stops running.
    [[nodiscard]] Engine::TaskOwner& Routines() { return m_Routines; }

    void Read(const Engine::Field& field) override;

protected:
    template <typename T>
    [[nodiscard]] std::shared_ptr<T> ElementAs() const
    {
        return std::dynamic_pointer_cast<T>(UI());
    }

    void OnDisable() override { m_Routines.CancelTasks(); }
    void OnApplicationQuit() override;

private:
    void AdoptDisplaysBelow(const Engine::SceneObject& node);
    void AddPart(const std::string& name, Engine::Handle<UIDisplay> part);

    template <typename Visit>
    void ForEachChild(Visit visit);

    bool m_Ignore = false;
    bool m_Override = false;
    bool m_Continue = false;
    std::int32_t m_Code = 0;
    std::int32_t m_Identification = 0;
    std::string m_UserData;
    Engine::Handle<UIDisplay> m_Parent;
    std::vector<Engine::Handle<UIDisplay>> m_Children;
    UIComponents m_InitialComponents;

    /// Kept past its disposal, for as long as the node's memory, since a hook may dispose the element it runs on.
    std::shared_ptr<UIBase> m_UI;
    bool m_Released = false;
    Engine::TaskOwner m_Routines;
};

/// A kind of display that makes an `Element`.
template <typename Element>
class DisplayOf : public UIDisplay
{
public:
    [[nodiscard]] Engine::Type Type() const override { return Engine::TypeOf<Element>(); }
    [[nodiscard]] std::shared_ptr<UIBase> CreateUIBase() const override { return std::make_shared<Element>(); }
};

} // namespace TqGame::UI
