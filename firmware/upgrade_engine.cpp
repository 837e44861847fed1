/*
 * Runs one phone's upgrade over a CComport link, reports each step through a TUpgradeFace, and
 * builds the texts that records use for the outcome. CheckCode reads the regional code into the
 * caller's variable and sets the caller's pending flag only for 254; Download later reads that
 * flag to decide whether to write 7 after the transfer. Download stops early only when the erase
 * fails. Otherwise it always finishes and closes the port, and it returns which steps succeeded.
 * DownloadFailureReason and CodeRefusalReason turn those results and the link's failure into one
 * reason line.
 */
#include "firmware/upgrade_engine.h"

#include "firmware/boot_loader_protocol.h"
#include "firmware/image.h"
#include "firmware/upgrade_texts.h"

using namespace upgradetext;

namespace {

constexpr std::uint8_t kCodeToRewrite = 254;
constexpr std::uint8_t kCodeEmpty = 255;

// The four timed pane lines each take this form: prefix, current time, full stop.
std::string Stamped(const char* prefix) {
    return prefix + CurrentTimeText() + ".";
}

} // namespace

std::string CodeRefusalReason(TCodeVerdict verdict, std::uint8_t code, bool readFailed,
                              const TLinkFailure& readFailure) {
    // A failed read names the link's fault rather than the judged code, because the code judged
    // after a failed read is the one kept from before.
    const std::string why =
        readFailed ? "regional code unreadable (" + LinkFailureText(readFailure, "code read") + ")"
                   : "regional code " + CodeVerdictText(verdict, code) + " refused";
    return why + "; the phone was left untouched";
}

std::string DownloadFailureReason(const TDownloadResult& result, const TLinkFailure& failure,
                                  bool codePending) {
    // The checks follow the upgrade's order, so the first step that failed gives the reason; after
    // a failed erase, sent is also false.
    if (!result.erased) {
        return LinkFailureText(failure, "erase");
    }
    if (!result.sent) {
        return LinkFailureText(failure, "transfer");
    }
    // A missing code write counts only when the write was pending before the download. A sent
    // image with nothing pending returns empty, meaning the phone was upgraded.
    if (codePending && !result.codeWritten) {
        return "the image was accepted but the regional code " + std::to_string(kCodeAccepted) +
               " could not be written (" + LinkFailureText(failure, "code write") + ")";
    }
    return {};
}

std::string CodeVerdictText(TCodeVerdict verdict, std::uint8_t code) {
    // Rewrite ignores `code` and always names 254; Accepted and RefusedOther give the bare number.
    switch (verdict) {
    case TCodeVerdict::Rewrite:
        return std::to_string(kCodeToRewrite) + ", rewritten to " + std::to_string(kCodeAccepted) +
               " after the transfer";
    case TCodeVerdict::RefusedEmpty:
        return std::to_string(code) + " (empty)";
    case TCodeVerdict::Accepted:
    case TCodeVerdict::RefusedOther:
        break;
    }
    return std::to_string(code);
}

TUpgradeEngine::TUpgradeEngine(CComport& link, TUpgradeFace& face, std::uint8_t& code,
                               bool& setCodePending)
    : m_Link(link), m_Face(face), m_Code(code), m_SetCodePending(setCodePending) {}

TCodeVerdict TUpgradeEngine::CheckCode() {
    m_Face.Stage(TUpgradeStage::Code);
    m_CodeReadFailed = !m_Link.Get_National_Code(m_Code);
    if (m_CodeReadFailed) {
        m_Face.Print(kCodeReadError);
    }
    // After a failed read, a phone whose kept code is 7 is still judged Accepted.
    if (m_Code == kCodeAccepted) {
        return TCodeVerdict::Accepted;
    }
    if (m_Code == kCodeToRewrite) {
        // The flag is shared with the caller, so both Download and the caller's failure reason see
        // that 7 is due.
        m_SetCodePending = true;
        return TCodeVerdict::Rewrite;
    }
    // Any refusal clears a pending write left from before, so a later Download does not write 7.
    m_SetCodePending = false;
    m_Face.Print(kCodeRefused);
    const bool empty = m_Code == kCodeEmpty;
    m_Face.Message(empty ? kCodeEmptyBox : kCodeWrongBox);
    return empty ? TCodeVerdict::RefusedEmpty : TCodeVerdict::RefusedOther;
}

bool TUpgradeEngine::WriteCode() {
    m_Face.Clear();
    if (!m_Link.Set_National_Code(kCodeAccepted)) {
        m_Face.Print(kCodeWriteError);
        return false;
    }
    return true;
}

TDownloadResult TUpgradeEngine::Download(const std::uint8_t* image, std::int32_t size) {
    TDownloadResult result;
    m_Face.Print(Stamped(kRenewBegin));
    m_Face.Stage(TUpgradeStage::Erase);
    if (!m_Link.Erase_Flash(static_cast<std::uint32_t>(size))) {
        m_Face.Message(kEraseFailedBox);
        return result;
    }
    result.erased = true;
    m_Face.Print(Stamped(kEraseDone));
    m_Face.Print(Stamped(kTransferBegin));
    m_Face.Stage(TUpgradeStage::Transfer);
    result.sent =
        m_Link.Send_Data(static_cast<std::uint32_t>(size), image, bootloader::kBlockSize, 1);
    if (result.sent) {
        m_Face.Print(Stamped(kTransferDone));
    }
    // The code write is tried whenever it is pending, even if the transfer failed.
    if (m_SetCodePending) {
        m_Face.Stage(TUpgradeStage::SetCode);
        result.codeWritten = WriteCode();
        if (result.codeWritten) {
            m_Face.Print(kCodeWritten);
        }
    }
    m_Face.Stage(TUpgradeStage::Finish);
    // The pause, the finish and the closing of the port run whether or not the transfer succeeded.
    // The final box depends only on `sent`, not on the code write.
    m_Link.Wait_Ms(bootloader::kFinishPauseMs);
    m_Link.Finish_Download();
    m_Link.Close_Port();
    m_Face.Message(result.sent ? kCompleteBox : kFailedBox);
    return result;
}
