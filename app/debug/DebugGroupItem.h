#pragma once

#include "app/debug/DebuggerDrawItem.h"

#include <vector>

namespace TqGame::AOT::Debugger
{

/// A node of the console's page tree: a row of tabs across the window, one per entry in registration order and on more
/// lines where their names need it, over the selected entry. A path such as "Profiler/Memory/Texture" names an entry
/// of a group of a group; groups are made and dropped as paths need them.
class DebugGroupItem final : public BaseDebuggerDrawItem
{
public:
    using Item = std::shared_ptr<IDebuggerDrawItem>;

    static constexpr float k_TabHeight = 30;

    explicit DebugGroupItem(std::string name) { SetName(std::move(name)); }

    /// Names the item after the last segment of its path. A name that its group already has is an ArgumentException.
    void Register(const std::string& path, Item item);

    /// Nothing when the path names no entry. A group left empty goes too.
    void UnRegister(const std::string& path);

    /// Direct entries.
    [[nodiscard]] int Count() const { return static_cast<int>(m_Items.size()); }

    /// The tabs' texts: the names of the direct entries, in registration order.
    [[nodiscard]] const std::vector<std::string>& Names() const { return m_Names; }

    /// The direct entry of that name, or null.
    [[nodiscard]] Item Find(std::string_view name) const;

    [[nodiscard]] int SelectedIndex() const { return m_ItemIndex; }
    [[nodiscard]] const Item& Current() const { return m_CurItem; }

    /// Selects the first tab again; the next draw enters it.
    void Enter() override;

    /// Exits every entry, not only the selected one.
    void Exit() override;
    void Draw() override;
    void Dispose() override;

private:
    void Add(const std::string& name, Item item);
    void Remove(std::string_view name);

    std::vector<std::pair<std::string, Item>> m_Items;
    std::vector<std::string> m_Names; ///< The tabs' texts, kept beside the entries.
    int m_ItemIndex = 0;
    Item m_PreItem;
    Item m_CurItem;
};

} // namespace TqGame::AOT::Debugger
