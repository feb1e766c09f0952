#pragma once
// The base of every home tab page: it slides in from the side of its tab
// relative to the tab open before and out towards the next one, saves the last
// opened home tab, can return its exit button to the page the player came
// from, and answers which track the world menu previews while it is deepest.
// Unlike other menus, its open, close and frame steps do not run the menu
// base's (no input context switch, camera override, scroll or in-amount ease).

#include <memory>
#include <optional>

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Event.h"
#include "tour/menu/HomeTabBar.h"
#include "ui/menus/VurnMenu.h"

namespace vurn {

class MetadataHandle;

class TourTabMenu : public VurnMenu {
public:
    // The preview of every page that chooses none of its own.
    static constexpr int DefaultPreviewTrackId = 99005;

    // The exit button returns to the tab page the player came from.
    bool returnToPreviousTabMenuOnExit = false;
    // The home tab of the page opened last, shared by every page for the whole
    // run; none until the first page opens.
    static inline std::optional<IHomeTabBar::Tab> s_lastTabType;
    // Between OpenMenu and CloseMenu.
    bool shouldBeEnabled = false;

    // DesiredInAmount within 0.001 of 0.
    bool IsDesired() const override;
    void OpenMenu(bool immediate) override;
    void CloseMenu(bool immediate) override;
    void CloseChildrenMenus() override {}
    void SetupMenu() override;

    // A page that itself returns to its predecessor is never recorded as one.
    virtual bool CanReturnToThisFromMenu(const TourTabMenu* fromOtherMenu) const;
    virtual float TrackPreviewFilterAmount() { return 0.0f; }
    virtual bool SetsDesiredTrackPreview() { return true; }
    // Track 99005 of the utility list.
    virtual std::shared_ptr<MetadataHandle> GetDesiredTrackPreview();

    // The home tab bound to this page's state; null without group, bar or tab.
    const IHomeTabBar::Tab* TabType() const;
    // Records the page the player came from as the exit target.
    void UpdateGameStateToChangeTo();

    static void DescribeFields(engine::FieldList<TourTabMenu>& f);

protected:
    void Update() override;
    // anchorMin (InAmount, 0), anchorMax (InAmount + 1, 1).
    void ApplySlideAnchors();

private:
    // Ends with the page, so a destroyed page is never called.
    engine::EventSubscription m_stateChanged;
};

namespace detail {
inline const engine::RegisterType<TourTabMenu, VurnMenu> tourTabMenuRegistration{"vurn::TourTabMenu"};
} // namespace detail

} // namespace vurn
