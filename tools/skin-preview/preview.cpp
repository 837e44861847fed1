/*
 * Runs skin-preview from start to finish. It parses the arguments, prepares the headless screen
 * and registers the engine and rv3 theme classes, then loads the skin as a theme. It shifts the
 * theme's hue and brightness, draws the sheet and writes it as PNG. Each failure ends as one line
 * on `errors` prefixed with "skin-preview: " and kExitFailure; success answers 0.
 */
#include "tools/skin-preview/preview.h"

#include "platform/vcl/streams.h"
#include "platform/vcl/sysutils.h"
#include "platform/win/automation/automation.h"
#include "skin/rv3/Theme_rv3.h"
#include "skin/theme/Vo_engine.h"
#include "tools/skin-compiler/image_files.h"
#include "tools/skin-preview/preview_args.h"
#include "tools/skin-preview/preview_sheet.h"

#include <filesystem>
#include <new>

namespace skin_preview {

// With hue 10 and brightness -5 the line ends "), hue 10, brightness -5. Each cell shows…"; the
// shifts are printed as given, 0 included.
std::string SheetHeading(const vo::TvoTheme& theme, const TPreviewArgs& args) {
    return "Skin \"" + theme.ThemeName() + "\" (" + theme.ThemeClass().GetThemeName() + ", " +
           args.skinFile + "), hue " + std::to_string(args.hue) + ", brightness " +
           std::to_string(args.brightness) +
           ". Each cell shows one state at a small and at a large size.";
}

std::unique_ptr<vo::TvoTheme> LoadSkinTheme(const std::string& fileName) {
    std::error_code error;
    // The error_code overload does not throw; when the check itself fails it answers false, and
    // the stream below reports the problem.
    if (std::filesystem::is_directory(fileName, error)) {
        throw vcl::EFOpenError("Cannot open file \"" + fileName + "\". It is a folder");
    }
    // Opened here first so that a file that cannot be opened is reported as the stream says
    // it; the registry answers nothing for it.
    { const vcl::TFileStream probe(fileName, vcl::fmOpenRead | vcl::fmShareDenyNone); }
    return vo::ThemeManager().LoadFromFile(fileName);
}

int RunPreview(const std::vector<std::string>& args, std::ostream& errors) {
    const std::optional<TPreviewArgs> parsed = ParsePreviewArgs(args);
    if (!parsed) {
        errors << kUsage;
        return kExitFailure;
    }
    // The sheet is drawn with the headless screen's device contexts, whatever display there is.
    automation::Screen();
    vo::RegisterEngineClasses();
    vo::RegisterRv3Theme();
    try {
        const std::unique_ptr<vo::TvoTheme> theme = LoadSkinTheme(parsed->skinFile);
        if (!theme) {
            errors << "skin-preview: " << parsed->skinFile
                   << ": no registered theme reads this file\n";
            return kExitFailure;
        }
        // Applied once, before drawing, so every cell on the sheet shows the shifted theme.
        theme->ChangeThemeHueAndBrightness(parsed->hue, parsed->brightness);
        const TPreviewSheet sheet = DrawPreviewSheet(*theme, SheetHeading(*theme, *parsed));
        // Write failures are caught here so that their message does not carry the skin file's
        // name.
        try {
            skin_compiler::WritePngFile(*sheet.picture, parsed->outFile);
        } catch (const vcl::Exception& e) {
            errors << "skin-preview: " << e.what() << "\n";
            return kExitFailure;
        }
    } catch (const vcl::Exception& e) {
        errors << "skin-preview: " << parsed->skinFile << ": " << e.what() << "\n";
        return kExitFailure;
    } catch (const std::bad_alloc&) {
        errors << "skin-preview: " << parsed->skinFile << ": out of memory\n";
        return kExitFailure;
    }
    return 0;
}

} // namespace skin_preview
