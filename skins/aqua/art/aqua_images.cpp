#include "skins/aqua/art/aqua_images.h"

namespace aqua_art {

TSkinImages MakeAquaImages() {
    TSkinImages images;
    AddFrameImages(images);
    AddButtonImages(images);
    AddBarImages(images);
    AddBoxImages(images);
    return images;
}

} // namespace aqua_art
