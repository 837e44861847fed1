// Common controls: the progress bar on the "msctls_progress32" window class.
#pragma once

#include "platform/vcl/controls.h"

namespace vcl {

enum class TProgressBarOrientation : std::uint8_t { pbHorizontal, pbVertical };
using enum TProgressBarOrientation;

class TProgressBar : public TWinControl {
    VCL_DECLARE_CLASS(TProgressBar)
public:
    explicit TProgressBar(TComponent* owner);
    ~TProgressBar() override;

    [[nodiscard]] int Min() const { return m_Min; }
    void SetMin(int value);
    [[nodiscard]] int Max() const { return m_Max; }
    void SetMax(int value);
    // Kept inside [Min, Max], as the window class keeps it. The window is told a new position
    // only when it moves the drawn bar by a pixel or more: the window class repaints the bar at
    // once on every position it is given, and a transfer of thousands of blocks would otherwise
    // repaint a bar a few hundred pixels long for every block.
    [[nodiscard]] int Position() const;
    void SetPosition(int value);
    // For a caller that steps the bar faster than a person sees it move: the position is set
    // (Position() answers it at once), but the window is told only by the next SetPosition or
    // ShowPosition.
    void SetPositionUnshown(int value);
    // Tells the window the position when it moves the drawn bar; true when it did.
    bool ShowPosition();
    [[nodiscard]] int Step() const { return m_Step; }
    void SetStep(int value);
    void StepIt();
    void StepBy(int delta) { SetPosition(Position() + delta); }
    // Off: the classic look of separate chunks.
    [[nodiscard]] bool Smooth() const { return m_Smooth; }
    void SetSmooth(bool value);
    [[nodiscard]] TProgressBarOrientation Orientation() const { return m_Orientation; }
    void SetOrientation(TProgressBarOrientation value);

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateHandleState() override;
    void WndProc(TMessage& message) override;

private:
    void SendRange();
    void SendPosition();
    // How far along the bar, in pixels, `position` is drawn.
    [[nodiscard]] long long DrawnLength(int position) const;

    int m_Min = 0;
    int m_Max = 100;
    int m_Position = 0;
    int m_ShownPosition = 0; // what the window was last told
    int m_Step = 10;
    bool m_Smooth = false;
    TProgressBarOrientation m_Orientation = TProgressBarOrientation::pbHorizontal;
};

} // namespace vcl
