#include "app/managers/debugger/DebugManager.h"

#include "app/debug/Debugger.h"
#include "app/debug/LogViewer.h"
#include "engine/scene/SceneObject.h"

namespace TqGame::AOT::Debugger
{

using namespace Engine;

namespace
{

/// A new object with one `T`, kept across scene loads.
template <typename T>
Handle<T> CreateKept()
{
    const Handle<SceneObject> object = SceneObject::Create(TypeOf<T>().Name());
    object->KeepAcrossScenes();
    return object->AddComponent<T>();
}

} // namespace

void DebugManager::OnCreate()
{
    for (Object* object : Object::All())
    {
        if (auto* viewer = dynamic_cast<LogViewer*>(object))
        {
            m_LogViewer = viewer;
            return;
        }
    }
}

void DebugManager::SetEnable(bool enable)
{
    SwitchConsole(enable);
    if (!m_LogViewer)
    {
        if (!enable)
            return;
        m_LogViewer = CreateKept<LogViewer>();
    }
    m_LogViewer->Owner().SetActive(enable);
}

void DebugManager::SwitchConsole(bool enable)
{
    if (!m_Console)
    {
        // A console that a scene or a script placed is theirs to show; a second one would draw over it.
        if (!enable || Debugger::Instance())
            return;
        m_Console = CreateKept<Debugger>();
    }
    m_Console->Owner().SetActive(enable);
}

} // namespace TqGame::AOT::Debugger
