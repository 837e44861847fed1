// theme-embed DESCRIPTION NAME SKIN OUTPUT: the description with the item NAME holding SKIN.
#include "tools/theme-embed/theme_embed.h"

#include <iostream>

int main(int argc, char** argv) {
    return theme_embed::RunThemeEmbed({argv + 1, argv + argc}, std::cerr);
}
