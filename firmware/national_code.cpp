// The phone's regional code, judged for the window by the upgrade engine: a refused code ends the
// process once its box has been answered.
#include "firmware/Unit1.h"

void TForm1::Check_PH_National() {
    if (IsRefused(Engine().CheckCode())) {
        EndProcess();
    }
}

bool TForm1::BromPH() {
    return Engine().WriteCode();
}
