#pragma once

#include "app/managers/flow/IActionBase.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/SceneObject.h"

namespace Sample
{

/// The beacon in the corner of the screen, which burns while the game service answers. A state machine of the
/// time-based action runtime drives it: "dark" until a request goes out, "kindle" while it is on its way, and "burn"
/// once the answer is there.
class Beacon final : public TqGame::AOT::Flow::IActorBase, public std::enable_shared_from_this<Beacon>
{
public:
    enum class Signal
    {
        Dark,
        Asked,
        Lit
    };

    /// The flame is the object at "Card/Tower/Flame" below `panel`.
    explicit Beacon(Engine::Handle<Engine::SceneObject> panel);

    /// Runs the beacon's state machine with the flow manager, and ends it.
    void Start();
    void Stop();

    void Enable(std::int64_t /*proxyId*/) override {}
    void Disable(std::int64_t /*proxyId*/) override {}

    Signal Wanted = Signal::Dark;

    /// The height of the flame in pixels, and its colour.
    void Show(float height, Engine::Color color) const;

    /// The states entered, as "dark kindle burn".
    [[nodiscard]] const std::string& Trace() const { return m_Trace; }
    void Note(const std::string& state) { m_Trace += (m_Trace.empty() ? "" : " ") + state; }

private:
    Engine::Handle<Engine::RectTransform> m_Shape;
    Engine::Handle<Engine::Image> m_Paint;
    std::string m_Trace;
    std::optional<std::int64_t> m_Agent;
};

} // namespace Sample
