// The boot loader's byte protocol. Every exchange stops at the first missing or unexpected byte.
#include "firmware/boot_loader_protocol.h"
#include "firmware/comport.h"
#include "firmware/image.h"

using namespace bootloader;

bool CComport::WriteLength(std::uint32_t length) {
    const std::uint8_t bytes[kLengthBytes] = {
        static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
        static_cast<std::uint8_t>(length >> 16), static_cast<std::uint8_t>(length >> 24)};
    return Write_Data(bytes, sizeof bytes);
}

bool CComport::Confirm_Command(std::uint8_t command) {
    std::uint8_t echo = 0;
    if (!ReadByte(echo, kConfirmTimeoutMs) || !Expect(echo, command)) {
        return false;
    }
    if (!WriteByte(kConfirmRequest)) {
        return false;
    }
    std::uint8_t answer = 0;
    if (!ReadByte(answer, kConfirmTimeoutMs) || !Expect(answer, kConfirmAnswer)) {
        return false;
    }
    return WriteByte(kConfirmClose);
}

bool CComport::Sync_Boot() {
    for (int round = 0; round < kSyncRounds; ++round) {
        if (!WriteByte(kCmdSync) || !Confirm_Command(kCmdSync) || !WriteByte(kCmdProbe)) {
            return false;
        }
        std::uint8_t answer = 0;
        if (!ReadByte(answer, kProbeTimeoutMs) || !Expect(answer, kProbeAnswer)) {
            return false;
        }
    }
    return true;
}

bool CComport::Erase_Flash(std::uint32_t length) {
    Init_Progress(kMaxPercent);
    int lastPercent = 0;
    if (!WriteByte(kCmdErase) || !Confirm_Command(kCmdErase) || !WriteLength(length)) {
        return false;
    }
    for (;;) {
        std::uint8_t report = 0;
        if (!ReadByte(report, kEraseTimeoutMs)) {
            return false;
        }
        if (report <= kMaxPercent) {
            if (report > lastPercent) {
                Step_Progress(report - lastPercent);
                lastPercent = report;
            }
            continue;
        }
        if (!Expect(report, kStageEnd)) {
            return false;
        }
        // Leftovers would be taken for acknowledgements of the transfer that follows.
        if (Get_InQueue() != 0 && !Purge_Port()) {
            return false;
        }
        return true;
    }
}

bool CComport::Send_Data(std::uint32_t length, const std::uint8_t* data, std::uint32_t block,
                         int checksum) {
    if (block == 0) {
        return false;
    }
    Init_Progress(static_cast<int>(length));
    if (!WriteLength(length)) {
        return false;
    }
    Wait_Ms(kLengthPauseMs);
    const std::uint32_t fullBlocks = length / block;
    const std::uint32_t rest = length - fullBlocks * block;
    for (std::uint32_t i = 0; i < fullBlocks; ++i) {
        if (!Write_Data(data + static_cast<std::size_t>(i) * block, block)) {
            return false;
        }
        if (!Wait_Byte(kBlockAck, kBlockAckTimeoutMs)) {
            return false;
        }
        Step_Progress(static_cast<int>(block));
    }
    if (!Write_Data(data + static_cast<std::size_t>(fullBlocks) * block, rest)) {
        return false;
    }
    Step_Progress(static_cast<int>(rest));
    if (checksum == 1) {
        const TransferChecksum sum = ComputeTransferChecksum(data, length);
        if (!WriteByte(sum.c0) || !WriteByte(sum.c1)) {
            return false;
        }
    }
    if (Wait_Byte(kStageEnd, kFinalAckTimeoutMs)) {
        return true;
    }
    // Any other verdict than the accepting byte is the loader refusing the checksum.
    if (m_Failure.fault == TLinkFault::WrongAnswer) {
        m_Failure.fault = TLinkFault::ChecksumRefused;
    }
    return false;
}

bool CComport::Get_National_Code(std::uint8_t& dest) {
    if (!WriteByte(kCmdReadCode) || !Confirm_Command(kCmdReadCode)) {
        return false;
    }
    std::uint8_t code = 0;
    if (!ReadByte(code, kCodeTimeoutMs)) {
        return false;
    }
    dest = code;
    return true;
}

bool CComport::Set_National_Code(std::uint8_t code) {
    if (!WriteByte(kCmdSetCode) || !Confirm_Command(kCmdSetCode)) {
        return false;
    }
    Wait_Ms(kCodePauseMs);
    return WriteByte(code);
}

bool CComport::Finish_Download() {
    return WriteByte(kCmdFinish);
}
