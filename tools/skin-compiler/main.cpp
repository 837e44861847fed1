// skin-compiler: builds a skin file from a folder of text files and PNG images, and unpacks a
// skin file into such a folder (compiler.h).
#include "tools/skin-compiler/compiler.h"

#include <iostream>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << "skin-compiler builds a skin file for the m640-upgrade window from a folder\n"
                     "of text files (objects.txt, images.txt, tables.txt, header.txt) and PNG\n"
                     "images, and unpacks a skin file back into such a folder. The extension of\n"
                     "OUT chooses the filter: .uskn stored, .dskn compressed, .xskn and .mskn\n"
                     "compressed harder.\n\n"
                  << skin_compiler::kUsage << "\nSee man skin-compiler.\n";
        return 0;
    }
    if (args.size() == 1 && args[0] == "--version") {
        std::cout << "skin-compiler " VO_VERSION "\n";
        return 0;
    }
    return skin_compiler::RunCompiler(args, std::cerr);
}
