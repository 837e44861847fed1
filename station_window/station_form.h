// The station window: the image, the counters, Stop/Start, and a slot per port, made from its
// stored description (which names the skin components and the skinned button) with the slots
// added in code, as many as there are ports. The station engine runs on a thread of its own and
// reports through the window's view; the window only reads the board, once a display frame.
#pragma once

#include "firmware/station/station.h"
#include "firmware/station/station_options.h"
#include "platform/vcl/forms.h"
#include "station_window/station_slot.h"
#include "station_window/window_view.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vcl {
class TLabel;
} // namespace vcl

// Where one run's records are kept. The end of a run closes its keepers (the record store's
// delivery ends with it), so every Start opens them anew.
using TRecordKeepers = std::vector<std::unique_ptr<TRecordKeeper>>;
using TOpenKeepers = std::function<std::optional<TRecordKeepers>(std::string& why)>;

// What the station's runs need, held by the window for as long as it runs phones.
struct TStationSetup {
    TStationOptions options;
    std::vector<std::uint8_t> image; // the file's bytes and one zero behind them
    TRecordOrigin origin;
    TOpenKeepers openKeepers; // empty: no record is kept
};

class TStationForm : public vcl::TForm {
    VCL_DECLARE_CLASS(TStationForm)
public:
    explicit TStationForm(vcl::TComponent* owner);
    ~TStationForm() override;

    // Controls of the description, bound by name once it has been read.
    vcl::TLabel* LabelImage = nullptr;
    vcl::TLabel* LabelCounters = nullptr;
    vcl::TLabel* LabelStatus = nullptr;
    vcl::TControl* ButtonStop = nullptr;

    // Event handlers named in the description.
    void ButtonStopClick(vcl::TObject* sender);
    void FormCloseQuery(vcl::TObject* sender, bool& canClose);

    // Shows the image and starts the station on it with the first run's keepers, which the
    // caller opened to refuse options that cannot work before the window shows; phones are
    // taken until Stop.
    void Begin(TStationSetup setup, TRecordKeepers keepers);
    [[nodiscard]] bool Running() const { return m_Thread.joinable(); }
    // The status of the last run that ended (the station's exit statuses); 1 before any.
    [[nodiscard]] int ExitStatus() const { return m_ExitStatus; }
    [[nodiscard]] const std::vector<TStationSlot*>& Slots() const { return m_Slots; }

protected:
    void Loaded() override;
    // Fits the window into the work area: a dense screen may be too small for the designed size.
    void DoCreate() override;
    void AlignControls(vcl::TControl* control, vcl::TRect& rect) override;

private:
    // Start after Stop: the keepers are opened anew, and a failure to is said instead.
    void StartAgain();
    void StartRun();
    // Joins the station's thread once its run has ended (its summary came).
    void EndRun();
    void ShowBoard(const TBoardSnapshot& snapshot);
    void PlaceControls();
    [[nodiscard]] TStationSlot& SlotFor(std::size_t index);

    std::unique_ptr<TStationSetup> m_Setup;
    std::unique_ptr<TWindowView> m_View;
    TRecordKeepers m_Keepers; // the present run's; outlive its station
    std::unique_ptr<TStation> m_Station;
    std::atomic<int> m_StopRequests{0};
    std::atomic<int> m_RunStatus{1};
    std::thread m_Thread;
    int m_ExitStatus = 1;
    std::vector<TStationSlot*> m_Slots; // owned by the form, in port order
};
