/*
 * Plays a scripted battle and checks it as it goes. Play runs its steps in a fixed order on one
 * shared field: the first opens it, and the later ones count on the time and the orders that went
 * before. A step gives orders, turns frames through m_Step, then reads the armies or the screen,
 * and Expect throws at the first result that does not hold.
 */
#include "sample/battle/BattleTour.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"

using namespace Engine;

namespace Sample
{
namespace
{

/// Just over a logic period, so that every frame is a logic frame.
constexpr float k_Delta = 0.1001f;
// 32 files of 28 ranks make 896 soldiers.
constexpr int k_ArmySize = Army::k_Files * Army::k_Ranks;

void Expect(bool holds, const std::string& what)
{
    if (!holds)
        throw InvalidOperationException("The tour expected " + what + ".");
}

/// Whether a good many pixels of the screen are strongly of one channel's colour.
bool Shows(int channel)
{
    constexpr int k_LeastPixels = 2000;
    // A pixel counts when the channel holds more than two thirds of its sum: for (200, 40, 40),
    // 600 exceeds 560. Black never counts, as 0 does not exceed 0.
    const auto isStrong = [&](Color32 pixel) { return 3 * pixel[channel] > 2 * (pixel.r + pixel.g + pixel.b); };
    return std::ranges::count_if(Graphics::Screenshot().Pixels, isStrong) > k_LeastPixels;
}

double Brightness()
{
    const Bitmap screen = Graphics::Screenshot();
    double sum = 0;
    for (const Color32 pixel : screen.Pixels)
        sum += pixel.r + pixel.g + pixel.b;
    return sum / static_cast<double>(screen.Pixels.size());
}

} // namespace

void BattleTour::Play()
{
    Muster();
    Drill();
    March();
    Clash();
    Nightfall();
    m_Field->Close();
    m_Step(k_Delta);
}

void BattleTour::Muster()
{
    const Task<Handle<Battlefield>> opening = Battlefield::Open();
    Expect(opening.IsDone(), "the battle to open at once");
    m_Field = opening.Result();
    Picture("battle-armies");
    Expect(Shows(0) && Shows(2), "a red and a blue army on the screen");

    constexpr Vector2 k_Drag{30, -20};
    const Vector2 before = m_Field->View().WorldToScreenPoint(Terrain::k_Center);
    m_Field->Pan(k_Drag);
    const Vector2 after = m_Field->View().WorldToScreenPoint(Terrain::k_Center);
    // Pan reckons with one scale for the whole view, though perspective changes it from place to
    // place, so a miss of less than 3 pixels passes.
    Expect(glm::distance(after, before + k_Drag) < 3, "the ground to follow a drag");
}

void BattleTour::Drill()
{
    // The army steps back to dress its ranks; the battle core tells of each pawn that reaches his place.
    constexpr Vector3 k_Back{-5, 0, 0};
    constexpr int k_MostFrames = 40;
    const Vector3 line = m_Field->ArmyCenter(Side::Player) + k_Back;
    m_Field->OrderArmyTo(m_Field->View().WorldToScreenPoint(Terrain::OnGround(line)));
    // Asked before a frame has turned, so that arrivals left from an earlier march cannot pass for
    // this one's.
    Expect(m_Field->Arrivals(Side::Player) == 0, "nobody there before the order has been carried out");
    m_Field->View().SetEnabled(false);
    // Stops as soon as all have come; 40 frames, about 4 seconds, are the limit.
    for (int frame = 0; frame < k_MostFrames && m_Field->Arrivals(Side::Player) < k_ArmySize; ++frame)
        m_Step(k_Delta);
    m_Field->View().SetEnabled(true);
    Expect(m_Field->Arrivals(Side::Player) == k_ArmySize, "every soldier to arrive where he was sent, but " +
                                                              std::to_string(m_Field->Arrivals(Side::Player)) + " of " +
                                                              std::to_string(k_ArmySize) + " did");
    Expect(glm::distance(m_Field->ArmyCenter(Side::Player), line) < 1, "the army on its new line");
    Picture("battle-drill");
}

void BattleTour::March()
{
    const Vector3 camp = m_Field->ArmyCenter(Side::Player);
    m_Field->OrderArmyTo(m_Field->View().WorldToScreenPoint(m_Field->ArmyCenter(Side::Enemy)));
    Skip(16);
    Picture("battle-march");
    Expect(m_Field->ArmyCenter(Side::Player).x > camp.x + 4, "the army to march where it was sent");
}

void BattleTour::Clash()
{
    // These 26 frames follow on the 17 of the march, so the losses depend on both.
    Skip(26);
    Picture("battle-clash");
    Expect(m_Field->Survivors(Side::Player) < k_ArmySize && m_Field->Survivors(Side::Enemy) < k_ArmySize,
           "losses on both sides");

    m_Field->LookAt(Terrain::OnGround(Terrain::k_Center + Vector3(0, 0, -13)), 26);
    Picture("battle-melee");
}

void BattleTour::Nightfall()
{
    const auto content = std::make_shared<FolderSource>(SAMPLE_ENVIRONMENTS);
    const auto day = content->Load<Battlefield::Environment>("day.json");
    const auto night = content->Load<Battlefield::Environment>("night.json");

    m_Field->LookAt(Terrain::OnGround(Terrain::k_Center + Vector3(0, 0, -4)), 50);
    // Infinity lets the first picture pass. From then on each must be more than a tenth darker
    // than the last, so 300 has to be followed by less than 270.
    double before = std::numeric_limits<double>::infinity();
    for (const auto& [name, progress] : {std::pair("battle-day", 0.0f), {"battle-dusk", 0.5f}, {"battle-night", 1}})
    {
        m_Field->BlendLighting(*day, *night, progress);
        Picture(name);
        const double now = Brightness();
        Expect(now < 0.9 * std::exchange(before, now), "the field to grow darker");
    }
}

void BattleTour::Skip(int frames) const
{
    m_Field->View().SetEnabled(false);
    for (; frames > 0; --frames)
        m_Step(k_Delta);
    m_Field->View().SetEnabled(true);
}

void BattleTour::Picture(const std::string& name) const
{
    // The frame is turned first so that the picture shows what was just changed; it also moves the
    // battle on by one logic frame.
    m_Step(k_Delta);
    m_Save(name);
}

} // namespace Sample
