#pragma once

#include "graph/core/ActionBase.h"
#include "graph/shared/Children.h"

namespace TqGame::Graph
{

class TimelineBase;

/// An action that is updated from a given frame of its timeline on.
class Track
{
public:
    Track(std::int32_t frame, std::shared_ptr<IActionBase> action) : m_Frame(frame), m_Action(std::move(action)) {}

    [[nodiscard]] std::string ToString() const { return "[轨道]" + Action().ToString(); }

    void Construct(Graphs& graph, const TimelineBase& group);
    void Run() { Action().Run(); }

    /// True when the action has ended, in whichever way.
    bool Update(std::int64_t frame) { return frame >= m_Frame && Action().Update() != Status::Running; }
    void ProcessEvent(const IActionBase::Visitor& visitor) { Action().Accept(visitor); }
    void Dispose() { Action().Dispose(); }

private:
    [[nodiscard]] IActionBase& Action() const { return Engine::Deref(m_Action, "track's action"); }

    std::int32_t m_Frame;
    std::shared_ptr<IActionBase> m_Action;
};

/// Runs its tracks side by side, and succeeds when all have ended, even by failing. Run starts it from frame 0 with
/// all its tracks, every time.
class TimelineBase : public ConstructedAction
{
public:
    void Run() final;
    Status Update() final;

    /// Reaches the tracks that have not ended.
    void Accept(const Visitor& visitor) final;

protected:
    virtual std::vector<std::shared_ptr<Track>> CreateAllTrack() = 0;
    virtual void OnCreate() {}
    virtual void OnUpdate() {}
    virtual void OnDispose() {}

private:
    void Build() final;
    void TearDown() final;

    Shared::Children<Track> m_Tracks;
    std::int64_t m_Current = 0; ///< Updates since Run.
};

} // namespace TqGame::Graph
