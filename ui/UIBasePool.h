#pragma once

#include "ui/UIGlobal.h"

namespace TqGame::UI
{

/// The idle copies of one template, shared by all who use a template of that name. It is an element itself, under the
/// root, and the idle ones are its children.
class UIBasePool final : public UIBase
{
public:
    /// The pool for that template, with one more user. Null without a template.
    [[nodiscard]] static std::shared_ptr<UIBasePool> Create(const std::shared_ptr<Engine::Template>& origin);

    /// One user fewer. With the last, the pool and its idle elements are disposed.
    static void Release(const std::shared_ptr<UIBasePool>& pool);
    static void Clear();

    /// The element that has been idle longest, or a new one. It keeps its world position.
    [[nodiscard]] std::shared_ptr<UIBase> Spawn(Engine::RectTransform& parent);

    /// At most once for each Spawn.
    void Recycle(const std::shared_ptr<UIBase>& ui);

private:
    void OnDispose() override;

    std::int32_t m_Depth = 0; ///< Users.
    std::string m_Key;
    std::shared_ptr<Engine::Template> m_Origin;
    std::vector<std::shared_ptr<UIBase>> m_Queue; ///< Oldest first.
};

} // namespace TqGame::UI
