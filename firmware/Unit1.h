// The upgrade utility's main unit: the main window, the serial link, the firmware image and the
// regional code. The window is made from its stored description; the controls it talks to are
// found by name after reading and used only through toolkit base types, so their concrete
// (plain or skinned) classes are the description's business.
#pragma once

#include "firmware/comport.h"
#include "firmware/image.h"
#include "firmware/main_window_layout.h"
#include "firmware/pane_face.h"
#include "firmware/upgrade_engine.h"
#include "firmware/window_link.h"
#include "platform/vcl/forms.h"
#include "records/record_keeper.h"

#include <chrono>

#include <cstdint>
#include <memory>
#include <string>

namespace vcl {
class TLabel;
class TMemo;
class TProgressBar;
class TControl;
} // namespace vcl

// Process-wide regional code state; zero at process start.
extern std::uint8_t National_Code;
extern bool Set_Code_Pending;

class TForm1 : public vcl::TForm {
    VCL_DECLARE_CLASS(TForm1)
public:
    explicit TForm1(vcl::TComponent* owner);

    // Controls of the description, bound by name once it has been read.
    vcl::TLabel* Label1 = nullptr;
    vcl::TLabel* Label4 = nullptr;
    vcl::TProgressBar* ProgressBar1 = nullptr;
    // The skin components: the window knows them only as components.
    vcl::TComponent* VoStylist1 = nullptr;
    vcl::TComponent* VoThemeList1 = nullptr;
    vcl::TComponent* VoThemeLink1 = nullptr;
    vcl::TComponent* VoForm1 = nullptr;
    vcl::TMemo* mReceive = nullptr;
    vcl::TControl* Button_Download = nullptr;
    vcl::TControl* Button_Exit_System = nullptr;

    // Event handlers named in the description.
    void FormCreate(vcl::TObject* sender);
    void FormClose(vcl::TObject* sender, vcl::TCloseAction& action);
    void Button_DownloadClick(vcl::TObject* sender);
    void Button_Exit_SystemClick(vcl::TObject* sender);

    // The message pane and the Upgrade button.
    void Button_Control(bool enabled);
    void Clean_Memo();
    void Print_Str_to_Memo(const std::string& text);

    // The firmware image.
    void Checksum(const std::string& fileName);
    // The start-up open failed: says where the image was looked for, then the box; never returns.
    [[noreturn]] void ImageNotFound(const std::string& fileName);
    [[nodiscard]] bool Parse_File();
    [[nodiscard]] bool Initial_Array(const std::string& fileName, std::uint8_t* buffer,
                                     std::int32_t* sizeOut);
    [[nodiscard]] bool Read_File_to_Data(const std::string& fileName, std::uint8_t* buffer,
                                         std::int32_t count);

    // The regional code.
    void Check_PH_National();
    [[nodiscard]] bool BromPH();

    // The upgrade.
    void Download_File();

    [[nodiscard]] CComport& Link() { return m_Link; }

    // Hands the record of every phone this window upgrades, or fails to, to `keeper` (which
    // outlives the window), as the station `station` running `program`.
    void KeepRecordsWith(TRecordKeeper* keeper, std::string station, std::string program);

    // Runs the creation handler, then lets the window be sized: the size auto-size fitted becomes
    // the smallest one, and from then on the layout, not auto-size, places the controls.
    void DoCreate() override;

protected:
    void Loaded() override;
    void AlignControls(vcl::TControl* control, vcl::TRect& rect) override;

private:
    // The upgrade engine on the window's link, pane and process-wide regional code.
    [[nodiscard]] TUpgradeEngine Engine();

    // The phone on `port` is found: its record starts now.
    void StartRecord(std::uint16_t port);
    // The phone's upgrade ended: upgraded when `reason` is empty. Nothing without a keeper.
    void KeepRecord(const std::string& reason);
    // The window closes: gives records under way a moment and says what still waits.
    void CloseRecords();

    struct TRecording {
        TRecordKeeper* keeper = nullptr;
        std::string station;
        std::string program;
        std::uint16_t port = 0;
        std::chrono::system_clock::time_point start;
    } m_Recording;

    CComport m_Link;
    TWindowLink m_LinkWindow{m_Link};
    TPaneFace m_Face{*this};
    std::unique_ptr<TMainWindowLayout> m_Layout;
};

// Ends the process at once with exit code 0, as every fatal path of the utility does.
[[noreturn]] void EndProcess();
