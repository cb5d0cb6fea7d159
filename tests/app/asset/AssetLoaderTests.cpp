/*
 * Tests the components that load assets for a scene object: the object pool, the audio, object and
 * sprite loaders, and the function that places a model. The fixture serves a few tiny assets and
 * makes one node, to which a test adds the component it needs. Tests that provoke a failed load
 * end by taking the logged errors.
 */
#include "app/managers/asset/AssetLoaders.h"
#include "app/managers/asset/AssetManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/canvas/Image.h"
#include "engine/graphics/Bitmap.h"
#include "tests/app/support/AppTest.h"
#include "tests/support/MathMatchers.h"

using namespace Engine;
using namespace Testing;
using namespace TqGame::AOT;
using namespace TqGame::AOT::Asset;

namespace
{

// The size is what matters: the sprite tests recognize a picture by it.
std::string Png(Int2 size)
{
    return std::string(AsText(Bitmap{size, std::vector<Color32>(size.x * size.y)}.EncodePng()));
}

struct Loaders : AppTest
{
    Loaders()
    {
        StartAssets({{"tent.json", R"({"name": "tent"})"},
                     {"horn.wav", "RIFF"},
                     {"far/a.png", Png({2, 2})},
                     {"b.png", Png({8, 4})}});
    }

    Handle<SceneObject> Node = SceneObject::Create("node");
};

} // namespace

TEST_F(Loaders, APoolHandsItsCopiesOutAgainOldestFirst)
{
    const auto pool = Node->AddComponent<SceneObjectPool>();
    EXPECT_TRUE(Node->GetComponent<SceneObjectLoader>());
    const auto first = Await(pool->Load("tent"));
    const auto second = Await(pool->Load("tent"));
    pool->Recycle("tent", first);
    // Handed back under a name it was not loaded by, the copy is not taken in and stays active.
    pool->Recycle("other", second);
    EXPECT_TRUE(!first->ActiveSelf() && second->ActiveSelf());

    pool->Recycle("tent", second);
    // Both copies are in the pool now and the one recycled first comes out, at once and without
    // awaiting.
    EXPECT_EQ(pool->Load("tent").Result(), first);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_THROW(Await(pool->Load("absent")), ArgumentException);
    std::ignore = TakeErrors();
}

TEST_F(Loaders, AModelIsPlacedAsAskedAndNeedsAGroup)
{
    const auto group = App::Asset()->CreateAssetGroup();
    const auto model = Await(CreateModelAsync(group, "tent", {1, 2, 3}, k_IdentityRotation, Node->GetTransform()));
    EXPECT_THAT(model->GetTransform().Position(), IsNear(Vector3(1, 2, 3)));
    // Without a group the call completes immediately with an empty handle.
    EXPECT_FALSE(CreateModelAsync(nullptr, "tent", nullptr).Result());
}

TEST_F(Loaders, GiveTheirAssetsBackWithTheirObjectAndOutliveTheManager)
{
    // Held weakly, so that the loader's reference alone decides whether the clip lives.
    const std::weak_ptr<AudioClip> clip = Await(Node->AddComponent<AudioLoader>()->LoadAssetAsync("horn"));
    Step();
    EXPECT_FALSE(clip.expired());
    Node->DestroyNow();
    Step();
    EXPECT_TRUE(clip.expired());

    Node = SceneObject::Create("late");
    EXPECT_TRUE(Await(Node->AddComponent<SceneObjectLoader>()->LoadAsync("tent")));
    // The managers go first, so the loader has to let go of its asset with no manager left.
    RemoveManagers();
    Node->DestroyNow();
}

TEST_F(Loaders, OnlyTheLatestOfOverlappingSpritesIsShown)
{
    const auto image = Node->AddComponent<Image>();
    const auto loader = Node->AddComponent<SpriteLoader>();
    Await(loader->SetSprite("b", false));

    // Left unfinished on purpose while a second request overtakes it; the image is switched off in
    // the meantime.
    const Task<> slow = loader->SetSprite("far/a", false);
    EXPECT_FALSE(image->Enabled());
    Await(loader->SetSprite("b", true));
    // Awaited last, so the overtaken load has had its chance to replace the newer sprite.
    Await(slow);
    EXPECT_EQ(image->GetSprite()->Name(), "b");
    // The flag `true` makes the image take the sprite's size, 8 by 4; "far/a" would have given 2
    // by 2.
    EXPECT_EQ(image->GetRect().Size(), Vector2(8, 4));

    Await(loader->SetSprite("absent", true));
    // A failed load clears the old sprite and still switches the image back on.
    EXPECT_TRUE(image->Enabled() && !image->GetSprite());
    std::ignore = TakeErrors();
}

TEST_F(Loaders, ASpriteThatArrivesAfterItsNodeWasHiddenKeepsTheImagesSize)
{
    const auto image = Node->AddComponent<Image>();
    const Vector2 size = image->GetRect().Size();
    const Task<> loading = Node->AddComponent<SpriteLoader>()->SetSprite("far/a", true);
    // Hidden before the sprite arrives: the sprite is still set, but the size asked for with
    // `true` is not applied.
    Node->SetActive(false);
    Await(loading);
    EXPECT_TRUE(image->GetSprite());
    EXPECT_EQ(image->GetRect().Size(), size);
}
