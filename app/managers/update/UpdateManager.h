#pragma once

#include "app/core/ManagerBase.h"
#include "app/managers/update/Frame.h"
#include "foundation/collections/UpdateMap.h"

#include <array>
#include <typeindex>

namespace TqGame::AOT::Update
{

enum class CustomUpdateType : std::int32_t
{
    Update,
    LateUpdate,
    FixedUpdate
};

/// What the three update interfaces share. An object that ends while it is registered unregisters itself.
class IUpdatableBase
{
public:
    IUpdatableBase() = default;
    IUpdatableBase(const IUpdatableBase&) = delete;
    IUpdatableBase& operator=(const IUpdatableBase&) = delete;
    virtual ~IUpdatableBase();

    /// Calls a second.
    [[nodiscard]] virtual std::int32_t FrameRate() const = 0;
    [[nodiscard]] virtual bool IgnoreTimeScale() const { return false; }

private:
    friend class UpdateManager;

    std::vector<std::weak_ptr<struct UpdateEntry>> m_Entries; ///< One for each time it is listed.
};

class IUpdate : public virtual IUpdatableBase
{
public:
    virtual void Update(float deltaTime) = 0;
};

class ILateUpdate : public virtual IUpdatableBase
{
public:
    virtual void LateUpdate(float deltaTime) = 0;
};

class IFixedUpdate : public virtual IUpdatableBase
{
public:
    virtual void FixedUpdate(float deltaTime) = 0;
};

/// Updates objects at a rate of their choosing. All objects of a class share one throttle, whose rate and time base
/// the first of them fixes, so thousands cost one time test a frame. Registrations outlast a stop of the manager.
class UpdateManager final : public ManagerBase, public IUpdatableManager
{
public:
    /// While false, nothing runs and no time accumulates.
    static inline bool Enabled = true;

    /// Registered twice, it runs twice. One that is registered during its class's firing waits for the next.
    void RegisterHandle(IUpdatableBase& updatable);

    /// Takes back one registration, with immediate effect.
    void UnregisterHandle(IUpdatableBase& updatable);

private:
    using Group = Collections::UpdateMap<std::type_index, std::shared_ptr<UpdateEntry>>;

    void Update() override;
    void OnDispose() override;

    template <typename Interface>
    void Register(CustomUpdateType type, IUpdatableBase& updatable, void (Interface::*method)(float));

    std::array<Group, 3> m_Updates; ///< By CustomUpdateType.
};

} // namespace TqGame::AOT::Update
