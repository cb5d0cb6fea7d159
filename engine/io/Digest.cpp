/*
 * Computes digests with OpenSSL and writes bytes as hex, Base64 or a number. Digest::Of and OfFile
 * both feed a Hasher through Add and close it with Finish; a failing library call becomes an
 * exception through Check.
 */
#include "engine/io/Digest.h"

#include "engine/core/Exception.h"
#include "engine/core/Text.h"

#include <openssl/evp.h>

namespace Engine
{
namespace
{

constexpr std::size_t k_ReadSize = 64 * 1024;

// OpenSSL's digest calls return 1 on success.
void Check(int result)
{
    if (result != 1)
        throw NotSupportedException("The digest is not available.");
}

} // namespace

Digest Digest::Of(DigestKind kind, std::span<const std::byte> bytes)
{
    Hasher hasher(kind);
    hasher.Add(bytes);
    return hasher.Finish();
}

Digest Digest::OfFile(DigestKind kind, const std::filesystem::path& path)
{
    File file = File::OpenRead(path);
    Hasher hasher(kind);
    Bytes buffer(k_ReadSize);
    // An empty part marks the end of the file, so an empty file gives the digest of no bytes.
    for (auto part = file.Read(buffer); !part.empty(); part = file.Read(buffer))
        hasher.Add(part);
    return hasher.Finish();
}

std::string Digest::ToHex() const
{
    return Engine::ToHex(View());
}

std::int32_t Digest::ToInt32() const
{
    std::uint32_t value = 0;
    // Takes the first four bytes, lowest first, on any machine: 01 02 03 04 gives 0x04030201.
    for (std::size_t i = 0; i < sizeof value; ++i)
        value |= std::to_integer<std::uint32_t>(Storage[i]) << (8 * i);
    return static_cast<std::int32_t>(value);
}

std::string ToBase64(std::span<const std::byte> bytes)
{
    // The library counts in int, and the text is a third longer than the bytes; half the range
    // leaves room for both.
    if (bytes.size() > INT32_MAX / 2)
        throw ArgumentOutOfRangeException("There are too many bytes to encode.");
    // Each started group of 3 bytes takes 4 characters: 4 bytes give 6 / 3 * 4 = 8.
    std::string text((bytes.size() + 2) / 3 * 4, '\0'); // the library's closing zero lands on the string's own
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), reinterpret_cast<const unsigned char*>(bytes.data()),
                    static_cast<int>(bytes.size()));
    return text;
}

Hasher::Hasher(DigestKind kind) : m_Context(EVP_MD_CTX_new(), EVP_MD_CTX_free)
{
    const EVP_MD* method = kind == DigestKind::Md5 ? EVP_md5() : kind == DigestKind::Sha1 ? EVP_sha1() : EVP_sha256();
    // A context that could not be allocated is passed on as 0, so it throws as well.
    Check(m_Context ? EVP_DigestInit_ex2(m_Context.get(), method, nullptr) : 0);
}

void Hasher::Add(std::span<const std::byte> bytes)
{
    Check(EVP_DigestUpdate(m_Context.get(), bytes.data(), bytes.size()));
}

Digest Hasher::Finish()
{
    Digest digest;
    unsigned size = 0;
    Check(EVP_DigestFinal_ex(m_Context.get(), reinterpret_cast<unsigned char*>(digest.Storage.data()), &size));
    // Without a method the context starts again with the one it had, so the hasher can be used for
    // the next digest.
    Check(EVP_DigestInit_ex2(m_Context.get(), nullptr, nullptr));
    digest.Size = size;
    return digest;
}

} // namespace Engine
