// One press of "Upgrade": load the image, find the phone, check its code, erase, transfer.
#include "firmware/Unit1.h"

#include "firmware/boot_loader_protocol.h"
#include "platform/vcl/dialogs.h"

#include <string>

namespace {

std::string Stamped(const char* prefix) {
    return prefix + CurrentTimeText() + ".";
}

} // namespace

void TForm1::Button_DownloadClick(vcl::TObject*) {
    Set_Code_Pending = false;
    Button_Control(false);
    Clean_Memo();
    // Nothing has reached the phone yet, so the user may fix the file and press again.
    if (!Parse_File()) {
        Button_Control(true);
        return;
    }
    Print_Str_to_Memo("Open files is finished");
    Print_Str_to_Memo("Begin to detect the COM port,Please wait the moment!");
    Print_Str_to_Memo("Detect the COM processes about 15~30 seconds!!");
    std::uint16_t port = 0;
    if (!m_Link.Detect_Port(port)) {
        Print_Str_to_Memo("Detect the COM port failed!");
        return;
    }
    Print_Str_to_Memo("Detect the COM port" + std::to_string(port));
    Check_PH_National();
    Download_File();
    Button_Control(true);
}

void TForm1::Download_File() {
    Print_Str_to_Memo(Stamped("Begin to renew data:  "));
    if (!m_Link.Erase_Flash(static_cast<std::uint32_t>(Image_Size))) {
        vcl::ShowMessage("Flash data failed!         ");
        return;
    }
    Print_Str_to_Memo(Stamped("Flash data success: "));
    Print_Str_to_Memo(Stamped("Transmit the data:  "));
    const bool sent = m_Link.Send_Data(static_cast<std::uint32_t>(Image_Size), Image_Buffer,
                                       bootloader::kBlockSize, 1);
    if (sent) {
        Print_Str_to_Memo(Stamped("Transmit the data is success:"));
    }
    if (Set_Code_Pending && BromPH()) {
        Print_Str_to_Memo("SetNationalCode OK!!!");
    }
    m_Link.Wait_Ms(bootloader::kFinishPauseMs);
    m_Link.Finish_Download();
    m_Link.Close_Port();
    vcl::ShowMessage(sent ? "Upgrade Complete.          " : "Upgrade failed.            ");
}
