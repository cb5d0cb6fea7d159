#pragma once

#include "engine/canvas/Image.h"
#include "engine/graphics/MeshRenderer.h"

namespace Engine
{

/// Holds the sprite of an object outside any canvas. It draws nothing itself.
class SpriteRenderer final : public Renderer
{
public:
    void Read(const Field& field) override;

    std::shared_ptr<Sprite> SharedSprite;
};

} // namespace Engine
