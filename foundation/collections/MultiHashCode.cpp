/*
 * Condenses a sequence of 32-bit codes into a single one, by hashing their bytes with MD5 and
 * reducing the digest to an integer. The result is held by a shared object from a pool, which
 * Recycle refills.
 */
#include "foundation/collections/MultiHashCode.h"

#include "engine/io/Digest.h"
#include "foundation/collections/ObjectPool.h"

#include <bit>

namespace TqGame::Collections
{
namespace
{

ObjectPool<MultiHashCode>& Pool()
{
    static ObjectPool<MultiHashCode> s_Pool([] { return std::make_shared<MultiHashCode>(); });
    return s_Pool;
}

} // namespace

void MultiHashCode::Recycle(std::shared_ptr<MultiHashCode> element)
{
    if (element)
        Pool().Release(std::move(element));
}

std::string MultiHashCode::ToString() const
{
    return Engine::TypeName<MultiHashCode>();
}

std::shared_ptr<MultiHashCode> MultiHashCode::FromHashCodes(std::span<const std::int32_t> codes)
{
    static_assert(std::endian::native == std::endian::little, "the codes are hashed as little-endian bytes");
    static Engine::Hasher s_Provider(Engine::DigestKind::Md5);
    s_Provider.Add(std::as_bytes(codes));

    std::shared_ptr<MultiHashCode> result = Pool().Get();
    // A reused object still carries its previous code until this overwrites it.
    result->m_HashCode = s_Provider.Finish().ToInt32();
    return result;
}

} // namespace TqGame::Collections
