// The phone's regional code, judged for the window by the upgrade engine: a refused code ends the
// process once its box has been answered.
#include "firmware/Unit1.h"

void TForm1::Check_PH_National() {
    TUpgradeEngine engine = Engine();
    const TCodeVerdict verdict = engine.CheckCode();
    if (IsRefused(verdict)) {
        // Kept before the process ends: the phone was looked at and left alone.
        KeepRecord(
            CodeRefusalReason(verdict, National_Code, engine.CodeReadFailed(), m_Link.Failure()));
        CloseRecords();
        EndProcess();
    }
}

bool TForm1::BromPH() {
    return Engine().WriteCode();
}
