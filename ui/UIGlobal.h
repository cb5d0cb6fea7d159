#pragma once

#include "ui/UIBase.h"

namespace Engine
{
class AudioClip;
class Material;
class Template;
} // namespace Engine

namespace TqGame::UI
{

class DragManager;
class UIRoot;

/// A class derived from `Base` as a value: its type, and the way to make one. By default it is no class.
template <typename Base>
struct ClassOf
{
    template <std::derived_from<Base> T>
    [[nodiscard]] static ClassOf Of()
    {
        ClassOf type{Engine::TypeOf<T>(), std::is_abstract_v<T>};
        if constexpr (std::default_initializable<T>)
            type.Constructor = []() -> std::shared_ptr<Base> { return std::make_shared<T>(); };
        return type;
    }

    /// An ArgumentException without a class, or without a default constructor.
    [[nodiscard]] std::shared_ptr<Base> Create() const
    {
        if (!Constructor)
            throw Engine::ArgumentException(Id ? Id.FullName() + " has no default constructor." : "No class is given.");
        return Constructor();
    }

    explicit operator bool() const { return static_cast<bool>(Id); }

    Engine::Type Id;
    bool IsAbstract = false;
    std::shared_ptr<Base> (*Constructor)() = nullptr;
};

using UIClass = ClassOf<UIBase>;

/// Declares an element class's code, as a constant of that class, for tools and scripts to read. Only
/// UIGlobal::Register makes a class known by its code.
struct UIComponentAttribute
{
    std::int32_t Code;
};

/// What the game gives the interface. Each part may be absent, except the root.
struct UIConfig
{
    std::shared_ptr<Engine::Template> RootAsset;
    std::shared_ptr<Engine::Template> ClickEffectAsset;
    std::shared_ptr<Engine::Material> GrayMaterialAsset;
    Engine::Handle<Engine::Camera> UICamera;
    bool EnableVibrate = false;
    bool EnableClickEffect = true;

    Engine::Delegate<std::optional<std::string>(const std::string& id)> InternalTransferLocalizationFunc;
    Engine::Delegate<std::shared_ptr<UIBase>(const UIClass& type)> InternalCreateUIBaseFunc;
    Engine::Action<UIImage&, const std::string&> InternalLoadSpriteFunc;
    Engine::Action<UIBase&, const std::shared_ptr<Engine::AudioClip>&> InternalPlayAudioFunc;
};

/// Element classes by code.
class UIFactory
{
public:
    /// The first class for a code stays. An abstract one is passed over.
    void Register(std::int32_t hash, const UIClass& type);
    [[nodiscard]] UIClass GetUIBaseType(std::int32_t hash) const;

private:
    std::unordered_map<std::int32_t, UIClass> m_Types;
};

/// The interface's context, from Initialize to Dispose. Outside that time its hooks do nothing and its answers are
/// empty.
namespace UIGlobal
{

/// Builds the root. A configuration whose template gives none is an InvalidOperationException.
std::shared_ptr<UI::UIRoot> Initialize(std::shared_ptr<UIConfig> config);
void Dispose();

void Register(std::int32_t hash, const UIClass& type);
[[nodiscard]] UIClass GetUIBaseType(std::int32_t hash);
[[nodiscard]] std::shared_ptr<UIBase> CreateUIBase(const UIClass& type);

void SetSprite(UIImage& image, const std::string& spriteName);
[[nodiscard]] std::optional<std::string> Localize(const std::string& key);
void PlayAudio(UIBase& base, const std::shared_ptr<Engine::AudioClip>& clip);

[[nodiscard]] std::shared_ptr<Engine::Template> GetUIRootAsset();
[[nodiscard]] std::shared_ptr<Engine::Template> GetUIClickEffectAsset();
[[nodiscard]] std::shared_ptr<Engine::Material> GetUIGrayMaterialAsset();
[[nodiscard]] Engine::Handle<Engine::Camera> GetCamera();
[[nodiscard]] bool GetVibrateConfig();
[[nodiscard]] bool GetClickEffectConfig();

/// These two stay after Dispose.
[[nodiscard]] const std::shared_ptr<UI::DragManager>& DragManager();
[[nodiscard]] const std::shared_ptr<UI::UIRoot>& UIRoot();

} // namespace UIGlobal
} // namespace TqGame::UI
