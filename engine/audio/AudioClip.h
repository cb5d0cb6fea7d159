#pragma once

#include "engine/assets/AssetSource.h"

namespace Engine
{

/// A sound, as its file holds it. It is decoded, to the mixer's rate and channels, when it is first played or
/// measured; a file that does not decode is an InvalidDataException then.
class AudioClip final : public Asset
{
public:
    explicit AudioClip(Bytes file) : Asset(TypeOf<AudioClip>()), m_File(std::move(file)) {}

    [[nodiscard]] static std::shared_ptr<AudioClip> Load(AssetSource& source, const std::string& path)
    {
        return std::make_shared<AudioClip>(source.ReadBytes(path));
    }

    [[nodiscard]] std::size_t ByteSize() const override { return m_File.size() + m_Samples.size() * sizeof(float); }

    /// Interleaved stereo at the mixer's rate.
    [[nodiscard]] const std::vector<float>& Samples();
    [[nodiscard]] std::int64_t Frames() { return static_cast<std::int64_t>(Samples().size() / 2); }

    /// In seconds.
    [[nodiscard]] float Length();

    /// Decodes it if it was not yet. False, with the failure logged once, for a file that does not decode: such a clip
    /// is then silent and of no length.
    [[nodiscard]] bool Decodes();

private:
    void Release() override
    {
        m_File = Bytes();
        m_Samples = {};
    }

    Bytes m_File;
    std::vector<float> m_Samples;
    bool m_Decoded = false;
    bool m_Broken = false;
};

} // namespace Engine
