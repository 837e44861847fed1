// The faces the Windows build draws with, measured on the real interface under Wine with the
// fonts scripts/install-deps installs (no Windows fonts: Wine maps its interface faces to
// Liberation Sans).
#include "platform/win/gdi/dc.h"
#include "platform/win/gdi/objects.h"
#include "platform/win/text/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace {

// The pane's rows of fifteen pairs, and one of its longest lines of text.
constexpr std::string_view kSymbolRow = "▲▼▲▼▲▼▲▼▲▼▲▼▲▼▲▼▲▼▲▼▲▼▲▼▲▼▲▼▲▼";
constexpr std::string_view kTextLine =
    "    then insert the USB cable into the phone. The upgrade utility ";

// A font made through our interface, selected into a memory DC for measuring.
class MeasuredFont {
public:
    MeasuredFont(std::string_view face, win::LONG height) {
        win::LOGFONTA font{};
        font.lfHeight = height;
        font.lfCharSet = win::DEFAULT_CHARSET;
        face.copy(font.lfFaceName, std::min<std::size_t>(face.size(), win::LF_FACESIZE - 1));
        m_Font = win::CreateFontIndirectA(&font);
        m_Dc = win::CreateCompatibleDC(nullptr);
        m_Previous = win::SelectObject(m_Dc, reinterpret_cast<win::HGDIOBJ>(m_Font));
    }
    ~MeasuredFont() {
        win::SelectObject(m_Dc, m_Previous);
        win::DeleteDC(m_Dc);
        win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(m_Font));
    }
    MeasuredFont(const MeasuredFont&) = delete;
    MeasuredFont& operator=(const MeasuredFont&) = delete;

    std::string Face() const {
        char face[win::LF_FACESIZE] = {};
        EXPECT_GT(win::GetTextFaceA(m_Dc, win::LF_FACESIZE, face), 0);
        return face;
    }
    win::LONG Width(std::string_view text) const {
        win::SIZE size{};
        EXPECT_TRUE(
            win::GetTextExtentPoint32A(m_Dc, text.data(), static_cast<int>(text.size()), &size));
        return size.cx;
    }

private:
    win::HFONT m_Font = nullptr;
    win::HDC m_Dc = nullptr;
    win::HGDIOBJ m_Previous = nullptr;
};

// The labels' round faces are missing from the system and drawn with the table's narrow face;
// a face the system has, and one the table does not name, are drawn as asked.
TEST(FaceSubstitution, MissingFacesTakeTheTablesFaceOthersStay) {
    struct Case {
        std::string_view asked;
        std::string_view drawn;
    };
    const Case cases[] = {
        {"華康細圓體", "Liberation Sans Narrow"},
        {"華康粗圓體", "Liberation Sans Narrow"},
        {"Liberation Sans", "Liberation Sans"},
        {"DejaVu Sans", "DejaVu Sans"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MeasuredFont(c.asked, -12).Face(), c.drawn) << c.asked;
    }
}

// The pane's face: its rows of triangles no wider than the shapes face draws them (so the row
// stays on one line, as on Linux), its text within a few percent of the face the system maps it
// to (the condensed cut runs 1% wider at the designed height, 4% at twice it; the plain shapes
// face would run 12% wider and wrap the pane's long lines). At the designed height and twice it.
TEST(FaceSubstitution, PaneFaceKeepsSymbolRowsNarrowAndTextWidths) {
    for (const win::LONG height : {-13, -26}) {
        const MeasuredFont pane("MS Sans Serif", height);
        const MeasuredFont shapes("DejaVu Sans", height);
        const MeasuredFont system("Liberation Sans", height);
        EXPECT_LE(pane.Width(kSymbolRow), shapes.Width(kSymbolRow)) << pane.Face() << height;
        const double textRatio = static_cast<double>(pane.Width(kTextLine)) /
                                 static_cast<double>(system.Width(kTextLine));
        EXPECT_NEAR(textRatio, 1.0, 0.05) << pane.Face() << height;
    }
}

// The interface faces the table gives no shapes face keep the system's mapping: only the pane's
// face trades its face for the one that carries narrow triangles.
TEST(FaceSubstitution, FacesWithoutShapesKeepTheSystemsMapping) {
    for (const std::string_view face : {"Tahoma", "Arial"}) {
        EXPECT_EQ(MeasuredFont(face, -13).Face(), "Liberation Sans") << face;
    }
}

} // namespace
