/*
 * Returns the task of the SpriteLoader on the image's own scene object, so whoever awaits it waits
 * for that load.
 */
#include "app/managers/ui/UIExtensions.h"

#include "app/managers/asset/AssetLoaders.h"
#include "ui/Widgets.h"

namespace TqGame::AOT
{

Engine::Task<> SetSprite(const TqGame::UI::UIImage& image, std::string spriteName, bool nativeSize)
{
    const auto loader = TqGame::UI::AcquiredComponent<Asset::SpriteLoader>(*image.sceneObject());
    return loader->SetSprite(std::move(spriteName), nativeSize);
}

} // namespace TqGame::AOT
