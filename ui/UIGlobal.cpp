/*
 * Holds the one running context of the interface: configuration, class registry, drag manager and
 * root. Initialize fills it and builds the root, and the other functions answer from it. Dispose
 * ends the root and drops the configuration and registry, while Forget, run at shutdown, also
 * clears the pools and the last two pointers.
 */
#include "ui/UIGlobal.h"

#include "engine/core/FrameLoop.h"
#include "ui/UIBasePool.h"
#include "ui/UIRoot.h"

namespace TqGame::UI
{

using namespace Engine;

void UIFactory::Register(std::int32_t hash, const UIClass& type)
{
    if (type && !type.IsAbstract)
        m_Types.emplace(hash, type);
}

UIClass UIFactory::GetUIBaseType(std::int32_t hash) const
{
    const auto found = m_Types.find(hash);
    // An unknown code gives the empty class, whose Create throws.
    return found == m_Types.end() ? UIClass() : found->second;
}

namespace UIGlobal
{
namespace
{

std::shared_ptr<UIConfig> s_Config;
std::optional<UIFactory> s_Factory;
std::shared_ptr<UI::DragManager> s_DragManager;
std::shared_ptr<UI::UIRoot> s_UIRoot;

const UIConfig& Config()
{
    static const UIConfig k_None;
    // The empty fallback spares the functions below a null check: without a configuration, assets
    // are null and callbacks unset.
    return s_Config ? *s_Config : k_None;
}

/// Nothing of one runtime may reach the next.
void Forget()
{
    Dispose();
    UIBasePool::Clear();
    s_DragManager.reset();
    s_UIRoot.reset();
}

} // namespace

std::shared_ptr<UI::UIRoot> Initialize(std::shared_ptr<UIConfig> config)
{
    // Removed before it is added, so repeated calls leave a single registration.
    FrameLoop::OnShutdown().Remove(Forget);
    FrameLoop::OnShutdown().Add(Forget);

    s_Config = std::move(config);
    // A fresh registry drops the codes of an earlier run. Since Register does nothing without a
    // registry, classes must be registered after this point.
    s_Factory.emplace();
    s_DragManager = std::make_shared<UI::DragManager>();
    // Cleared first, so that an exception from Create does not leave an earlier root in place.
    s_UIRoot.reset();
    s_UIRoot = UI::UIRoot::Create();
    if (!s_UIRoot)
        throw InvalidOperationException("The UI configuration needs a root template with a UIRootDisplay on top.");
    // The root is already stored here, so hooks that run during its initialization can reach it
    // through UIRoot().
    s_UIRoot->Initialize();
    return s_UIRoot;
}

void Dispose()
{
    // The local copy keeps the root alive during the call. The configuration goes afterwards, so
    // dispose hooks can still use it.
    if (const auto root = s_UIRoot)
        root->Dispose();
    s_Config.reset();
    s_Factory.reset();
}

void Register(std::int32_t hash, const UIClass& type)
{
    if (s_Factory)
        s_Factory->Register(hash, type);
}

UIClass GetUIBaseType(std::int32_t hash)
{
    return s_Factory ? s_Factory->GetUIBaseType(hash) : UIClass();
}

std::shared_ptr<UIBase> CreateUIBase(const UIClass& type)
{
    // The game's function, when set, replaces the default entirely and also receives an empty
    // class.
    return Config().InternalCreateUIBaseFunc ? Config().InternalCreateUIBaseFunc(type) : type.Create();
}

void SetSprite(UIImage& image, const std::string& spriteName)
{
    if (Config().InternalLoadSpriteFunc)
        Config().InternalLoadSpriteFunc(image, spriteName);
}

std::optional<std::string> Localize(const std::string& key)
{
    return Config().InternalTransferLocalizationFunc ? Config().InternalTransferLocalizationFunc(key) : std::nullopt;
}

void PlayAudio(UIBase& base, const std::shared_ptr<AudioClip>& clip)
{
    if (base && clip && Config().InternalPlayAudioFunc)
        Config().InternalPlayAudioFunc(base, clip);
}

std::shared_ptr<Template> GetUIRootAsset()
{
    return Config().RootAsset;
}

std::shared_ptr<Template> GetUIClickEffectAsset()
{
    return Config().ClickEffectAsset;
}

std::shared_ptr<Material> GetUIGrayMaterialAsset()
{
    return Config().GrayMaterialAsset;
}

Handle<Camera> GetCamera()
{
    return Config().UICamera;
}

bool GetVibrateConfig()
{
    return Config().EnableVibrate;
}

bool GetClickEffectConfig()
{
    // The switch is on by default, so the asset decides too: a default configuration has none and
    // gives false.
    return Config().ClickEffectAsset && Config().EnableClickEffect;
}

const std::shared_ptr<UI::DragManager>& DragManager()
{
    return s_DragManager;
}

const std::shared_ptr<UI::UIRoot>& UIRoot()
{
    // This is a reference to the stored pointer, which changes with Initialize and at shutdown;
    // copy it to hold on to one root.
    return s_UIRoot;
}

} // namespace UIGlobal
} // namespace TqGame::UI
