// skin-preview: draws every element of a skin file in every state into one labelled PNG sheet
// (preview.h).
#include "tools/skin-preview/preview.h"
#include "tools/skin-preview/preview_args.h"

#include <iostream>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << "skin-preview draws every element of the skin file FILE, in every state at\n"
                     "two sizes, with window frames active and inactive, on one labelled PNG\n"
                     "sheet written to OUT.png. It needs no display.\n\n"
                  << skin_preview::kUsage << "\nSee man skin-preview.\n";
        return 0;
    }
    if (args.size() == 1 && args[0] == "--version") {
        std::cout << "skin-preview " VO_VERSION "\n";
        return 0;
    }
    return skin_preview::RunPreview(args, std::cerr);
}
