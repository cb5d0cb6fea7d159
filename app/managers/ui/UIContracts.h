#pragma once

#include "engine/canvas/RectTransform.h"

namespace TqGame::AOT::UI
{

/// An owner of windows: the UI manager, a page or another window.
class IWindowGroup
{
public:
    IWindowGroup() = default;
    IWindowGroup(const IWindowGroup&) = delete;
    IWindowGroup& operator=(const IWindowGroup&) = delete;
    virtual ~IWindowGroup() = default;

    /// Expires with the group, which its windows may outlive.
    [[nodiscard]] std::weak_ptr<IWindowGroup> Link() const { return m_Link; }

private:
    std::shared_ptr<IWindowGroup> m_Link{this, [](IWindowGroup*) {}};
};

/// What the UI manager drives a page through.
struct IViewBase : IWindowGroup
{
    virtual void Init() = 0;
    virtual Engine::Task<> Enter() = 0;
    virtual void Exit() = 0;

    /// It has been put on the back stack.
    virtual void Track() = 0;
    virtual void Dispose() = 0;
    [[nodiscard]] virtual bool IsDisposed() const = 0;
};

/// Takes data before it is entered or shown.
template <typename T>
struct IBindable
{
    virtual ~IBindable() = default;
    virtual void Bind(T data) = 0;
};

/// A page with data, or as IView<> without.
template <typename T = void>
struct IView : IViewBase, IBindable<T>
{
};

template <>
struct IView<void> : IViewBase
{
};

/// An interface whose root the manager keeps clear of the top of the screen.
struct IUILayoutAdjuster
{
    virtual ~IUILayoutAdjuster() = default;
    [[nodiscard]] virtual Engine::Handle<Engine::RectTransform> GetRoot() = 0;
};

// The rest are for the scripts, which give them their meaning.

struct IModalWindow
{
    virtual ~IModalWindow() = default;
    [[nodiscard]] virtual std::string MaskName() const = 0;
    [[nodiscard]] virtual bool ClickHide() const = 0;
};

struct IPopupWindow
{
    virtual ~IPopupWindow() = default;
    [[nodiscard]] virtual bool Lock() const = 0;
};

struct ISortingWindow
{
    virtual ~ISortingWindow() = default;
    [[nodiscard]] virtual std::int32_t Order() const = 0;
};

struct IToastWindow
{
    virtual ~IToastWindow() = default;
    [[nodiscard]] virtual float Duration() const = 0;
};

struct IMaskable
{
    virtual ~IMaskable() = default;
    virtual void Open() = 0;
    virtual void Close() = 0;
};

} // namespace TqGame::AOT::UI
