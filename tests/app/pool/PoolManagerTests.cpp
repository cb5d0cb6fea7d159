/*
 * Checks that a recycled object is disposed, kept and initialised again when it is handed out once
 * more. Shell records those hooks in order, while Stray is a class the manager was never asked
 * for.
 */
#include "app/managers/pool/PoolManager.h"
#include "tests/app/support/AppTest.h"

using namespace Engine;
using namespace Testing;
using namespace TqGame::AOT::Pool;

namespace
{

struct Shell final : RecyclableObject
{
    void OnCreate() override { Calls.push_back("init"); }
    void OnDispose() override { Calls.push_back("dispose"); }
    Lines Calls;
};

struct Stray final : RecyclableObject
{
    void OnDispose() override { Disposed = true; }
    bool Disposed = false;
};

struct Pools : AppTest
{
    PoolManager& Pool = Start<PoolManager>();
};

} // namespace

TEST_F(Pools, HandARecycledObjectOutAgainDisposedAndInitialised)
{
    const auto first = Pool.GetObject<Shell>();
    const auto second = Pool.GetObject<Shell>();
    EXPECT_NE(first, second);

    Pool.RecycleObject(first);
    EXPECT_EQ(Pool.GetObject<Shell>(), first);
    EXPECT_THAT(first->Calls, ElementsAre("init", "dispose", "init"));
}

TEST_F(Pools, IgnoreAnObjectOfAClassWithoutAPoolAndEmptyAtTheStop)
{
    const auto stray = std::make_shared<Stray>();
    Pool.RecycleObject(stray);
    EXPECT_FALSE(stray->Disposed);

    const auto shell = Pool.GetObject<Shell>();
    Stop<PoolManager>();
    // The stop has dropped the pools, so this return is ignored and no dispose is recorded. The
    // test still holds shell, so its address cannot be reused and a different pointer below proves
    // a new object.
    Pool.RecycleObject(shell);
    EXPECT_THAT(shell->Calls, ElementsAre("init"));
    Start<PoolManager>();
    EXPECT_NE(Pool.GetObject<Shell>(), shell);
}
