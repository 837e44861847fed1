// One phone's upgrade on a link that has found it: judge the regional code, erase, transfer,
// write the code where it must be rewritten, finish and close. The main window runs it for the
// phone a person plugged in; the station runs one per phone, each on its own link.
#pragma once

#include "firmware/comport.h"
#include "firmware/link_failure.h"
#include "firmware/upgrade_face.h"

#include <cstdint>
#include <string>

// The only regional code a phone keeps after its upgrade.
inline constexpr std::uint8_t kCodeAccepted = 7;

enum class TCodeVerdict : std::uint8_t {
    Accepted,     // 7
    Rewrite,      // 254: 7 is written after the transfer
    RefusedEmpty, // 255
    RefusedOther, // anything else, also 0 after a failed first read
};

[[nodiscard]] constexpr bool IsRefused(TCodeVerdict verdict) {
    return verdict == TCodeVerdict::RefusedEmpty || verdict == TCodeVerdict::RefusedOther;
}

// The code as a record tells it: "7", "254, rewritten to 7 after the transfer", "255 (empty)",
// "12".
[[nodiscard]] std::string CodeVerdictText(TCodeVerdict verdict, std::uint8_t code);

struct TDownloadResult {
    bool erased = false;
    bool sent = false;
    bool codeWritten = false; // 7 written over a 254 after the transfer
};

// Why a phone's upgrade ended without the image, as a record and the station tell it: a refused
// or unreadable regional code (`readFailure`, the link's fault of the code's read), or a download
// whose `failure` is the link's fault; empty for a download that upgraded the phone.
[[nodiscard]] std::string CodeRefusalReason(TCodeVerdict verdict, std::uint8_t code,
                                            bool readFailed, const TLinkFailure& readFailure);
[[nodiscard]] std::string DownloadFailureReason(const TDownloadResult& result,
                                                const TLinkFailure& failure, bool codePending);

class TUpgradeEngine {
public:
    // `code` and `setCodePending` are the phone's regional-code state: the window keeps one
    // process-wide pair, the station one per phone. `code` keeps its value when a read fails.
    TUpgradeEngine(CComport& link, TUpgradeFace& face, std::uint8_t& code, bool& setCodePending);

    // Reads and judges the code; a failed read judges the code kept from before (0 on a fresh
    // phone) and leaves `CodeReadFailed` set. A refusal has shown its pane line and box when this
    // returns; nothing has been erased.
    [[nodiscard]] TCodeVerdict CheckCode();
    [[nodiscard]] bool CodeReadFailed() const { return m_CodeReadFailed; }
    // Empties the pane and writes 7; false (with its pane line) when that fails.
    [[nodiscard]] bool WriteCode();
    // Erase, transfer of `image` (`size` bytes, one more readable behind them for an odd size's
    // checksum), the code where pending, the finish byte, closing the port and the final box.
    // A failed erase shows its box and leaves the port open.
    TDownloadResult Download(const std::uint8_t* image, std::int32_t size);

private:
    CComport& m_Link;
    TUpgradeFace& m_Face;
    std::uint8_t& m_Code;
    bool& m_SetCodePending;
    bool m_CodeReadFailed = false;
};
