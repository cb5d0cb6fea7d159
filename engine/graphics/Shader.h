#pragma once

#include "engine/graphics/GpuProgram.h"

#include <map>

namespace Engine
{

/// Sorted, without repeats.
using Keywords = std::vector<std::string>;

/// One GLSL ES file holding both stages, told apart by `#ifdef VERTEX` and `#ifdef FRAGMENT`. Each set of keywords
/// is a variant, compiled when it is first drawn with.
class Shader final : public Asset
{
public:
    explicit Shader(std::string source) : Asset(TypeOf<Shader>()), m_Source(std::move(source)) {}
    [[nodiscard]] static std::shared_ptr<Shader> Load(AssetSource& source, const std::string& path);

    /// The file's text with each `#include "path"` line replaced by that file's, once.
    [[nodiscard]] static std::string ReadSource(AssetSource& source, const std::string& path);

    /// Null for a variant that does not compile. That is logged the first time.
    [[nodiscard]] const GpuProgram* Variant(const Keywords& keywords);

    [[nodiscard]] std::size_t ByteSize() const override { return m_Source.size(); }

private:
    void Release() override { m_Variants.clear(); }

    std::string m_Source;
    std::map<Keywords, std::optional<GpuProgram>> m_Variants;
};

} // namespace Engine
