/*
 * Computes CRC-32 checksums, and makes and uses Ed25519 keys through OpenSSL. Each signature call
 * parses its PEM key afresh through ReadKey, so no state is kept between calls. OpenSSL objects
 * sit in smart pointers that free them when an exception passes.
 */
#include "engine/io/Integrity.h"

#include "engine/core/Exception.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <zlib.h>

namespace Engine
{
namespace
{

// An Ed25519 signature has this fixed length.
constexpr std::size_t k_SignatureSize = 64;

using Key = std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)>;
using Buffer = std::unique_ptr<BIO, int (*)(BIO*)>;
using Context = std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)>;

const unsigned char* Octets(std::span<const std::byte> bytes)
{
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

void Check(bool succeeded)
{
    if (!succeeded)
        throw InvalidOperationException("The cryptography library failed.");
}

// The public and the private PEM reader share one function type, so the caller picks which is
// used. A key of another algorithm is refused here too.
Key ReadKey(std::string_view pem, decltype(PEM_read_bio_PUBKEY)* read)
{
    const Buffer text(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), BIO_free);
    Key key(text ? read(text.get(), nullptr, nullptr, nullptr) : nullptr, EVP_PKEY_free);
    if (!key || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519)
        throw InvalidDataException("The key is no Ed25519 key in PEM form.");
    return key;
}

template <typename Write>
std::string ToPem(Write write)
{
    const Buffer text(BIO_new(BIO_s_mem()), BIO_free);
    Check(text && write(text.get()) == 1);
    char* data = nullptr;
    const auto size = static_cast<std::size_t>(BIO_get_mem_data(text.get(), &data));
    // The data still belongs to the memory buffer, so it is copied out before that is freed.
    return {data, size};
}

} // namespace

std::uint32_t Crc32(std::span<const std::byte> bytes)
{
    return static_cast<std::uint32_t>(crc32_z(0, Octets(bytes), bytes.size()));
}

std::string Signature::GeneratePrivateKey()
{
    const Key key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), EVP_PKEY_free);
    Check(key != nullptr);
    return ToPem(
        [&](BIO* text) { return PEM_write_bio_PrivateKey(text, key.get(), nullptr, nullptr, 0, nullptr, nullptr); });
}

std::string Signature::PublicKeyOf(std::string_view privateKey)
{
    const Key key = ReadKey(privateKey, PEM_read_bio_PrivateKey);
    return ToPem([&](BIO* text) { return PEM_write_bio_PUBKEY(text, key.get()); });
}

Bytes Signature::Sign(std::string_view privateKey, std::span<const std::byte> message)
{
    const Key key = ReadKey(privateKey, PEM_read_bio_PrivateKey);
    const Context context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    Bytes signature(k_SignatureSize);
    std::size_t size = signature.size();
    auto* output = reinterpret_cast<unsigned char*>(signature.data());
    // No digest is named because Ed25519 does its own hashing, which is also why the message goes
    // in with one call.
    Check(context && EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
          EVP_DigestSign(context.get(), output, &size, Octets(message), message.size()) == 1);
    return signature;
}

bool Signature::Verify(std::string_view publicKey, std::span<const std::byte> message,
                       std::span<const std::byte> signature)
{
    const Key key = ReadKey(publicKey, PEM_read_bio_PUBKEY);
    const Context context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    Check(context && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1);
    // Only 1 means a match. A wrong signature, or one of the wrong length, gives false, while an
    // unusable key has already thrown.
    return EVP_DigestVerify(context.get(), Octets(signature), signature.size(), Octets(message), message.size()) == 1;
}

} // namespace Engine
