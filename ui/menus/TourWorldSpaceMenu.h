#pragma once
// The base of the full-screen tour menus, which slide up from one screen
// below between their own in and out values.

#include "engine/content/TypeRegistry.h"
#include "ui/menus/VurnMenu.h"

namespace vurn {

class TourWorldSpaceMenu : public VurnMenu {
public:
    virtual float MenuInValue() const { return 1.0f; }
    virtual float MenuOutValue() const { return 0.0f; }

    // An animated open always starts from out.
    void OpenMenu(bool immediate) override;
    // Leaves the selection and mouse drags alone.
    void CloseMenu(bool immediate) override;
    void CloseChildrenMenus() override {}

protected:
    // Eases without a snap or a sub-menu rule and deactivates once out.
    void Update() override;

private:
    void PlaceAnchors();
};

namespace detail {
inline const engine::RegisterType<TourWorldSpaceMenu, VurnMenu> tourWorldSpaceMenuRegistration{
    "vurn::TourWorldSpaceMenu"};
} // namespace detail

} // namespace vurn
