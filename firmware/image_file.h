// The image file as both faces read it: opened only when it is a regular file, measured by name,
// and, for the station, read whole and checked with the start-up test before any phone is touched.
#pragma once

#include "platform/win/types.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct TImageFileCloser {
    using pointer = win::HANDLE;
    void operator()(win::HANDLE handle) const;
};
using TImageFile = std::unique_ptr<void, TImageFileCloser>;

// Only a regular file counts as an image. A device or a pipe under the image's name would never
// end (/dev/zero) or never deliver (a FIFO without a writer), so it is refused before any read;
// opening one does not wait.
[[nodiscard]] TImageFile OpenImageForReading(const std::string& fileName);

// A query by name, without opening the file; anything but a regular file has size 0.
[[nodiscard]] std::int32_t ImageFileSize(const std::string& fileName);

// The image's bytes and one zero behind them (an odd length's checksum pairs its last byte with
// it), when the file is a regular file that fits the image buffer and passes the start-up test;
// otherwise nothing, and `error` says why.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> ReadCheckedImage(const std::string& fileName,
                                                                        std::string& error);
