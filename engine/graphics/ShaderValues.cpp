/*
 * Stores shader inputs as a small list searched linearly by interned name. Equal names yield the
 * same pointer, so comparing ids compares no text.
 */
#include "engine/graphics/ShaderValues.h"

#include "engine/core/Text.h"

#include <algorithm>
#include <unordered_set>

namespace Engine
{

PropertyId::PropertyId(std::string_view name)
{
    // The set is never destroyed and its elements never move, so the pointer in an id stays valid,
    // even in statics torn down late.
    static auto* const s_Names = new std::unordered_set<std::string, StringHash, std::equal_to<>>; // ids are statics
    const auto found = s_Names->find(name);
    m_Name = &*(found != s_Names->end() ? found : s_Names->emplace(name).first);
}

ShaderValues& ShaderValues::Globals()
{
    static ShaderValues s_Globals;
    return s_Globals;
}

void ShaderValues::Set(PropertyId id, Value value)
{
    const auto found = std::ranges::find(m_Values, id, &Entry::first);
    if (found == m_Values.end())
        m_Values.emplace_back(id, std::move(value));
    else
        found->second = std::move(value);
}

void ShaderValues::SetArray(PropertyId id, std::span<const std::byte> elements)
{
    const auto found = std::ranges::find(m_Values, id, &Entry::first);
    // Refills the bytes already held, reusing their capacity; an input of another kind is replaced
    // through Set.
    if (Bytes* held = found == m_Values.end() ? nullptr : std::get_if<Bytes>(&found->second))
        held->assign(elements.begin(), elements.end());
    else
        Set(id, Bytes(elements.begin(), elements.end()));
}

const ShaderValues::Value* ShaderValues::Find(PropertyId id) const
{
    const auto found = std::ranges::find(m_Values, id, &Entry::first);
    // The pointer lasts only until an entry is added or removed.
    return found == m_Values.end() ? nullptr : &found->second;
}

} // namespace Engine
