/*
 * Opens the battlefield with the page and closes it on exit, and in between turns touch gestures
 * into panning and army orders.
 */
#include "sample/ui/BattlePage.h"

#include "foundation/touch/TqTouchSystem.h"
#include "sample/battle/Battlefield.h"

namespace Sample
{

using namespace Engine;
using namespace TqGame::TqTouch;

namespace
{

constexpr float k_TapSeconds = 0.4f;
constexpr float k_DragThreshold = 6; ///< A tenth of an inch.

} // namespace

Task<> BattlePage::Enter()
{
    // The field is opened before the page is entered, as the gesture handlers use the current
    // battlefield without a check.
    co_await Battlefield::Open();
    co_await Page<BattlePanel>::Enter();
}

void BattlePage::OnEnter()
{
    const TqTouchConfig config{.TapThreshold = k_TapSeconds, .SwipeThreshold = k_DragThreshold};
    m_Gestures = TqTouchSystem::Create(std::make_shared<TqTouchConfig>(config))->Owner();
    m_Gestures->GetTransform().SetParent(transform(), false);

    TqTouchSystem::OnDragStart = {this, &BattlePage::Grab};
    TqTouchSystem::OnDragging = {this, &BattlePage::Pan};
    TqTouchSystem::OnFingerClick = [](Vector2 point) { Battlefield::Current()->OrderArmyTo(point); };
}

void BattlePage::OnExit()
{
    if (m_Gestures)
        m_Gestures->DestroyNow();
    if (const Handle<Battlefield> field = Battlefield::Current())
        field->Close();
}

void BattlePage::Pan(Vector2 point)
{
    // The exchange stores the new point and yields the old one: from (10, 10) to (13, 14) the view
    // pans by (3, 4).
    Battlefield::Current()->Pan(point - std::exchange(m_LastPoint, point));
}

} // namespace Sample
