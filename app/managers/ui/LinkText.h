#pragma once

#include "engine/canvas/Label.h"
#include "engine/canvas/Pointers.h"

namespace TqGame::AOT
{

struct HyperlinkInfo
{
    std::int32_t startIndex = 0; ///< Its first and last vertex: four for each code point of the shown text.
    std::int32_t endIndex = 0;
    std::string name;                ///< The URL.
    std::vector<Engine::Rect> boxes; ///< One for each line, in the text's local space.
};

/// Text in which <a href=URL>label</a> shows as its label, and opens the URL when that is clicked.
class LinkText : public Engine::Label, public Engine::IClickHandler
{
public:
    LinkText() { RaycastTarget = true; }

    [[nodiscard]] const std::vector<HyperlinkInfo>& Links() const { return m_HrefInfos; }

    void SetVerticesDirty() override;
    void OnPointerClick(const Engine::PointerEvent& event) override;

protected:
    /// The text without its link markup. It lists the links on the way.
    virtual std::string GetOutputText(std::string_view text);
    void OnPopulateMesh(std::vector<Engine::Quad>& quads) override;

private:
    std::string m_OutputText;
    std::vector<HyperlinkInfo> m_HrefInfos;
};

/// Opens the id of a clicked <link> tag in its object's label as a URL.
class LinkOpenerURL final : public Engine::Component, public Engine::IClickHandler
{
public:
    /// Without one, the click is taken as the canvas shows it.
    void SetCamera(Engine::Handle<Engine::Camera> camera) { m_Camera = camera; }

    void OnPointerClick(const Engine::PointerEvent& event) override;

private:
    void Awake() override;

    Engine::Handle<Engine::Camera> m_Camera;
};

} // namespace TqGame::AOT
