#pragma once

#include "engine/scene/SceneObject.h"

namespace Engine
{

class SceneAsset;

enum class LoadSceneMode
{
    Single,  ///< Replaces every loaded scene, and becomes the active one.
    Additive ///< Joins them.
};

/// A set of root objects that are loaded and unloaded together. Destroying a scene unloads it.
class Scene final : public Object
{
public:
    /// Builds the new objects, then unloads what they replace, then wakes them. So a malformed scene fails with the
    /// old ones untouched.
    static Handle<Scene> Load(const SceneAsset& asset, LoadSceneMode mode = LoadSceneMode::Single);

    /// Where new root objects go. There always is one: an empty scene is made when the last has been unloaded.
    [[nodiscard]] static Handle<Scene> Active();
    static void SetActive(Handle<Scene> scene);

    /// Holds the objects that are kept across scenes.
    [[nodiscard]] static Handle<Scene> Persistent();

    /// In the order they were loaded.
    [[nodiscard]] static std::vector<Handle<Scene>> All();

    [[nodiscard]] const std::string& Name() const override { return m_Name; }
    [[nodiscard]] const SceneObject::List& Roots() const { return m_Roots; }
    [[nodiscard]] std::size_t ByteSize() const override { return sizeof *this; }
    void DestroyNow() override;

    /// For the runtime: frees the memory of what was destroyed, at a point where no callback is running on it.
    static void FreeDestroyed();

    /// For the runtime: unloads everything, the objects kept across scenes last.
    static void UnloadAll();

private:
    friend class SceneObject;

    explicit Scene(std::string name) : Object(TypeOf<Scene>()), m_Name(std::move(name)) {}

    static Scene& Create(std::string name);
    static void UnloadOthers(Handle<Scene> kept);
    static void Bury(std::unique_ptr<Object> destroyed);

    std::string m_Name;
    SceneObject::List m_Roots;
};

} // namespace Engine
