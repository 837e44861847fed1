// picture-compare PICTURE.png LEFT TOP WIDTH HEIGHT REFERENCE.png: compares a part of a picture
// with a reference PNG exactly, for checks that drive a program from outside. With
// VO_UPDATE_REFERENCES set, the part becomes the new reference. The part is also kept beside the
// picture as PICTURE-part.png. Exit status 0 when equal, 1 when not (what differs on stderr),
// 2 on bad usage or an unreadable picture.
#include "tests/support/reference_pictures.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace {

bool ParseInt(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

int main(int argc, char** argv) {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    if (argc != 7 || !ParseInt(argv[2], left) || !ParseInt(argv[3], top) ||
        !ParseInt(argv[4], width) || !ParseInt(argv[5], height) || width <= 0 || height <= 0) {
        std::fprintf(stderr,
                     "usage: picture-compare PICTURE.png LEFT TOP WIDTH HEIGHT REFERENCE.png\n");
        return 2;
    }
    const std::filesystem::path picturePath = argv[1];
    const auto picture = pictures::ReadPng(picturePath);
    if (!picture) {
        std::fprintf(stderr, "picture-compare: cannot read %s\n", argv[1]);
        return 2;
    }
    const pictures::Picture part = pictures::Crop(*picture, left, top, width, height);
    if (part.width != width || part.height != height) {
        std::fprintf(stderr, "picture-compare: the part lies outside the %dx%d picture\n",
                     picture->width, picture->height);
        return 1;
    }
    std::filesystem::path partPath = picturePath;
    partPath.replace_filename(picturePath.stem().string() + "-part.png");
    if (!pictures::WritePng(part, partPath)) {
        std::fprintf(stderr, "picture-compare: cannot write %s\n", partPath.c_str());
        return 2;
    }
    const std::string difference = pictures::CompareWithReference(partPath, argv[6]);
    if (!difference.empty()) {
        std::fprintf(stderr, "picture-compare: %s\n", difference.c_str());
        return 1;
    }
    return 0;
}
