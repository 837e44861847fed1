#include "platform/win/text/detail/face_substitutes.h"

#include <algorithm>
#include <cctype>

namespace win::detail {

namespace {

constexpr std::string_view kArialMetrics = "Liberation Sans";
// The main window's labels name two round Traditional Chinese faces (華康細圓體, 華康粗圓體)
// whose Latin letters run narrow: their captions were fitted to them, and only the narrow cut of
// the pane's face keeps a caption whole within its label.
constexpr std::string_view kRoundFaceMetrics = "Liberation Sans Narrow";

// MS Sans Serif is a bitmap face of the Western code page: it has no geometric shapes, and the
// text written for it got them from a narrower face than Liberation Sans, whose triangles are a
// whole em wide and would push a row of fifteen pairs past the pane's width.
constexpr std::string_view kNarrowShapes = "DejaVu Sans";
// On Windows one font draws a whole edit control, so the shapes cannot come from a face of their
// own there. The condensed cut of the shapes face carries both: its Latin advances are within 1%
// of Arial's (the pane's lines wrap where they were laid out) and its triangles are narrower
// still than the shapes face's, so a row of fifteen pairs stays on one line.
constexpr std::string_view kTextAndNarrowShapes = "DejaVu Sans Condensed";

// The Debian packages that install the substitutes: Liberation Sans Narrow is only in the first
// Liberation release (fonts-liberation2 dropped it).
struct FamilyPackage {
    std::string_view family;
    std::string_view package;
};

constexpr FamilyPackage kPackages[] = {
    {kArialMetrics, "fonts-liberation"},
    {kRoundFaceMetrics, "fonts-liberation"},
    {kNarrowShapes, "fonts-dejavu-core"},
};

struct Substitute {
    std::string_view face;
    std::string_view family;
    std::string_view shapes;
    std::string_view textAndShapes;
    // The Windows interface faces: a Windows system (and Wine) always draws them itself.
    bool systemFace;
};

constexpr Substitute kSubstitutes[] = {
    {"MS Sans Serif", kArialMetrics, kNarrowShapes, kTextAndNarrowShapes, true},
    {"Tahoma", kArialMetrics, {}, {}, true},
    {"Arial", kArialMetrics, {}, {}, true},
    {"\xE8\x8F\xAF\xE5\xBA\xB7\xE7\xB4\xB0\xE5\x9C\x93\xE9\xAB\x94",
     kRoundFaceMetrics,
     {},
     {},
     false},
    {"\xE8\x8F\xAF\xE5\xBA\xB7\xE7\xB2\x97\xE5\x9C\x93\xE9\xAB\x94",
     kRoundFaceMetrics,
     {},
     {},
     false},
};

bool SameFace(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

const Substitute* Find(std::string_view face) {
    for (const Substitute& s : kSubstitutes) {
        if (SameFace(face, s.face)) {
            return &s;
        }
    }
    return nullptr;
}

} // namespace

std::string_view PackageOfFamily(std::string_view family) {
    for (const FamilyPackage& p : kPackages) {
        if (SameFace(family, p.family)) {
            return p.package;
        }
    }
    return {};
}

std::string_view SubstituteFace(std::string_view face) {
    const Substitute* s = Find(face);
    return s != nullptr ? s->family : face;
}

std::string_view SubstituteNonSystemFace(std::string_view face) {
    const Substitute* s = Find(face);
    return s != nullptr && !s->systemFace ? s->family : face;
}

std::string_view ShapesFace(std::string_view face) {
    const Substitute* s = Find(face);
    return s != nullptr ? s->shapes : std::string_view{};
}

std::string_view TextAndShapesFace(std::string_view face) {
    const Substitute* s = Find(face);
    return s != nullptr ? s->textAndShapes : std::string_view{};
}

} // namespace win::detail
