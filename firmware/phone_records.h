// A phone's record as the station and the window make it, when the phone ends: a new id, the
// port's name, its device and the USB identity behind it, read now.
#pragma once

#include "records/phone_record.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

[[nodiscard]] TPhoneRecord MakePhoneRecord(std::uint16_t port, const TRecordOrigin& origin,
                                           std::vector<TPhoneTry> tries);

// The image as records name it: the file's name, its size and its SHA-256.
[[nodiscard]] TImageFacts ImageFactsOf(const std::string& path,
                                       std::span<const std::uint8_t> bytes);

// The station's name when none is given: the host's.
[[nodiscard]] std::string HostName();
