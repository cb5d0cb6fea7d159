#pragma once

#include "engine/assets/AssetSource.h"

namespace Engine
{

/// A sound, as its file holds it.
class AudioClip final : public Asset
{
public:
    explicit AudioClip(Bytes file) : Asset(TypeOf<AudioClip>()), m_File(std::move(file)) {}

    [[nodiscard]] static std::shared_ptr<AudioClip> Load(AssetSource& source, const std::string& path)
    {
        return std::make_shared<AudioClip>(source.ReadBytes(path));
    }

    [[nodiscard]] std::span<const std::byte> Encoded() const { return m_File; }
    [[nodiscard]] std::size_t ByteSize() const override { return m_File.size(); }

private:
    void Release() override { m_File = Bytes(); }

    Bytes m_File;
};

} // namespace Engine
