/*
 * Measures whole frames of a virtual list: scrolling by a row, standing still, and being drawn
 * offscreen. ListPage parses the templates, creates the list under a new UI root, and hands the
 * grid callbacks that size the content, place each row and set its title. The row count is set
 * after the callbacks, and one frame is stepped so the list is laid out before measuring. The
 * clock is manual, and each frame advances by k_Delta.
 */
#include "benchmarks/support/Allocations.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Controls.h"
#include "engine/graphics/Graphics.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Template.h"
#include "ui/UIList.h"
#include "ui/UIRoot.h"
#include "ui/UIUtility.h"

using namespace Engine;
using namespace TqGame::UI;

namespace
{

constexpr float k_RowHeight = 64;
constexpr float k_Delta = 1.0f / 60;

// The scroll view finds its content by the id "grid". The grid's height is 0 here because a
// callback computes it from the row count.
constexpr std::string_view k_List = R"({"components": [{"type": "Image"}, {"type": "RectClip"},
        {"type": "ScrollView", "content": "grid"}, {"type": "UIListDisplay", "virtual": true}],
    "children": [{"id": "grid", "components": [
        {"type": "RectTransform", "anchor": [0, 1], "pivot": [0, 1], "size": [1280, 0]},
        {"type": "UIGridDisplay", "origins": [{"name": "row", "components": [{"type": "Image", "cornerRadius": 8},
                {"type": "Button"}, {"type": "UIButtonDisplay", "buttonType": "Radio"}],
            "children": [{"name": "title", "components": [{"type": "Label"}, {"type": "UILabelDisplay"}]}]}]}]}]})";

std::shared_ptr<Template> Parse(std::string_view json)
{
    FieldContext context(std::make_shared<Document>("benchmark", json));
    return Template::Read(Field(context));
}

/// A screen-filling virtual list.
struct ListPage
{
    explicit ListPage(std::int32_t rows, Display output = Display::None)
        : Frames({.Output = output, .ManualClock = true})
    {
        const auto config = std::make_shared<UIConfig>();
        config->RootAsset = Parse(R"({"components": [{"type": "Canvas"}, {"type": "UIRootDisplay"}]})");
        Grid = UIUtility::CreateUIBase<UIList>(UIGlobal::Initialize(config).get(), Parse(k_List))->grid();
        // The full height, whether or not the rows exist: 1000 rows give 64,000.
        Grid->calculateLayoutInputVerticalHandle = [](RectTransform&, std::int32_t count) {
            return count * k_RowHeight;
        };
        Grid->setLayoutHorizontalHandle = [](std::int32_t, ItemWrapper& slot) {
            slot.SetInsetAndSizeFromParentEdge(Edge::Left, 0, 1280);
        };
        Grid->setLayoutVerticalHandle = [](std::int32_t index, ItemWrapper& slot) {
            slot.SetInsetAndSizeFromParentEdge(Edge::Top, index * k_RowHeight, k_RowHeight);
        };
        // Titles alternate, so neighbouring rows differ and a reused row may need new text.
        Grid->itemRenderer = [](std::int32_t index, UIBase& row) { row.SetTitle(index % 2 ? "步兵营" : "骑兵营"); };
        Grid->SetCount(rows);
        Frames.Step(k_Delta);
    }

    // Declared first, so the runtime is there before the grid is created and outlives it.
    Runtime Frames;
    std::shared_ptr<UIGrid> Grid;
};

/// A whole frame in which the list moves by one row, up and down its full length.
void ListScrollStep(benchmark::State& state)
{
    const auto rows = static_cast<std::int32_t>(state.range(0));
    // The last 12 rows, 768 units high, stay below the final position. The row count must be above
    // 12, or the remainder in the step would divide by zero.
    const std::int32_t travel = rows - 12;
    ListPage page(rows);
    std::int32_t frame = 0;
    const auto step = [&] {
        // A triangle wave. With 1000 rows, travel is 988: frame 1 gives row 1, frame 988 gives
        // 988, frame 989 gives 987, and frame 1976 is back at 0.
        const std::int32_t row = travel - std::abs(travel - ++frame % (2 * travel));
        page.Grid->rectTransform()->SetAnchoredPosition({0, row * k_RowHeight});
        page.Frames.Step(k_Delta);
    };
    // One full trip down and back, so every position has been visited and objects made on first
    // use exist before counting.
    for (int warmUp = 0; warmUp < 2 * travel; ++warmUp)
        step();

    const std::size_t before = FindObjects<SceneObject>().size();
    Benchmarks::MeasureWarm(state, step);
    // Stays at zero when scrolling reuses rows instead of creating objects.
    state.counters["instantiated"] = static_cast<double>(FindObjects<SceneObject>().size() - before);
    // Only the row template has a Button, so this counts the row objects.
    state.counters["elements"] = static_cast<double>(FindObjects<Button>().size());
}
BENCHMARK(ListScrollStep)->Arg(1000)->Arg(10000);

void ListIdleFrame(benchmark::State& state)
{
    ListPage page(1000);
    // A copy rather than a reference, so it keeps the counts from before the frames.
    const CanvasCounters before = Canvases::Counters();
    Benchmarks::MeasureWarm(state, [&] { page.Frames.Step(k_Delta); });
    const CanvasCounters& after = Canvases::Counters();
    // A total over all frames, including the 8 warm-up ones, not an average.
    state.counters["layouts"] = static_cast<double>(after.Layouts - before.Layouts);
    state.counters["rebuilds"] =
        static_cast<double>(after.MeshRebuilds + after.GraphicRebuilds - before.MeshRebuilds - before.GraphicRebuilds);
}
BENCHMARK(ListIdleFrame);

void ListDrawnFrame(benchmark::State& state)
{
    ListPage page(1000, Display::Offscreen);
    Benchmarks::MeasureWarm(state, [&] { page.Frames.Step(k_Delta); });
    state.counters["draws"] = static_cast<double>(Graphics::DrawCount());
}
BENCHMARK(ListDrawnFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
