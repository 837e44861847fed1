// theme-embed [--scale N] DESCRIPTION NAME SKIN OUTPUT: the description with the item NAME (drawn
// at scale N, 1 when not given) holding SKIN.
#include "tools/theme-embed/theme_embed.h"

#include <iostream>

int main(int argc, char** argv) {
    return theme_embed::RunThemeEmbed({argv + 1, argv + argc}, std::cerr);
}
