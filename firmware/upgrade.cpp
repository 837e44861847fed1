// One press of "Upgrade": load the image, find the phone, then the upgrade engine does the rest.
#include "firmware/Unit1.h"

#include "firmware/upgrade_texts.h"

#include <string>

using namespace upgradetext;

void TForm1::Button_DownloadClick(vcl::TObject*) {
    Set_Code_Pending = false;
    Button_Control(false);
    Clean_Memo();
    // Nothing has reached the phone yet, so the user may fix the file and press again.
    if (!Parse_File()) {
        Button_Control(true);
        return;
    }
    Print_Str_to_Memo(kFilesOpened);
    Print_Str_to_Memo(kDetectBegin);
    Print_Str_to_Memo(kDetectDuration);
    std::uint16_t port = 0;
    if (!m_Link.Detect_Port(port)) {
        Print_Str_to_Memo(kDetectFailed);
        return;
    }
    Print_Str_to_Memo(kDetected + std::to_string(port));
    StartRecord(port);
    Check_PH_National();
    Download_File();
    Button_Control(true);
}

void TForm1::Download_File() {
    // The code's state before the download decides whether its write was due.
    const bool codePending = Set_Code_Pending;
    const TDownloadResult result = Engine().Download(Image_Buffer, Image_Size);
    KeepRecord(DownloadFailureReason(result, m_Link.Failure(), codePending));
}

TUpgradeEngine TForm1::Engine() {
    return {m_Link, m_Face, National_Code, Set_Code_Pending};
}
