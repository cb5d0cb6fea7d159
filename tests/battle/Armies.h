#pragma once

#include "battle/BattleDotsUtils.h"
#include "engine/assets/Resources.h"
#include "engine/graphics/Material.h"
#include "engine/scene/Template.h"
#include "sample/soldier/Soldier.h"

// What the battle's tests and benchmarks both need to raise armies.
namespace Testing
{

using namespace Brn::Core::Battle;

/// Has the shadow, the unit "soldier" and the template "Tower". Loads end at once, or when Gate does.
class TestLoader final : public IBattleRenderResLoader
{
public:
    void Dispose() override { ++Disposals; }

    Engine::Task<> Gate;
    std::vector<std::string> Requests;
    int Disposals = 0;

private:
    Engine::Task<std::shared_ptr<Engine::Asset>> Load(Engine::Type, std::string name) override
    {
        Requests.push_back(name);
        co_await Gate;
        co_return Find(name);
    }

    std::shared_ptr<Engine::Asset> Find(const std::string& name)
    {
        if (name == "BlobShadow")
            return Engine::Resources::Load<Engine::Material>("battle/materials/BlobShadow.material.json");
        if (name == "soldier")
            return m_Soldier ? m_Soldier : m_Soldier = Sample::MakeSoldier({1, 0, 0, 1});
        if (name != "Tower")
            return nullptr;
        Engine::FieldContext file(std::make_shared<Engine::Document>(name, R"({ "name": "Tower", "active": false })"));
        return Engine::Template::Read(Engine::Field(file));
    }

    std::shared_ptr<Engine::Asset> m_Soldier;
};

inline BattleEntitySpawnData SoldierAt(Vector3 position, std::int32_t typeID = 1)
{
    return {.TypeID = typeID,
            .RenderType = E_EntityRenderType::GpuSkin,
            .AssetName = "soldier",
            .Transform = UTransform(position)};
}

struct March
{
    Vector3 From;
    Vector3 To;
};

/// Two square blocks of pawns, 1.2 apart, whose front ranks face each other 6 apart in the middle of a map of 256. Each
/// is bound for the far side of the other.
inline std::vector<March> OpposingBlocks(int pawns)
{
    const int files = static_cast<int>(std::ceil(std::sqrt(pawns / 2)));
    const float depth = static_cast<float>(files - 1) * 1.2f;
    std::vector<March> marches;
    for (const float side : {-1.0f, 1.0f})
    {
        for (int i = 0; i < pawns / 2; ++i)
        {
            const Vector3 from(128 - depth / 2 + static_cast<float>(i % files) * 1.2f, 0,
                               128 + side * (3 + static_cast<float>(i / files) * 1.2f));
            marches.push_back({from, from - Vector3(0, 0, side * (depth + 6))});
        }
    }
    return marches;
}

} // namespace Testing
