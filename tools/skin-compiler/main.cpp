// skin-compiler: builds a skin file from a folder of text files and PNG images, and unpacks a
// skin file into such a folder (compiler.h).
#include "tools/skin-compiler/compiler.h"

#include <iostream>

int main(int argc, char** argv) {
    return skin_compiler::RunCompiler({argv + 1, argv + argc}, std::cerr);
}
