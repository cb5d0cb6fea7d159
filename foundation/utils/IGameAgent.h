#pragma once

namespace TqGame
{

/// The life cycle that game scripts give their agents.
class IGameAgent
{
public:
    virtual ~IGameAgent() = default;

    virtual void OnCreate() = 0;
    virtual void OnFixedUpdate() = 0;
    virtual void OnUpdate() = 0;
    virtual void OnLateUpdate() = 0;
    virtual void OnRelease() = 0;
};

} // namespace TqGame
