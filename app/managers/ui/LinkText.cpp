/*
 * Shows anchor markup as plain captions and finds the link under a click. SetVerticesDirty strips
 * the markup and notes which vertices belong to each caption, OnPopulateMesh turns those ranges
 * into boxes, and OnPointerClick tests the boxes. A second component serves a plain Label by
 * asking the label itself for the link.
 */
#include "app/managers/ui/LinkText.h"

#include "engine/core/Text.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Template.h"

namespace TqGame::AOT
{

using namespace Engine;

namespace
{

const ComponentRegistration<LinkText> k_LinkText;
const ComponentRegistration<LinkOpenerURL> k_LinkOpenerURL;

constexpr std::string_view k_Open = "<a href=";
constexpr std::string_view k_Close = "</a>";
constexpr std::int32_t k_VerticesPerQuad = 4;

struct Anchor
{
    std::string_view Before;
    std::string_view Url;
    std::string_view Caption;
    std::string_view After;
};

/// The first match of "<a href=([^>\n\s]+)>(.*?)(</a>)".
std::optional<Anchor> FindAnchor(std::string_view text)
{
    for (std::size_t at = text.find(k_Open); at != text.npos; at = text.find(k_Open, at + 1))
    {
        const std::size_t url = at + k_Open.size();
        const std::size_t end = text.find_first_of("> \t\n\v\f\r", url);
        // With no terminator, `end` is npos and this search fails too, so text[end] below stays in
        // range. No closing tag here means none for a later opening either.
        const std::size_t close = text.find(k_Close, end);
        if (close == text.npos)
            break;
        // An empty URL, or one cut off by white space, is no link; the search goes on at the next
        // opening.
        if (end > url && text[end] == '>')
        {
            return Anchor{text.substr(0, at), text.substr(url, end - url), text.substr(end + 1, close - end - 1),
                          text.substr(close + k_Close.size())};
        }
    }
    return std::nullopt;
}

std::int32_t VertexCountOf(std::string_view text)
{
    return k_VerticesPerQuad * static_cast<std::int32_t>(ToUtf32(text).size());
}

void MeasureBoxes(HyperlinkInfo& link, const std::vector<Quad>& quads)
{
    link.boxes.clear();
    // Stops at the quads that exist, which may be fewer than the text's code points. An empty
    // caption ends before it starts, so it gets no box.
    const auto end = std::min<std::int64_t>(link.endIndex, std::ssize(quads) * k_VerticesPerQuad);
    for (std::int32_t i = link.startIndex; i < end; ++i)
    {
        const Vector2 vertex = quads[i / k_VerticesPerQuad].Corners[i % k_VerticesPerQuad];
        if (link.boxes.empty() || vertex.x < link.boxes.back().Min.x) // it has wrapped
            link.boxes.push_back({vertex, Vector2(0)});
        Rect& box = link.boxes.back();
        const Vector2 min = glm::min(box.Min, vertex);
        box = {min, glm::max(box.Max(), vertex) - min};
    }
}

} // namespace

void LinkText::SetVerticesDirty()
{
    Label::SetVerticesDirty();
    // The links are listed anew without boxes, so no click finds one until the mesh is populated.
    m_OutputText = GetOutputText(Text());
}

void LinkText::OnPointerClick(const PointerEvent& event)
{
    const Vector2 point = GetRect().ScreenToLocal(event.Position);
    for (const HyperlinkInfo& link : m_HrefInfos)
    {
        if (std::ranges::any_of(link.boxes, [=](Rect box) { return box.Contains(point); }))
            return Platform::OpenUrl(std::string(link.name));
    }
}

std::string LinkText::GetOutputText(std::string_view text)
{
    m_HrefInfos.clear();
    std::string output;
    std::int32_t vertices = 0;
    while (const std::optional<Anchor> anchor = FindAnchor(text))
    {
        // For "a <a href=u>bc</a> d" the caption starts at 4 * 2 = 8 and ends at 8 + 4 * 2 - 1 =
        // 15. The markup is not counted, as it makes no quads.
        const std::int32_t start = vertices + VertexCountOf(anchor->Before);
        vertices = start + VertexCountOf(anchor->Caption);
        m_HrefInfos.push_back({start, vertices - 1, std::string(anchor->Url)});
        output.append(anchor->Before).append(anchor->Caption);
        text = anchor->After;
    }
    return output.append(text);
}

void LinkText::OnPopulateMesh(std::vector<Quad>& quads)
{
    PopulateText(m_OutputText, quads);
    for (HyperlinkInfo& link : m_HrefInfos)
        MeasureBoxes(link, quads);
}

void LinkOpenerURL::OnPointerClick(const PointerEvent& event)
{
    Label& label = Deref(Owner().GetComponent<Label>(), "link opener's label");
    if (const auto url = label.LinkAt(label.GetRect().ScreenToLocal(event.Position, m_Camera)))
        Platform::OpenUrl(*url);
}

void LinkOpenerURL::Awake()
{
    if (const Handle<Label> label = Owner().GetComponent<Label>())
        label->RaycastTarget = true;
}

} // namespace TqGame::AOT
