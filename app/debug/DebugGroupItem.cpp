#include "app/debug/DebugGroupItem.h"

#include "engine/core/Exception.h"
#include "engine/core/Format.h"
#include "engine/gui/Gui.h"

#include <algorithm>

namespace TqGame::AOT::Debugger
{

using namespace Engine;

void DebugGroupItem::Register(const std::string& path, Item item)
{
    if (!item)
        throw ArgumentNullException("A console page to register");
    const std::size_t slash = path.find('/');
    if (slash == std::string::npos)
    {
        item->SetName(path);
        return Add(path, std::move(item));
    }
    const std::string first = path.substr(0, slash);
    const std::string rest = path.substr(slash + 1);
    Item existing = Find(first);
    if (auto group = std::dynamic_pointer_cast<DebugGroupItem>(existing))
        return group->Register(rest, std::move(item));

    auto group = std::make_shared<DebugGroupItem>(first);
    if (existing)
    {
        // A page that stood where a group is needed moves into the new group, under its own name.
        group->Register(existing->Name(), existing);
        group->Register(rest, std::move(item));
        const auto found = std::ranges::find(m_Items, first, &std::pair<std::string, Item>::first);
        found->second = group;
        if (m_CurItem == existing)
        {
            // The page stays entered and selected, now inside its group, so that no draw enters it twice.
            m_CurItem = group;
            group->m_CurItem = existing;
        }
        return;
    }
    group->Register(rest, std::move(item));
    Add(first, std::move(group));
}

void DebugGroupItem::UnRegister(const std::string& path)
{
    const std::size_t slash = path.find('/');
    if (slash == std::string::npos)
        return Remove(path);
    const std::string first = path.substr(0, slash);
    const auto group = std::dynamic_pointer_cast<DebugGroupItem>(Find(first));
    if (!group)
        return;
    group->UnRegister(path.substr(slash + 1));
    if (group->Count() == 0)
        Remove(first);
}

DebugGroupItem::Item DebugGroupItem::Find(std::string_view name) const
{
    const auto found = std::ranges::find(m_Items, name, &std::pair<std::string, Item>::first);
    return found == m_Items.end() ? nullptr : found->second;
}

void DebugGroupItem::Enter()
{
    m_ItemIndex = 0;
    m_PreItem = nullptr;
    m_CurItem = nullptr;
}

void DebugGroupItem::Exit()
{
    // A copy, since an entry may change the tree as it exits.
    const auto items = m_Items;
    for (const auto& [name, item] : items)
        item->Exit();
}

void DebugGroupItem::Draw()
{
    m_PreItem = m_CurItem;
    // The index is kept within the entries, which may have shrunk since the last draw.
    m_ItemIndex = std::clamp(m_ItemIndex, 0, std::max(Count() - 1, 0));
    m_ItemIndex = Gui::Toolbar(m_ItemIndex, m_Names, Gui::Height(k_TabHeight));
    m_ItemIndex = std::clamp(m_ItemIndex, 0, std::max(Count() - 1, 0));
    m_CurItem = m_Items.empty() ? nullptr : m_Items[static_cast<std::size_t>(m_ItemIndex)].second;

    // Held here: a page may unregister itself, or its group, while it is called.
    const Item previous = m_PreItem;
    const Item current = m_CurItem;
    if (current != previous)
    {
        if (previous)
            previous->Exit();
        if (current)
            current->Enter();
    }
    if (current)
        current->Draw();
}

void DebugGroupItem::Dispose()
{
    const auto items = m_Items;
    for (const auto& [name, item] : items)
        item->Dispose();
}

void DebugGroupItem::Add(const std::string& name, Item item)
{
    if (Find(name))
        throw ArgumentException(Format("The console group \"{0}\" already has an entry \"{1}\"", Name(), name));
    m_Items.emplace_back(name, std::move(item));
    m_Names.push_back(name);
}

void DebugGroupItem::Remove(std::string_view name)
{
    const auto found = std::ranges::find(m_Items, name, &std::pair<std::string, Item>::first);
    if (found == m_Items.end())
        return;
    m_Names.erase(m_Names.begin() + (found - m_Items.begin()));
    m_Items.erase(found);
}

} // namespace TqGame::AOT::Debugger
