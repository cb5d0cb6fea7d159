#pragma once

#include "app/managers/ui/UIContracts.h"
#include "ui/UIBase.h"

// The bases of the scripts' pages: SceneView<> and UIView<>, and for pages with data SceneView<T> and UIView<T>.
namespace TqGame::AOT::UI
{

using TqGame::UI::UIBase;

namespace Detail
{

/// A page's data: what was bound or tracked last is what the next entry takes.
template <typename T>
class ViewWithData : public IView<T>
{
public:
    [[nodiscard]] const T& Data() const { return m_Data; }
    void Bind(T data) override { m_Tracks.push_back(std::move(data)); }
    void Track() override { m_Tracks.push_back(m_Data); }

protected:
    /// With nothing stacked, the data stays.
    void TakeData()
    {
        if (m_Tracks.empty())
            return;
        m_Data = std::move(m_Tracks.back());
        m_Tracks.pop_back();
    }

private:
    std::vector<T> m_Tracks;
    T m_Data{};
};

template <>
class ViewWithData<void> : public IView<>
{
public:
    void Track() override {}

protected:
    void TakeData() {}
};

/// What UIView does whatever its data.
class PageElement : public UIBase
{
protected:
    /// Makes the content element under the page: on the first entry, and again if it has been disposed.
    virtual Engine::Task<std::shared_ptr<UIBase>> OnInit() = 0;
    virtual void OnEnter() {}
    virtual void OnExit() {}

    [[nodiscard]] const std::shared_ptr<UIBase>& ContentPane() const { return m_ContentPane; }

    void CreateRoot();
    Engine::Task<> ShowContent();

private:
    void Adopt(const std::shared_ptr<UIBase>& content);

    std::shared_ptr<UIBase> m_ContentPane;
};

} // namespace Detail

/// A page without an element of its own.
template <typename T = void>
class SceneView : public Detail::ViewWithData<T>, public Engine::TaskOwner
{
public:
    void Init() override { OnCreate(); }

    Engine::Task<> Enter() override
    {
        this->TakeData();
        co_await OnPrepare();
        if (!m_Disposed)
            OnEnter();
    }

    void Exit() override { OnExit(); }

    void Dispose() override
    {
        if (!std::exchange(m_Disposed, true))
            OnDispose();
    }

    [[nodiscard]] bool IsDisposed() const final { return m_Disposed; }

protected:
    virtual void OnCreate() {}
    virtual Engine::Task<> OnPrepare() { return {}; }
    virtual void OnEnter() {}
    virtual void OnExit() {}
    virtual void OnDispose() {}

private:
    bool m_Disposed = false;
};

/// A page that is an element filling the root. It keeps its content between visits.
template <typename T = void>
class UIView : public Detail::PageElement, public Detail::ViewWithData<T>
{
public:
    void Init() override { CreateRoot(); }

    Engine::Task<> Enter() override
    {
        SetActive(true);
        this->TakeData();
        return ShowContent();
    }

    /// A page with data is already inactive in its OnExit; one without is not.
    void Exit() override
    {
        if constexpr (!std::is_void_v<T>)
            SetActive(false);
        OnExit();
        SetActive(false);
    }

    void Dispose() override { UIBase::Dispose(); }
    [[nodiscard]] bool IsDisposed() const final { return !static_cast<bool>(*this); }
};

} // namespace TqGame::AOT::UI
