// The message pane as the main window's stored description gives it: its place, its font and its
// start-up text. Tests and benches that stand a memo where the pane is read it from the embedded
// description, so they follow the description instead of a copy of it.
#pragma once

#include <string>
#include <vector>

namespace vo::memo_pane {

struct TPaneDescription {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int fontHeight = 0;
    std::string fontName;
    std::vector<std::string> lines; // UTF-8, without line ends
};

// Throws when the description lacks the pane or one of the values above.
[[nodiscard]] const TPaneDescription& MainFormPane();

} // namespace vo::memo_pane
