// Extra controls: the timer, a non-visual component that fires OnTimer through the message loop.
#pragma once

#include "platform/vcl/controls.h"

#include <memory>

namespace vcl {

class TTimer : public TComponent {
    VCL_DECLARE_CLASS(TTimer)
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    [[nodiscard]] bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool value);
    // Milliseconds; 0 stops the timer.
    [[nodiscard]] int Interval() const { return m_Interval; }
    void SetInterval(int value);
    [[nodiscard]] const TNotifyEvent& OnTimer() const { return m_OnTimer; }
    void SetOnTimer(TNotifyEvent value);

    void Loaded() override;

protected:
    virtual void Timer();

private:
    void UpdateTimer();

    std::unique_ptr<TUtilityWindow> m_Window;
    bool m_Enabled = true;
    int m_Interval = 1000;
    TNotifyEvent m_OnTimer;
};

} // namespace vcl
