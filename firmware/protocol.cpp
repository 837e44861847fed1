// The boot loader's byte protocol. Every exchange stops at the first missing or unexpected byte.
#include "firmware/comport.h"
#include "firmware/image.h"

namespace {

constexpr std::uint8_t Cmd_Sync = 'X';
constexpr std::uint8_t Cmd_Probe = 'U';
constexpr std::uint8_t Cmd_Erase = 'V';
constexpr std::uint8_t Cmd_Read_Code = 'R';
constexpr std::uint8_t Cmd_Set_Code = 'T';
constexpr std::uint8_t Cmd_Finish = 0x60;
constexpr std::uint8_t Confirm_Request = 0xA3;
constexpr std::uint8_t Confirm_Answer = 0x5C;
constexpr std::uint8_t Confirm_Close = 0xA5;
constexpr std::uint8_t Probe_Answer = 0xAA;
constexpr std::uint8_t Block_Ack = 0xAA;
constexpr std::uint8_t Stage_End = 0xA5;
constexpr std::uint8_t Max_Percent = 100;

constexpr win::DWORD Confirm_Timeout_Ms = 3000;
constexpr win::DWORD Probe_Timeout_Ms = 100;
constexpr win::DWORD Erase_Timeout_Ms = 3000;
constexpr win::DWORD Block_Ack_Timeout_Ms = 2000;
constexpr win::DWORD Final_Ack_Timeout_Ms = 4000;
constexpr win::DWORD Code_Timeout_Ms = 1000;
constexpr win::DWORD Length_Pause_Ms = 20;
constexpr win::DWORD Code_Pause_Ms = 20;
constexpr int Sync_Rounds = 50;

} // namespace

bool CComport::Write_Length(std::uint32_t length) {
    const std::uint8_t bytes[4] = {
        static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
        static_cast<std::uint8_t>(length >> 16), static_cast<std::uint8_t>(length >> 24)};
    return Write_Data(bytes, sizeof bytes);
}

bool CComport::Confirm_Command(std::uint8_t command) {
    std::uint8_t echo = 0;
    if (!Read_Byte(echo, Confirm_Timeout_Ms) || echo != command) {
        return false;
    }
    if (!Write_Byte(Confirm_Request)) {
        return false;
    }
    std::uint8_t answer = 0;
    if (!Read_Byte(answer, Confirm_Timeout_Ms) || answer != Confirm_Answer) {
        return false;
    }
    return Write_Byte(Confirm_Close);
}

bool CComport::Sync_Boot() {
    for (int round = 0; round < Sync_Rounds; ++round) {
        if (!Write_Byte(Cmd_Sync) || !Confirm_Command(Cmd_Sync) || !Write_Byte(Cmd_Probe)) {
            return false;
        }
        std::uint8_t answer = 0;
        if (!Read_Byte(answer, Probe_Timeout_Ms) || answer != Probe_Answer) {
            return false;
        }
    }
    return true;
}

bool CComport::Erase_Flash(std::uint32_t length) {
    Init_Progress(Max_Percent);
    int lastPercent = 0;
    if (!Write_Byte(Cmd_Erase) || !Confirm_Command(Cmd_Erase) || !Write_Length(length)) {
        return false;
    }
    for (;;) {
        std::uint8_t report = 0;
        if (!Read_Byte(report, Erase_Timeout_Ms)) {
            return false;
        }
        if (report <= Max_Percent) {
            if (report > lastPercent) {
                Step_Progress(report - lastPercent);
                lastPercent = report;
            }
            continue;
        }
        if (report != Stage_End) {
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
    if (!Write_Length(length)) {
        return false;
    }
    Wait_Ms(Length_Pause_Ms);
    const std::uint32_t fullBlocks = length / block;
    const std::uint32_t rest = length - fullBlocks * block;
    for (std::uint32_t i = 0; i < fullBlocks; ++i) {
        if (!Write_Data(data + static_cast<std::size_t>(i) * block, block)) {
            return false;
        }
        if (!Wait_Byte(Block_Ack, Block_Ack_Timeout_Ms)) {
            return false;
        }
        Step_Progress(static_cast<int>(block));
    }
    if (!Write_Data(data + static_cast<std::size_t>(fullBlocks) * block, rest)) {
        return false;
    }
    Step_Progress(static_cast<int>(rest));
    if (checksum == 1) {
        const TransferChecksum sum = Compute_Transfer_Checksum(data, length);
        if (!Write_Byte(sum.c0) || !Write_Byte(sum.c1)) {
            return false;
        }
    }
    return Wait_Byte(Stage_End, Final_Ack_Timeout_Ms);
}

bool CComport::Get_National_Code(std::uint8_t& dest) {
    if (!Write_Byte(Cmd_Read_Code) || !Confirm_Command(Cmd_Read_Code)) {
        return false;
    }
    std::uint8_t code = 0;
    if (!Read_Byte(code, Code_Timeout_Ms)) {
        return false;
    }
    dest = code;
    return true;
}

bool CComport::Set_National_Code(std::uint8_t code) {
    if (!Write_Byte(Cmd_Set_Code) || !Confirm_Command(Cmd_Set_Code)) {
        return false;
    }
    Wait_Ms(Code_Pause_Ms);
    return Write_Byte(code);
}

bool CComport::Finish_Download() {
    return Write_Byte(Cmd_Finish);
}
