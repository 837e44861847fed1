// skin-preview as a library: loads a skin file as a theme through the theme registry, draws every
// element it defines in every state on a labelled sheet, optionally shifted in hue and
// brightness, and writes the sheet as PNG.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace vo {
class TvoTheme;
}

namespace skin_preview {

struct TPreviewArgs;

inline constexpr int kExitFailure = 1; // wrong arguments, an unreadable skin, an unwritable PNG

// The theme that the registry makes of the file. Raises vcl::Exception with the reader's
// message when the file cannot be opened or read; null when no registered theme takes it.
[[nodiscard]] std::unique_ptr<vo::TvoTheme> LoadSkinTheme(const std::string& fileName);

// The line at the top of the sheet: the skin's name, its theme class, the file and the shifts.
[[nodiscard]] std::string SheetHeading(const vo::TvoTheme& theme, const TPreviewArgs& args);

// `args` without the program name; messages go to `errors`. Answers the exit status.
[[nodiscard]] int RunPreview(const std::vector<std::string>& args, std::ostream& errors);

} // namespace skin_preview
