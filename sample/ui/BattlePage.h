#pragma once

#include "sample/ui/Page.h"

namespace Sample
{

class BattlePanel final : public SubPanel
{
public:
    static constexpr UIComponentAttribute k_Attribute{5};
};

/// The battle behind a bare panel. A drag pans the view, and a tap on the ground orders the army there.
class BattlePage final : public Page<BattlePanel>
{
public:
    Engine::Task<> Enter() override;

private:
    void OnEnter() override;
    void OnExit() override;

    void Grab(Engine::Vector2 point) { m_LastPoint = point; }
    void Pan(Engine::Vector2 point);

    Engine::Handle<Engine::SceneObject> m_Gestures;
    Engine::Vector2 m_LastPoint{};
};

} // namespace Sample
