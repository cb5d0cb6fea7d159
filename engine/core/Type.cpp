/*
 * Gives each registered C++ type one record in a process-wide table, guarded by a mutex. Register
 * turns the compiler's spelling into a dotted name and cuts the short name from it, while Find
 * only looks up. A Type is just a pointer to its record, which works because an unordered_map
 * never moves its elements as it grows.
 */
#include "engine/core/Type.h"

#include "engine/core/Exception.h"
#include "engine/core/Text.h"

#include <mutex>
#include <typeindex>

namespace Engine
{
namespace
{

std::string DottedName(std::string_view spelling)
{
    std::string name(spelling);
    for (const std::string_view noise : {"{anonymous}::", "(anonymous namespace)::", "__cxx11::"})
        name = ReplaceAll(name, noise, "");
    return ReplaceAll(ReplaceAll(name, " >", ">"), "::", ".");
}

std::string LastIdentifier(std::string_view fullName)
{
    std::string name;
    int nesting = 0;
    for (const char letter : fullName)
    {
        // "Game.Pool<Game.Item>" gives "Pool": the first dot clears "Game", and the text in
        // brackets is skipped while nesting is 1.
        if (letter == '<' || letter == '>')
            nesting += letter == '<' ? 1 : -1;
        else if (nesting == 0 && letter == '.')
            name.clear();
        else if (nesting == 0)
            name += letter;
    }
    return name;
}

} // namespace

struct Type::Record
{
    std::string FullName;
    std::string Name;
};

struct Type::Registry
{
    /// Never destroyed: other statics hold types until the very end.
    static Registry& Instance()
    {
        static auto* const s_Instance = new Registry;
        return *s_Instance;
    }

    std::mutex Mutex;
    std::unordered_map<std::type_index, Record> Records;
};

const std::string& Type::FullName() const
{
    return Deref(m_Record, "type").FullName;
}

const std::string& Type::Name() const
{
    return Deref(m_Record, "type").Name;
}

Type Type::Register(const std::type_info& id, std::string_view spelling)
{
    const std::string fullName = DottedName(spelling);
    Registry& registry = Registry::Instance();
    const std::scoped_lock lock(registry.Mutex);
    // try_emplace keeps the record that is already there, so a second registration of a type gets
    // the same pointer and compares equal.
    return Type(&registry.Records.try_emplace(id, Record{fullName, LastIdentifier(fullName)}).first->second);
}

Type Type::Find(const std::type_info& id)
{
    Registry& registry = Registry::Instance();
    const std::scoped_lock lock(registry.Mutex);
    const auto found = registry.Records.find(id);
    return found == registry.Records.end() ? Type() : Type(&found->second);
}

} // namespace Engine
