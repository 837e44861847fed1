// The phone's regional code: only 7 is accepted, and 254, which is rewritten as 7 afterwards.
#include "firmware/Unit1.h"

#include "platform/vcl/dialogs.h"

namespace {

constexpr std::uint8_t kCodeAccepted = 7;
constexpr std::uint8_t kCodeToRewrite = 254;
constexpr std::uint8_t kCodeEmpty = 255;

} // namespace

void TForm1::Check_PH_National() {
    if (!m_Link.Get_National_Code(National_Code)) {
        Print_Str_to_Memo("GetNationalCode Error !!!");
    }
    if (National_Code == kCodeAccepted) {
        return;
    }
    if (National_Code == kCodeToRewrite) {
        Set_Code_Pending = true;
        return;
    }
    Set_Code_Pending = false;
    Print_Str_to_Memo("System Error: GetNationalCode PH Error !!!");
    vcl::ShowMessage(National_Code == kCodeEmpty ? "Check National Code Empty!!!"
                                                 : "Check National Version failed !!!");
    EndProcess();
}

bool TForm1::BromPH() {
    Clean_Memo();
    if (!m_Link.Set_National_Code(kCodeAccepted)) {
        Print_Str_to_Memo("SetNationalCode Error !!!");
        return false;
    }
    return true;
}
