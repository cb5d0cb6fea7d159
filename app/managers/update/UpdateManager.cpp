#include "app/managers/update/UpdateManager.h"

#include "engine/core/Time.h"

namespace TqGame::AOT::Update
{

using namespace Engine;

/// The objects of one class in one group. A removal leaves a gap, so that it is safe in the middle of a firing.
struct UpdateEntry
{
    struct Callback
    {
        const IUpdatableBase* Owner;
        Action<float> Method;
    };

    UpdateEntry(CustomUpdateType type, const IUpdatableBase& first)
        : Type(type), Throttle(first.FrameRate()), IgnoreTimeScale(first.IgnoreTimeScale())
    {
    }

    void Simulate()
    {
        if (std::exchange(HasGaps, false))
            std::erase_if(Callbacks, [](const Callback& callback) { return callback.Owner == nullptr; });
        if (Callbacks.empty())
            return;

        const float deltaTime = IgnoreTimeScale ? Time::UnscaledDelta() : Time::Delta();
        if (Type == CustomUpdateType::FixedUpdate)
            Throttle.FixedTick(deltaTime, {this, &UpdateEntry::Fire});
        else
            Throttle.Tick(deltaTime, {this, &UpdateEntry::Fire});
    }

    void Fire(float deltaTime)
    {
        for (std::size_t index = 0, count = Callbacks.size(); index < count; ++index)
        {
            if (const Callback callback = Callbacks[index]; callback.Owner)
                callback.Method(deltaTime);
        }
    }

    /// False when the object is not listed.
    bool RemoveLast(const IUpdatableBase& owner)
    {
        const auto found = std::ranges::find(Callbacks.rbegin(), Callbacks.rend(), &owner, &Callback::Owner);
        if (found == Callbacks.rend())
            return false;
        found->Owner = nullptr;
        return HasGaps = true;
    }

    CustomUpdateType Type;
    Frame Throttle;
    bool IgnoreTimeScale;
    bool HasGaps = false;
    std::vector<Callback> Callbacks;
};

IUpdatableBase::~IUpdatableBase()
{
    for (const std::weak_ptr<UpdateEntry>& listing : m_Entries)
    {
        if (const std::shared_ptr<UpdateEntry> entry = listing.lock())
            entry->RemoveLast(*this);
    }
}

template <typename Interface>
void UpdateManager::Register(CustomUpdateType type, IUpdatableBase& updatable, void (Interface::*method)(float))
{
    auto* object = dynamic_cast<Interface*>(&updatable);
    if (object == nullptr)
        return;

    Group& group = m_Updates[static_cast<std::size_t>(type)];
    const std::type_index kind = typeid(updatable);
    if (!group.ContainsKey(kind))
        group.Add(kind, std::make_shared<UpdateEntry>(type, updatable));
    group[kind]->Callbacks.push_back({&updatable, {object, method}});
    updatable.m_Entries.push_back(group[kind]);
}

void UpdateManager::RegisterHandle(IUpdatableBase& updatable)
{
    Register(CustomUpdateType::Update, updatable, &IUpdate::Update);
    Register(CustomUpdateType::LateUpdate, updatable, &ILateUpdate::LateUpdate);
    Register(CustomUpdateType::FixedUpdate, updatable, &IFixedUpdate::FixedUpdate);
}

void UpdateManager::UnregisterHandle(IUpdatableBase& updatable)
{
    for (const Group& group : m_Updates)
    {
        const std::shared_ptr<UpdateEntry> entry = group.TryGetValue(typeid(updatable)).value_or(nullptr);
        if (entry && entry->RemoveLast(updatable))
            updatable.m_Entries.erase(std::ranges::find(updatable.m_Entries, entry, &std::weak_ptr<UpdateEntry>::lock));
    }
}

void UpdateManager::Update()
{
    if (!Enabled)
        return;
    for (Group& group : m_Updates)
        group.UpdateValue([](const std::shared_ptr<UpdateEntry>& entry) { entry->Simulate(); });
}

void UpdateManager::OnDispose()
{
    for (Group& group : m_Updates)
        group.Clear();
}

} // namespace TqGame::AOT::Update
