// The frame's form as its window states see it: the form's conditions and events for each state,
// its bounds, the platform's own minimized and maximized states of its window, and its icon in
// the notification area.
#pragma once

#include "skin/controls/form_frame_states.h"

namespace vo {

class TVoDefaultForm;

class TVoFormStateHost final : public TVoFrameStateHost {
public:
    explicit TVoFormStateHost(TVoDefaultForm& frame) : m_Frame(frame) {}

    [[nodiscard]] bool Agrees(TVoWindowState state) override;
    [[nodiscard]] TRect Bounds() const override;
    void SetBounds(const TRect& bounds) override;
    [[nodiscard]] TRect MaximizedBounds() override;
    [[nodiscard]] TRect RolledUpBounds() override;
    [[nodiscard]] bool AtMaximizedWidth() override;
    [[nodiscard]] bool MinimizesWithApplication() const override;
    [[nodiscard]] std::optional<TRect> PlatformNormalBounds() const override;
    void PlatformMinimize() override;
    void PlatformLeaveMinimized() override;
    void PlatformRestore(const TRect& to) override;
    void PlatformMaximize() override;
    void PlatformLeaveMaximized(const TRect& to) override;
    [[nodiscard]] bool ShowTrayIcon() override;
    void HideToTray() override;
    void ShowFromTray() override;
    void Repaint(bool wholeForm) override;

private:
    [[nodiscard]] bool AgreesToTray();
    [[nodiscard]] bool WithApplication() const;
    [[nodiscard]] bool IsModalForm() const;

    TVoDefaultForm& m_Frame;
};

} // namespace vo
