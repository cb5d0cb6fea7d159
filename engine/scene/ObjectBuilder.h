#pragma once

#include "engine/core/Text.h"
#include "engine/scene/Template.h"

namespace Engine
{

/// Makes one copy of stored objects, in three passes: objects and components, their fields, their waking. No
/// component wakes before all of them are complete, and none at all if the content turns out to be malformed.
class ObjectBuilder
{
public:
    ObjectBuilder(const StoredObjects& stored, Scene& scene);

    /// Checks everything about an object and its descendants but the components' own fields.
    static void Validate(const Field& object);

    /// The first two passes. Returns the top-level objects; on failure nothing of the copy is left.
    const std::vector<Handle<SceneObject>>& Build(SceneObject* parent);
    void Wake();

private:
    void CreateObject(const Field& field, SceneObject* parent, bool isTopLevel);
    [[nodiscard]] Object* FindObject(const std::string& id) const;

    FieldContext m_Context;
    Field m_Objects;
    Scene& m_Scene;
    std::vector<Handle<SceneObject>> m_TopLevel;
    StringMap<Handle<SceneObject>> m_ById;
    std::vector<std::pair<Handle<Component>, Field>> m_Components;
};

} // namespace Engine
