#pragma once

#include "engine/io/File.h"

#include <memory>

struct evp_md_ctx_st;

namespace Engine
{

enum class DigestKind
{
    Md5,
    Sha1,
    Sha256
};

/// A finished digest, held by value.
struct Digest
{
    [[nodiscard]] static Digest Of(DigestKind kind, std::span<const std::byte> bytes);

    /// Streams the file, so memory does not grow with its size.
    [[nodiscard]] static Digest OfFile(DigestKind kind, const std::filesystem::path& path);

    [[nodiscard]] std::span<const std::byte> View() const { return std::span(Storage).first(Size); }

    /// Lower case.
    [[nodiscard]] std::string ToHex() const;

    /// The first four bytes, little-endian.
    [[nodiscard]] std::int32_t ToInt32() const;

    bool operator==(const Digest&) const = default;

    std::array<std::byte, 32> Storage{};
    std::size_t Size = 0;
};

/// The standard alphabet, padded, on one line.
[[nodiscard]] std::string ToBase64(std::span<const std::byte> bytes);

/// Digests bytes as they come.
class Hasher
{
public:
    explicit Hasher(DigestKind kind);

    void Add(std::span<const std::byte> bytes);

    /// The digest of what was added. The hasher then starts afresh.
    [[nodiscard]] Digest Finish();

private:
    std::unique_ptr<evp_md_ctx_st, void (*)(evp_md_ctx_st*)> m_Context;
};

} // namespace Engine
