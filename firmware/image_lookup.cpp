/*
 * Keeps the chosen image path, and whether it was named, in two function-local statics.
 * ChooseImageFile sets both; ChosenImageFile and ImageFileNamed read them. The not-found line
 * joins the absolute path with what a status query finds there.
 */
#include "firmware/image_lookup.h"

#include "firmware/image.h"
#include "firmware/upgrade_texts.h"

#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// Process-wide, like the rest of the image state: set once before the window is made.
std::string& ChosenPath() {
    static std::string path = kFixedImageFileName;
    return path;
}

bool& Named() {
    static bool named = false;
    return named;
}

std::string FullPath(const std::string& fileName) {
    std::error_code error;
    const fs::path full = fs::absolute(fileName, error);
    // When no absolute path can be made, the name is shown as given.
    return error ? fileName : full.lexically_normal().string();
}

// What stands at the path instead of a readable image.
std::string WhatIsThere(const std::string& fileName) {
    std::error_code error;
    // A failed status query yields an unknown status, which reads as missing.
    const fs::file_status status = fs::status(fileName, error);
    if (!fs::exists(status)) {
        return upgradetext::kImageMissing;
    }
    if (fs::is_directory(status)) {
        return upgradetext::kImageIsFolder;
    }
    if (!fs::is_regular_file(status)) {
        return upgradetext::kImageNotAFile;
    }
    // The path is a regular file that still could not be opened.
    return upgradetext::kImageUnreadable;
}

} // namespace

void ChooseImageFile(std::string path) {
    Named() = !path.empty();
    // An empty path falls back to the fixed name and clears the named flag.
    ChosenPath() = Named() ? std::move(path) : std::string(kFixedImageFileName);
}

const std::string& ChosenImageFile() {
    return ChosenPath();
}

bool ImageFileNamed() {
    return Named();
}

std::string ImageNotFoundLine(const std::string& fileName) {
    return upgradetext::kImageLookedFor + FullPath(fileName) + ": " + WhatIsThere(fileName);
}

const char* ImageNamingAdvice() {
    return upgradetext::kImageNamingAdvice;
}
