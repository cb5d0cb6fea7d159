/*
 * Builds canvases from JSON and checks layout, hit testing, drawing and text against positions
 * worked out by hand. The screen starts at 400 by 400 pixels with y pointing up, so its centre is
 * 200, 200. An element that lists a RectTransform without a size is 100 by 100, and one that lists
 * none fills its parent; many of the expected numbers rest on this. Tests that read pixels use the
 * offscreen fixture and need a Step before the screenshot.
 */
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Screen.h"
#include "tests/support/CanvasTest.h"

using namespace Engine;
using namespace Testing;

namespace
{

// The extra fields are pasted directly after the canvas type, so a non-empty text must begin with
// a comma.
Handle<SceneObject> MakeCanvas(const std::string& children, const std::string& fields = "")
{
    const std::string canvas = R"({"name": "canvas", "components": [{"type": "Canvas")" + fields + "}],";
    return CanvasTest::Parse(canvas + R"("children": [)" + children + "]}")->Instantiate();
}

// A miss gives an empty name, which lets tests compare hits and misses alike.
std::string HitAt(Vector2 pixel)
{
    const Handle<SceneObject> hit = Canvases::Raycast(pixel);
    return hit ? hit->Name() : "";
}

struct DrawnCanvas : CanvasTest
{
    DrawnCanvas() : CanvasTest(Display::Offscreen) {}
};

using Rects = CanvasTest;
using Labels = CanvasTest;

} // namespace

TEST_F(Rects, AreValidAtOnceAndFollowTheScreen)
{
    MakeCanvas(R"({"name": "bar", "components": [{"type": "RectTransform", "margins": [10, 150, 30, 0]}], "children": [
        {"name": "badge", "components": [{"type": "RectTransform", "anchor": [1, 1], "pivot": [1, 1],
                                          "position": [-5, -5], "size": [20, 10]}]}]})",
               R"(, "referenceSize": [200, 200])");
    // The canvas is 200 units wide at a scale of 2. The bar keeps 200 - 10 - 30 = 160 by 200 - 150
    // = 50, and the badge's centre is at (170 - 5 - 10) * 2 = 310. No Step is needed for this.
    EXPECT_THAT(Get<RectTransform>("bar").Size(), IsNear(Vector2(160, 50)));
    EXPECT_THAT(CenterOf("badge"), IsNear(Vector2(310, 380)));

    Screen::SetSize({800, 400});
    Step();
    // The scale stays 2 while the canvas grows to 400 units, so the bar is 400 - 40 = 360 wide and
    // the badge moves with its right edge.
    EXPECT_THAT(Get<RectTransform>("bar").Size(), IsNear(Vector2(360, 50)));
    EXPECT_THAT(CenterOf("badge"), IsNear(Vector2(710, 380)));
}

TEST_F(Rects, KeepEitherTheirWorldOrTheirAnchoredPositionUnderANewParent)
{
    MakeCanvas(R"({"name": "box", "components": [{"type": "RectTransform", "position": [100, 0]}]},
                  {"name": "item", "components": [{"type": "RectTransform", "anchor": [0, 0], "position": [30, 40]}]})");
    RectTransform& item = Get<RectTransform>("item");

    item.SetParent(Get<Transform>("box"), true);
    EXPECT_THAT(item.ScreenCenter(), IsNear(Vector2(30, 40)));
    // The box covers 250 to 350 by 150 to 250. Measured from its lower left corner, the item at
    // (30, 40) is at (30 - 250, 40 - 150).
    EXPECT_THAT(item.AnchoredPosition(), IsNear(Vector2(-220, -110)));

    // Without keeping the world position, the anchored numbers stay and are now measured from the
    // canvas corner, which puts the item off the screen.
    item.SetParent(Get<Transform>("canvas(Clone)"), false);
    EXPECT_THAT(item.ScreenCenter(), IsNear(Vector2(-220, -110)));
}

// The camera is moved and turned so that a canvas that ignored it would miss. Its centre offset of
// (50, -70) must still appear at pixel (250, 130), at a depth of 100.
TEST_F(Rects, AgreeWithTheCameraOfTheirCanvas)
{
    const Handle<Camera> camera = SceneObject::Create("camera")->AddComponent<Camera>();
    camera->GetTransform().SetPosition({3, 4, -20});
    camera->GetTransform().SetRotation(FromEuler({20, 30, 0}));
    MakeCanvas(R"({"name": "a", "components": [{"type": "RectTransform", "position": [50, -70]}, {"type": "Image"}]})")
        ->GetComponent<Canvas>()
        ->SetWorldCamera(camera);

    EXPECT_THAT(camera->WorldToScreenPoint(Get<Transform>("a").Position()), IsNear(Vector3(250, 130, 100), 0.01f));
    EXPECT_THAT(Get<RectTransform>("a").ScreenToLocal({260, 130}, camera), IsNear(Vector2(10, 0), 0.01f));
    // The image reaches from 200 to 300 across, so the two probes lie one pixel to either side of
    // its edge.
    EXPECT_EQ(HitAt({299, 130}), "a");
    EXPECT_EQ(HitAt({301, 130}), "");
}

TEST_F(Rects, AreLinedUpByAGroupOnlyWhenSomethingChanged)
{
    MakeCanvas(R"({"name": "row", "components": [{"type": "RectTransform"},
            {"type": "LayoutGroup", "axis": "Horizontal", "spacing": 10, "fit": true}], "children": [
        {"name": "a", "components": [{"type": "RectTransform"}]},
        {"name": "b", "components": [{"type": "RectTransform", "size": [50, 100]}]}]})");
    Step();
    // The row is 100 + 10 + 50 = 160 wide and centred, so it starts at 120. The second item covers
    // 230 to 280, with its centre at 255.
    EXPECT_THAT(CenterOf("b"), IsNear(Vector2(255, 200)));

    const std::uint64_t layouts = Canvases::Counters().Layouts;
    Step(3);
    // Frames in which nothing changed must not lay anything out again.
    EXPECT_EQ(Canvases::Counters().Layouts, layouts);

    SceneObject::Find("a")->SetActive(false);
    Step();
    // An inactive child takes neither width nor spacing, which leaves the other one alone in the
    // middle.
    EXPECT_THAT(CenterOf("b"), IsNear(Vector2(200, 200)));
}

// Each case checks the colour and the hit at one pixel, so drawing and pointer handling cannot
// drift apart. The front image comes first in the list and would lie under its siblings without
// its own sorting order.
TEST_F(DrawnCanvas, ClipsSortsAndFadesForTheEyeAndForPointersAlike)
{
    MakeCanvas(R"(
        {"name": "front", "components": [{"type": "RectTransform", "position": [-150, 0]},
            {"type": "Canvas", "overrideSorting": true, "sortingOrder": 1}, {"type": "Image", "color": "#00ff00"}]},
        {"name": "back", "components": [{"type": "Image", "color": "#0000ff"}]},
        {"components": [{"type": "RectTransform"}, {"type": "RectClip"}], "children": [{"name": "clipped",
            "components": [{"type": "RectTransform", "size": [300, 300]}, {"type": "Image", "color": "#ff0000"}]}]},
        {"components": [{"type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false}], "children": [{"components": [
            {"type": "RectTransform", "position": [150, 0]}, {"type": "Image", "color": "#ff0000"}]}]})");
    Step();
    const Bitmap screen = Graphics::Screenshot();

    const std::tuple<Int2, Color, std::string> cases[] = {{{50, 200}, {0, 1, 0, 1}, "front"},
                                                          {{200, 249}, {1, 0, 0, 1}, "clipped"},
                                                          {{200, 251}, {0, 0, 1, 1}, "back"},
                                                          {{350, 200}, {0.5f, 0, 0.5f, 1}, "back"}};
    for (const auto& [pixel, color, hit] : cases)
    {
        EXPECT_THAT(ToColor(screen.At(pixel)), IsNear(color, 0.01f)) << hit;
        EXPECT_EQ(HitAt(pixel), hit);
    }
}

TEST_F(DrawnCanvas, FillsSlicesRoundsAndGreysImages)
{
    MakeCanvas(R"(
        {"components": [{"type": "RectTransform", "position": [-150, 0]},
                        {"type": "Image", "mode": "Filled", "fillAmount": 0.25}]},
        {"components": [{"type": "RectTransform", "position": [0, 150]},
                        {"type": "Image", "mode": "Filled", "fillMethod": "Radial", "fillAmount": 0.5}]},
        {"components": [{"type": "RectTransform", "position": [0, -150]}, {"type": "Image", "cornerRadius": 30}]},
        {"components": [{"type": "RectTransform", "position": [150, 0]},
            {"type": "Image", "color": "#ff0000", "material": "builtin:engine/materials/CanvasGray.material.json"}]},
        {"name": "sliced", "components": [{"type": "RectTransform"}, {"type": "Image", "mode": "Sliced"}]})");
    const Color32 red(255, 0, 0, 255);
    const auto texture = std::make_shared<Texture>(Bitmap{{3, 1}, {red, Color32(255), red}});
    // Point filtering keeps the red and white texels from blending, so single pixels can be
    // compared.
    texture->SetFilter(FilterMode::Point);
    // A border of one texel on the left and right keeps its size when sliced: column 150 is red
    // and 151 already white. Plain stretching would make the first third red.
    Get<Image>("sliced").SetSprite(std::make_shared<Sprite>(texture, std::nullopt, Vector4(1, 0, 1, 0)));
    Step();
    const Bitmap screen = Graphics::Screenshot();

    // The quarter fill covers x from 0 to 25, so 24 is white and 26 black. The radial half covers
    // the right side. Pixel (152, 2) is cut away by the corner radius, while (152, 50) on the
    // straight side is not. Pure red turns into a grey of 0.3.
    const std::pair<Int2, Color> cases[] = {
        {{24, 200}, k_White},  {{26, 200}, k_Black},       {{240, 310}, k_White},
        {{160, 310}, k_Black}, {{152, 2}, k_Black},        {{152, 50}, k_White},
        {{151, 200}, k_White}, {{150, 200}, ToColor(red)}, {{350, 200}, {0.3f, 0.3f, 0.3f, 1}}};
    for (const auto& [pixel, color] : cases)
        EXPECT_THAT(ToColor(screen.At(pixel)), IsNear(color, 0.01f)) << pixel.x << ", " << pixel.y;
}

TEST_F(DrawnCanvas, DrawsBoxesAndChineseTextInOneCallAndRestsWhenIdle)
{
    MakeCanvas(R"({"components": [{"type": "Image", "color": "#000040", "cornerRadius": 8}]},
                  {"name": "text", "components": [{"type": "Label", "text": "一", "fontSize": 200}]})");
    // Counts bright red values down the middle column. The background has no red, so only the
    // white glyph is counted.
    const auto inkInColumn = [] {
        const Bitmap screen = Graphics::Screenshot();
        int count = 0;
        for (int y = 0; y < screen.Size.y; ++y)
            count += screen.At({200, y}).r > 128;
        return count;
    };
    Step();
    const int oneStroke = inkInColumn();
    // Without this lower bound a blank screen would pass the last comparison too, since 0 is three
    // times 0.
    EXPECT_GT(oneStroke, 8);
    // The rounded box and the text must share one draw call.
    EXPECT_EQ(Graphics::DrawCount(), 1);

    const CanvasCounters before = Canvases::Counters();
    Step(2);
    EXPECT_EQ(Canvases::Counters().MeshRebuilds, before.MeshRebuilds);
    EXPECT_EQ(Canvases::Counters().GraphicRebuilds, before.GraphicRebuilds);

    // Enough large glyphs to fill the atlas, which must not disturb the text that is shown.
    Get<Label>("text").SetText("三");
    const std::uint32_t epoch = GlyphAtlas::Epoch();
    Step();
    // Asking for new large glyphs goes on until the epoch changes, so the loop needs no knowledge
    // of the atlas size.
    for (char32_t code = U'中'; GlyphAtlas::Epoch() == epoch; ++code)
        std::ignore = Font::Default()->GetGlyph(code, 250, false);
    Step();
    // The new text has three horizontal strokes where the first had one, so the column should hold
    // about three times the ink.
    EXPECT_NEAR(inkInColumn(), 3 * oneStroke, 6);
}

TEST_F(Labels, BreakLinesAtSpacesAndBetweenIdeographs)
{
    // At size 20 an ideograph is 20 wide, so four fit into 82 and a fifth does not.
    MakeCanvas(R"({"name": "text", "components": [{"type": "RectTransform", "size": [82, 100]},
                                                  {"type": "Label", "fontSize": 20}]})");
    // A line may not begin with the comma, so the ideograph before it moves down as well. A run
    // without spaces is broken where it is full. At size 40 the third ideograph fills the line: 20
    // + 20 + 40 = 80. Tags that do not match are shown as written.
    const std::pair<std::string, std::string> cases[] = {{"go north now", "go north |now"},
                                                         {"正在加载资源", "正在加载|资源"},
                                                         {"正在加载，稍候", "正在加|载，稍候"},
                                                         {"0000000000", "0000000|000"},
                                                         {"a\nb", "a\n|b"},
                                                         {"<b>正在</b><size=40>加载", "正在加|载"},
                                                         {"<i></b>", "<i></b>"}};
    Label& label = Get<Label>("text");
    for (const auto& [text, expected] : cases)
    {
        label.SetText(text);
        std::u32string shown;
        float baseline = label.Characters().front().Pen.y;
        for (const PlacedCharacter& character : label.Characters())
        {
            // A change of the baseline marks the start of a new line, and the exchange remembers
            // the latest one for the next character.
            if (std::exchange(baseline, character.Pen.y) != character.Pen.y)
                shown += '|';
            if (character.Code != 0)
                shown += character.Code;
        }
        EXPECT_EQ(ToUtf8(shown), expected);
        // There is one quad for every code point of the source text, including those inside tags.
        EXPECT_EQ(label.Quads().size(), ToUtf32(text).size());
    }
}

TEST_F(Labels, AlignAndApplyTheirTags)
{
    MakeCanvas(R"({"name": "text", "components": [{"type": "Label", "fontSize": 20, "alignment": "LowerRight"}]})");
    // The handler is set before the text, because the sprite tag has to find its picture by name.
    TextAssets::Settings().SpriteRequested = [](const std::string& name) {
        return name == "coin" ? std::make_shared<Sprite>(std::make_shared<Texture>(Int2(8, 4))) : nullptr;
    };
    Label& label = Get<Label>("text");
    label.SetText("<sprite=coin><link=\"a\"><color=#ff000080>金</color></link>币");

    const std::vector<PlacedCharacter>& characters = label.Characters();
    const PlacedCharacter gold = *std::ranges::find(characters, U'金', &PlacedCharacter::Code);
    // The sprite is twice as wide as high and takes 40 beside two glyphs of 20, so the line is 80
    // wide and starts at 200 - 80 = 120.
    EXPECT_NEAR(characters.front().Pen.x, 120, 0.01);
    EXPECT_THAT(characters.back().Cell().Min, IsNear(Vector2(180, -200), 0.01f));
    EXPECT_THAT(gold.Style.Tint, IsNear(Color(1, 0, 0, 0.5f), 0.01f));
    // The colour and the link both end at their closing tags, so the last glyph has neither.
    EXPECT_EQ(characters.back().Style.Tint, k_White);
    EXPECT_EQ(label.LinkAt(gold.Cell().Center()), "a");
    EXPECT_EQ(label.LinkAt(characters.back().Cell().Center()), std::nullopt);
}
