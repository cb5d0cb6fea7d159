#pragma once

#include "engine/core/Exception.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace Stanlo::Core::GPU
{

class IGroupItem
{
public:
    virtual ~IGroupItem() = default;
    [[nodiscard]] virtual bool HasConflict(const IGroupItem& item) const = 0;
};

/// One group's range in the flat array.
struct GroupData
{
    std::int32_t Start = 0;
    std::int32_t Num = 0;

    bool operator==(const GroupData&) const = default;
};

/// Sorts items into groups without conflicts, so that a kernel can work on a whole group at once.
template <std::derived_from<IGroupItem> T>
class GroupedData
{
public:
    using Group = std::vector<T>;

    /// Into the first group with no member that the item reports a conflict with. The members are not asked.
    void Add(T item)
    {
        const auto accepts = [&](const std::shared_ptr<Group>& group) {
            return std::ranges::none_of(Engine::Deref(group, "group"),
                                        [&](const T& member) { return item.HasConflict(member); });
        };
        const auto found = std::ranges::find_if(Groups, accepts);
        (found != Groups.end() ? *found : Groups.emplace_back(std::make_shared<Group>()))->push_back(std::move(item));
    }

    /// That very list, unchecked.
    void AddGroup(std::shared_ptr<Group> list) { Groups.push_back(std::move(list)); }

    /// All groups, one after the other. Each call appends their ranges to GroupsData, so call it once.
    [[nodiscard]] std::vector<T> Data()
    {
        std::vector<T> flat;
        for (const std::shared_ptr<Group>& group : Groups)
        {
            const Group& items = Engine::Deref(group, "group");
            GroupsData.push_back({static_cast<std::int32_t>(flat.size()), static_cast<std::int32_t>(items.size())});
            flat.insert(flat.end(), items.begin(), items.end());
        }
        return flat;
    }

    /// It holds nothing that needs releasing.
    void Dispose() {}

    std::vector<GroupData> GroupsData;
    std::vector<std::shared_ptr<Group>> Groups;
};

namespace CollectionUtils
{

template <std::ranges::sized_range Collection>
[[nodiscard]] bool NullOrEmpty(const Collection* collection)
{
    return collection == nullptr || std::ranges::empty(*collection);
}

template <std::ranges::range Array>
void SetValueForAll(Array&& array, const std::ranges::range_value_t<Array>& value)
{
    std::ranges::fill(array, value);
}

} // namespace CollectionUtils
} // namespace Stanlo::Core::GPU
