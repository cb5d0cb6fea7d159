#pragma once

#include "engine/canvas/Graphic.h"
#include "foundation/utils/SceneUtils.h"
#include "ui/UIGlobal.h"

namespace Engine
{
class RawImage;
}

namespace TqGame::UI
{

namespace UIUtility
{

/// A bound copy of the template, under the template's own name. Null without a template; an InvalidDataException
/// when its top node has no display.
std::shared_ptr<UIBase> CreateUIBase(Engine::Handle<Engine::RectTransform> parent,
                                     const std::shared_ptr<Engine::Template>& origin);

/// Without a parent when that element does not exist. Null when the copy is no `T`.
template <std::derived_from<UIBase> T>
std::shared_ptr<T> CreateUIBase(const UIBase* parent, const std::shared_ptr<Engine::Template>& origin)
{
    return std::dynamic_pointer_cast<T>(CreateUIBase(parent && *parent ? parent->rectTransform() : nullptr, origin));
}

[[nodiscard]] std::shared_ptr<UIBase> CreateUIComponentByHashCode(std::int32_t hash);

/// On a new, inactive node that fills its parent.
Engine::Handle<UIDisplay> CreateDefaultDisplay(std::string name, Engine::Handle<Engine::RectTransform> parent);

/// Gives an element that code has made a node of its own, which is active and fills the root.
void BindUnderRoot(std::shared_ptr<UIBase> element, std::string name);

} // namespace UIUtility

namespace LocalUtility
{

/// A character each for the UTC year, month, day, hour, minute and second, and then the index.
[[nodiscard]] std::string CreateTimeStamp(std::int32_t index);

} // namespace LocalUtility

/// An area that takes pointers and shows nothing.
class NonDrawingGraphic final : public Engine::Graphic
{
public:
    void SetVerticesDirty() override {}
    void SetMaterialDirty() override {}

private:
    void OnPopulateMesh(std::vector<Engine::Quad>&) override {}
};

// Operations on scene objects.

/// The node's element; null when it has none, or it is no `T`.
template <typename T = UIBase>
[[nodiscard]] std::shared_ptr<T> GetUI(const Engine::SceneObject& node)
{
    const Engine::Handle<UIDisplay> display = node.GetComponent<UIDisplay>();
    return display ? std::dynamic_pointer_cast<T>(display->UI()) : nullptr;
}

template <typename T>
Engine::Handle<T> AcquiredComponent(Engine::SceneObject& node)
{
    return Utils::GetOrAddComponent<T>(node);
}

template <typename T>
[[nodiscard]] bool HasComponent(const Engine::SceneObject& node, bool checkChildren)
{
    return static_cast<bool>(checkChildren ? node.GetComponentInChildren<T>(true) : node.GetComponent<T>());
}

void SetGray(Engine::Graphic& graphic, bool gray);

/// Every graphic of the node and its active descendants.
void SetGray(const Engine::SceneObject& node, bool gray);

// Operations on rectangles and elements.

/// Fills the parent, unscaled and unturned.
void SetNormalize(Engine::RectTransform& rectTransform);
void SetNormalize(const UIBase& element);

/// Whether it sticks out of `root`, and the move that would bring it back in. It is not moved.
bool ClampAnchoredPosition(const Engine::RectTransform& rectTransform, const Engine::RectTransform& root,
                           Engine::Vector2& delta);

/// A plain copy under the element: nothing is bound.
Engine::Handle<Engine::SceneObject> CreateUIChild(const UIBase& parent, const Engine::Template& origin);

// Operations on cameras and raw images.

/// Has the camera draw into the image, at the size of the screen.
void RenderRawImage(Engine::Camera& camera, Engine::RawImage& rawImage);
void ReleaseRenderTexture(Engine::Camera& camera);

/// Hides the image for this frame, and then shows in it that frame's screen, shrunk eightfold and passed through
/// `material`. The image owns the result.
void CaptureTexture(Engine::RawImage& rawImage, std::shared_ptr<Engine::Material> material,
                    Engine::Action<> callback = nullptr);

} // namespace TqGame::UI
