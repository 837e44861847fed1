/*
 * Builds the full image list at one scale by calling the four Add functions in order.
 */
#include "skins/aqua/art/aqua_images.h"

namespace aqua_art {

TSkinImages MakeAquaImages(int scale) {
    TSkinImages images;
    AddFrameImages(images, scale);
    AddButtonImages(images, scale);
    AddBarImages(images, scale);
    AddBoxImages(images, scale);
    return images;
}

} // namespace aqua_art
