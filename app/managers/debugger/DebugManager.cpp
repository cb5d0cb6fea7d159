#include "app/managers/debugger/DebugManager.h"

#include "app/debug/LogViewer.h"
#include "engine/scene/SceneObject.h"

namespace TqGame::AOT::Debugger
{

using namespace Engine;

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
    if (!m_LogViewer)
    {
        if (!enable)
            return;
        const Handle<SceneObject> object = SceneObject::Create(TypeOf<LogViewer>().Name());
        m_LogViewer = object->AddComponent<LogViewer>();
    }
    m_LogViewer->Owner().SetActive(enable);
}

} // namespace TqGame::AOT::Debugger
