#pragma once

#include "engine/core/Object.h"

#include <memory>

namespace Engine
{

/// An engine object that lives outside the scenes and is shared by whoever uses it. It ends with its last
/// shared_ptr; Destroy frees what it holds sooner, and leaves the remaining users an empty shell.
///
/// To be loadable, a class has one of two static functions, each returning a shared_ptr to it:
///   Read(const Field&)                          for JSON, in a file of its own or inline in another
///   Load(AssetSource&, const std::string& path) for any other format
class Asset : public Object, public std::enable_shared_from_this<Asset>
{
public:
    [[nodiscard]] const std::string& Name() const final { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

    void DestroyNow() final
    {
        if (!IsAlive())
            return;
        Unregister();
        const std::shared_ptr<Asset> hold = weak_from_this().lock();
        Release();
    }

protected:
    explicit Asset(Type kind) : Object(kind) {}

    /// Frees its memory and device objects early.
    virtual void Release() {}

private:
    std::string m_Name;
};

} // namespace Engine
