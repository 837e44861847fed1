// skin-preview: draws every element of a skin file in every state into one labelled PNG sheet
// (preview.h).
#include "tools/skin-preview/preview.h"

#include <iostream>

int main(int argc, char** argv) {
    return skin_preview::RunPreview({argv + 1, argv + argc}, std::cerr);
}
