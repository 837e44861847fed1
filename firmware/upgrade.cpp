// One press of "Upgrade": load the image, find the phone, check its code, erase, transfer.
#include "firmware/Unit1.h"

#include "platform/vcl/dialogs.h"

#include <string>

namespace {

constexpr std::uint32_t Transfer_Block_Size = 4000;
constexpr win::DWORD Finish_Pause_Ms = 1000;

std::string Stamped(const char* prefix) {
    return prefix + Current_Time_Text() + ".";
}

} // namespace

void TForm1::Button_DownloadClick(vcl::TObject*) {
    Set_Code_Pending = false;
    Button_Control(false);
    Clean_Memo();
    if (!Parse_File()) {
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
                                       Transfer_Block_Size, 1);
    if (sent) {
        Print_Str_to_Memo(Stamped("Transmit the data is success:"));
    }
    if (Set_Code_Pending && BromPH()) {
        Print_Str_to_Memo("SetNationalCode OK!!!");
    }
    m_Link.Wait_Ms(Finish_Pause_Ms);
    m_Link.Finish_Download();
    m_Link.Close_Port();
    vcl::ShowMessage(sent ? "Upgrade Complete.          " : "Upgrade failed.            ");
}
