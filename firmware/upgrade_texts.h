// The upgrade's own words: every pane line and message box that an upgrade shows, in one place,
// so that the window and the station say the same things. Blanks inside and after them are part
// of the texts (the boxes are 27 characters wide).
#pragma once

namespace upgradetext {

// Loading the image file. A box that names the file puts it between two halves.
inline constexpr const char* kFilesOpened = "Open files is finished";
inline constexpr const char* kFilesFailed = "Open files is failed,please repeat the work!";
inline constexpr const char* kImageRefusedBox = "BIN files Error";
inline constexpr const char* kStartupReadBox = "Read ";
inline constexpr const char* kStartupReadBoxEnd = " Failed";
inline constexpr const char* kOpenErrorBox = "Open file:";
inline constexpr const char* kReadErrorBox = "Read file:";
inline constexpr const char* kFileErrorBoxEnd = " error!";

// When the image cannot be opened at start-up: where it was looked for, what is there instead,
// and how to name another. Shown in the pane behind the box and on stderr.
inline constexpr const char* kImageLookedFor = "The image was looked for at ";
inline constexpr const char* kImageMissing = "no such file.";
inline constexpr const char* kImageIsFolder = "that is a folder, not an image file.";
inline constexpr const char* kImageNotAFile = "that is not a regular file.";
inline constexpr const char* kImageUnreadable = "it cannot be read (no permission?).";
inline constexpr const char* kImageNamingAdvice =
    "To use another image, start the utility with its path (m640-upgrade /path/to/image.bin), or "
    "open the image with \"M640 Firmware Upgrade\" from the file manager.";

inline constexpr const char* kDetectBegin = "Begin to detect the COM port,Please wait the moment!";
inline constexpr const char* kDetectDuration = "Detect the COM processes about 15~30 seconds!!";
inline constexpr const char* kDetectFailed = "Detect the COM port failed!";
inline constexpr const char* kDetected = "Detect the COM port"; // the number follows, no blank

inline constexpr const char* kCodeReadError = "GetNationalCode Error !!!";
inline constexpr const char* kCodeRefused = "System Error: GetNationalCode PH Error !!!";
inline constexpr const char* kCodeEmptyBox = "Check National Code Empty!!!";
inline constexpr const char* kCodeWrongBox = "Check National Version failed !!!";
inline constexpr const char* kCodeWriteError = "SetNationalCode Error !!!";
inline constexpr const char* kCodeWritten = "SetNationalCode OK!!!";

// Each of these is followed by the time text and ".".
inline constexpr const char* kRenewBegin = "Begin to renew data:  ";
inline constexpr const char* kEraseDone = "Flash data success: ";
inline constexpr const char* kTransferBegin = "Transmit the data:  ";
inline constexpr const char* kTransferDone = "Transmit the data is success:";

inline constexpr const char* kEraseFailedBox = "Flash data failed!         ";
inline constexpr const char* kCompleteBox = "Upgrade Complete.          ";
inline constexpr const char* kFailedBox = "Upgrade failed.            ";

} // namespace upgradetext
