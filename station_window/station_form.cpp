/*
 * Runs the station window. It binds the described controls by name and starts the station engine
 * on a thread of its own. Snapshots of the board, handed by the view to ShowBoard, repaint the
 * slots and labels. m_StopRequests steers the run: 0 takes phones, 1 after a first Stop lets
 * running phones finish, and 2 interrupts them. EndRun joins the thread once the board reports the
 * end, or on close, and keeps the run's status. PlaceControls lays out the header, the status line
 * and the slot grid whenever the form aligns or the slot count changes.
 */
#include "station_window/station_form.h"

#include "firmware/image_digest.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/stdctrls.h"
#include "platform/win/controls/dialog.h"
#include "station_window/slot_layout.h"

#include <algorithm>

namespace {

// Lengths at 96 dpi, scaled with the screen's density.
constexpr int kGap = 4;
constexpr int kSlotWidth = 200;
constexpr int kSlotHeight = 52;
constexpr int kSlotTallest = 72;
constexpr std::size_t kDigestShown = 12;

int ScaledLength(int length) {
    // Integer scaling: at 144 dpi, a gap of 4 becomes 4 * 144 / 96 = 6.
    return length * vcl::Screen->PixelsPerInch() / 96;
}

template <class T> T* RequireComponent(const vcl::TComponent& form, const char* name) {
    // A control that is missing or of another type throws with its name, so Loaded fails rather
    // than leaving a null pointer.
    auto* control = dynamic_cast<T*>(form.FindComponent(name));
    if (control == nullptr) {
        throw vcl::EComponentError(std::string("The station window's description lacks ") + name);
    }
    return control;
}

std::string ImageText(const TImageFacts& image) {
    return "Image: " + image.name + ", " + std::to_string(image.size) + " bytes, SHA-256 " +
           image.sha256.substr(0, kDigestShown);
}

std::string CountersText(const TBoardSnapshot& board) {
    return "Upgraded: " + std::to_string(board.upgraded) +
           "    Failed: " + std::to_string(board.failed) +
           "    Running: " + std::to_string(board.running);
}

// A caption set to what it already says would still repaint its label once a frame.
void SetCaptionIfChanged(vcl::TControl& control, const std::string& caption) {
    if (control.Caption() != caption) {
        control.SetCaption(caption);
    }
}

} // namespace

const vcl::TMetaClass& TStationForm::StaticClass() {
    // The function-local metaclass is built once and publishes both handlers under the names the
    // stored description uses.
    static const vcl::TClassOf<TStationForm> meta(
        "TStationForm", &vcl::TForm::StaticClass(), [](vcl::TPublisher<TStationForm>& p) {
            p.Method("ButtonStopClick", &TStationForm::ButtonStopClick);
            p.Method("FormCloseQuery", &TStationForm::FormCloseQuery);
        });
    return meta;
}

TStationForm::TStationForm(vcl::TComponent* owner) : vcl::TForm(owner) {}

TStationForm::~TStationForm() {
    if (m_Thread.joinable()) {
        // Freed without a close (a test, an exception): phones are interrupted, not left running.
        m_StopRequests = 2;
        m_Thread.join();
    }
}

void TStationForm::Loaded() {
    vcl::TForm::Loaded();
    LabelImage = RequireComponent<vcl::TLabel>(*this, "LabelImage");
    LabelCounters = RequireComponent<vcl::TLabel>(*this, "LabelCounters");
    LabelStatus = RequireComponent<vcl::TLabel>(*this, "LabelStatus");
    ButtonStop = RequireComponent<vcl::TControl>(*this, "ButtonStop");
}

void TStationForm::DoCreate() {
    vcl::TForm::DoCreate();
    const vcl::TRect work = vcl::Screen->WorkAreaRect();
    // Width and height are cut to the work area first, so right - width is never below left and
    // clamp's bounds stay ordered. For example, a 1400-wide form on a 0..1280 work area becomes
    // 1280 wide at left 0.
    const int width = std::min(Width(), static_cast<int>(work.right - work.left));
    const int height = std::min(Height(), static_cast<int>(work.bottom - work.top));
    const int left =
        std::clamp(Left(), static_cast<int>(work.left), static_cast<int>(work.right) - width);
    const int top =
        std::clamp(Top(), static_cast<int>(work.top), static_cast<int>(work.bottom) - height);
    SetBounds(left, top, width, height);
}

void TStationForm::Begin(TStationSetup setup, TRecordKeepers keepers) {
    m_Setup = std::make_unique<TStationSetup>(std::move(setup));
    m_Keepers = std::move(keepers);
    // A re-plugged phone is a new phone: the window is a station until Stop.
    m_Setup->options.watch = true;
    LabelImage->SetCaption(ImageText(m_Setup->origin.image));
    m_View = std::make_unique<TWindowView>(
        m_Setup->options.ports, [this](const TBoardSnapshot& snapshot) { ShowBoard(snapshot); });
    StartRun();
}

void TStationForm::StartAgain() {
    if (!m_Setup) {
        return; // never begun: nothing to start
    }
    // Without openKeepers, the keepers already held are passed to the new run as they are.
    if (m_Setup->openKeepers) {
        std::string why;
        std::optional<TRecordKeepers> keepers = m_Setup->openKeepers(why);
        if (!keepers) {
            // If opening fails, the reason shows in the status line, no thread starts, and the
            // button keeps saying Start.
            LabelStatus->SetCaption(why);
            return;
        }
        m_Keepers = std::move(*keepers);
    }
    StartRun();
}

void TStationForm::StartRun() {
    // The stop count is cleared before the thread starts, so the previous run's Stop cannot end
    // this one. Restart clears the old end flag, which ShowBoard would otherwise take as this
    // run's end.
    m_StopRequests = 0;
    m_View->Restart();
    std::vector<TRecordKeeper*> keepers;
    for (const auto& keeper : m_Keepers) {
        keepers.push_back(keeper.get());
    }
    // The station gets raw pointers. m_Keepers owns them and is replaced only in StartAgain, after
    // EndRun has joined the previous thread.
    m_Station = std::make_unique<TStation>(m_Setup->options, m_Setup->image, *m_View,
                                           m_Setup->origin, std::move(keepers));
    // Run's result goes into the atomic m_RunStatus, which EndRun reads only after the join.
    m_Thread = std::thread([this] { m_RunStatus = m_Station->Run(m_StopRequests); });
    ButtonStop->SetCaption("Stop");
}

void TStationForm::EndRun() {
    // ShowBoard calls this on every ended snapshot, and so does closing the form. Once the thread
    // is joined, further calls do nothing.
    if (!m_Thread.joinable()) {
        return;
    }
    m_Thread.join();
    m_ExitStatus = m_RunStatus.load();
    // The station is released only after the join, so the thread never uses a freed station.
    m_Station.reset();
    ButtonStop->SetCaption("Start");
}

void TStationForm::ButtonStopClick(vcl::TObject* /*sender*/) {
    if (!m_Thread.joinable()) {
        // With no thread running, the button acts as Start.
        StartAgain();
        return;
    }
    // The first press takes no new phone and lets running ones end; the second stops them.
    if (m_StopRequests.fetch_add(1) == 0) {
        ButtonStop->SetCaption("Stop now");
    }
}

void TStationForm::FormCloseQuery(vcl::TObject* /*sender*/, bool& canClose) {
    if (!m_Thread.joinable()) {
        return;
    }
    const std::size_t running = m_View->Snapshot().running;
    if (running > 0) {
        const std::string question =
            std::to_string(running) + (running == 1 ? " phone is" : " phones are") +
            " being upgraded. Stop and close now? An interrupted phone has to be flashed again.";
        // Any answer but Yes cancels the close and leaves the run going.
        if (win::MessageBoxA(Handle(), question.c_str(), Caption().c_str(),
                             win::MB_YESNO | win::MB_ICONQUESTION) != win::IDYES) {
            canClose = false;
            return;
        }
    }
    // Without a running upgrade the first request is enough: probes under way end by themselves,
    // and the run ends as stopped, not as interrupted.
    int requests = m_StopRequests.load();
    // The loop raises the count to at least 2 with phones running, or 1 without, and never lowers
    // a count already set by Stop presses. For example, one press (1) with phones running becomes
    // 2. On failure, compare_exchange_weak reloads the current value.
    while (
        !m_StopRequests.compare_exchange_weak(requests, std::max(requests, running > 0 ? 2 : 1))) {
    }
    // The close waits here until the run returns.
    EndRun();
}

void TStationForm::ShowBoard(const TBoardSnapshot& snapshot) {
    // The count is compared before SlotFor appends slots, so any new port triggers a relayout.
    const bool grown = snapshot.slots.size() != m_Slots.size();
    for (std::size_t i = 0; i < snapshot.slots.size(); ++i) {
        // Slots arrive in port order, so slot i always shows the same port; SetState repaints only
        // when what is shown changed.
        SlotFor(i).SetState(snapshot.slots[i]);
    }
    if (grown) {
        PlaceControls();
    }
    SetCaptionIfChanged(*LabelCounters, CountersText(snapshot));
    // A notice stays until the next one; what the station waits for shows while there is none.
    SetCaptionIfChanged(*LabelStatus, snapshot.notice.empty() ? snapshot.waiting : snapshot.notice);
    if (snapshot.ended) {
        // The snapshot that carries the end joins the thread here, on the call that shows it.
        EndRun();
    }
}

TStationSlot& TStationForm::SlotFor(std::size_t index) {
    while (m_Slots.size() <= index) {
        // The form owns each slot and frees it; m_Slots only keeps pointers in port order.
        auto* slot = new TStationSlot(this);
        slot->SetParent(this);
        m_Slots.push_back(slot);
    }
    return *m_Slots[index];
}

void TStationForm::AlignControls(vcl::TControl* control, vcl::TRect& rect) {
    vcl::TForm::AlignControls(control, rect);
    // Every realignment of the form, such as a resize, re-places the header, the status line and
    // the slots.
    PlaceControls();
}

void TStationForm::PlaceControls() {
    if (ButtonStop == nullptr) {
        // Alignment can run before Loaded has bound the controls. ButtonStop is bound last, so its
        // null stands for all four.
        return; // still reading the description
    }
    const int gap = ScaledLength(kGap);
    const int pad = 2 * gap;
    const int width = ClientWidth();
    const int height = ClientHeight();
    // The button sits top right inside a padding of twice the gap, and the labels take the width
    // left of it.
    const int buttonLeft = width - pad - ButtonStop->Width();
    ButtonStop->SetBounds(buttonLeft, pad, ButtonStop->Width(), ButtonStop->Height());
    const int labelWidth = std::max(0, buttonLeft - 2 * pad);
    LabelImage->SetBounds(pad, pad, labelWidth, LabelImage->Height());
    LabelCounters->SetBounds(pad, pad + LabelImage->Height() + gap, labelWidth,
                             LabelCounters->Height());
    const int statusTop = height - pad - LabelStatus->Height();
    LabelStatus->SetBounds(pad, statusTop, std::max(0, width - 2 * pad), LabelStatus->Height());
    const int headerBottom = std::max(ButtonStop->Top() + ButtonStop->Height(),
                                      LabelCounters->Top() + LabelCounters->Height());
    // The slots fill the room between the lower of the header's two bottoms and the status line.
    // At 96 dpi (gap 4, pad 8), the area runs from x 8 to width - 8, and from the header's bottom
    // + 8 to statusTop - 4.
    const vcl::TRect area{pad, headerBottom + pad, width - pad, statusTop - gap};
    const TSlotMetrics metrics{
        {ScaledLength(kSlotWidth), ScaledLength(kSlotHeight)}, ScaledLength(kSlotTallest), gap};
    // SlotRects returns one rectangle per slot even for an empty area, so indexing places[i] is
    // always in range.
    const std::vector<vcl::TRect> places = SlotRects(area, m_Slots.size(), metrics);
    for (std::size_t i = 0; i < m_Slots.size(); ++i) {
        const vcl::TRect& place = places[i];
        m_Slots[i]->SetBounds(place.left, place.top, place.right - place.left,
                              place.bottom - place.top);
    }
}
