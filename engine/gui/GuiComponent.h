#pragma once

#include "engine/scene/Component.h"

namespace Engine
{

/// A component that draws with the immediate GUI. While it runs, its OnGui is called once a frame in the Gui phase,
/// in the order the components were enabled, each pass beginning at scale 1.
class GuiComponent : public Component
{
protected:
    virtual void OnGui() = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class GuiSystem;
};

} // namespace Engine
