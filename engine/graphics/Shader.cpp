/*
 * Assembles shader source from a file and its includes, then compiles one program per keyword set
 * on demand and keeps it in m_Variants until release.
 */
#include "engine/graphics/Shader.h"

#include "engine/core/Log.h"
#include "engine/core/Text.h"

#include <set>

namespace Engine
{
namespace
{

void AppendSource(AssetSource& source, const std::string& path, std::set<std::string>& included, std::string& text)
{
    // The path is recorded before its file is read, so files that include each other do not
    // recurse forever.
    if (!included.insert(path).second)
        return;

    constexpr std::string_view k_Include = "#include \"";
    const Bytes file = source.ReadBytes(path);
    for (const std::string_view line : Split(AsText(file), '\n'))
    {
        if (line.starts_with(k_Include))
            AppendSource(source, std::string(Split(line, '"')[1]), included, text);
        else
            text.append(line) += '\n';
    }
}

} // namespace

std::shared_ptr<Shader> Shader::Load(AssetSource& source, const std::string& path)
{
    return std::make_shared<Shader>(ReadSource(source, path));
}

std::string Shader::ReadSource(AssetSource& source, const std::string& path)
{
    std::set<std::string> included;
    std::string text;
    AppendSource(source, path, included, text);
    return text;
}

const GpuProgram* Shader::Variant(const Keywords& keywords)
{
    if (!IsAlive())
        return nullptr;

    const auto [variant, isNew] = m_Variants.try_emplace(keywords);
    std::optional<GpuProgram>& program = variant->second;
    // A failed build leaves the entry present but empty, so it is not tried again on later draws.
    // A program that exists but tests false is rebuilt.
    if (isNew || (program && !*program))
    {
        constexpr std::array k_Stages = {ShaderStage::Vertex, ShaderStage::Fragment};
        Log::Guard([&] { program.emplace(Name(), m_Source, k_Stages, keywords); });
    }
    return program ? &*program : nullptr;
}

} // namespace Engine
