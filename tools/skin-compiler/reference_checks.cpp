/*
 * Checks every object tree of a skin source and refuses the first image reference that cannot be
 * drawn, raising ESkinFolderError with the file name, the object path joined by backslashes and
 * the property. CheckImageReferences hands each top-level object to one TReferenceChecker. Its
 * CheckTree recurses depth first, so a parent is checked before its children and siblings go in
 * stored order. The checker holds references to the source's image list and to the file name, so
 * it must not outlive the call that made it.
 */
#include "tools/skin-compiler/reference_checks.h"

#include "skin/rv3/Theme_rv3objects.h"
#include "tools/skin-compiler/folder_error.h"

namespace skin_compiler {
namespace {

// Formats a link's rectangle as left, top, right, bottom for messages; a link from 0, 0 to 16, 8
// prints as "(0, 0, 16, 8)".
std::string RectText(const vo::TvoBitmapLink& link) {
    return "(" + std::to_string(link.Left()) + ", " + std::to_string(link.Top()) + ", " +
           std::to_string(link.Right()) + ", " + std::to_string(link.Bottom()) + ")";
}

// The nine-piece drawing of these classes cuts every reference by the object's margins.
bool CutsByMargins(const vo::TRvSkinObject& object) {
    return dynamic_cast<const vo::TRvBitmapObject*>(&object) != nullptr ||
           dynamic_cast<const vo::TRvBitmapBoxObject*>(&object) != nullptr;
}

class TReferenceChecker {
public:
    TReferenceChecker(vo::TRvSkinSource& source, const std::string& fileName)
        : m_Images(source.Bitmaps()), m_FileName(fileName) {}

    // Each path is built from the parent's, so a top-level "Button" with a child "Face" is
    // reported as "Button\Face". Margin signs are checked once per object, before its references,
    // so a negative margin is refused even when the object names no image.
    void CheckTree(vo::TRvSkinObject& object, const std::string& parentPath) {
        const std::string path =
            parentPath.empty() ? object.Name() : parentPath + "\\" + object.Name();
        const bool margins = CutsByMargins(object);
        if (margins) {
            CheckMarginSigns(object, path);
        }
        for (const vcl::TPropInfo* prop : object.ClassType().Properties()) {
            // Only class-typed properties that are not flagged IsReference are tried, and the cast
            // below drops any class that is not a bitmap link.
            if (prop->Kind != vcl::TTypeKind::tkClass || prop->IsReference) {
                continue;
            }
            const auto* link = dynamic_cast<const vo::TvoBitmapLink*>(prop->GetObj(object));
            // A link with an empty name refers to no image and is left unchecked.
            if (link != nullptr && !link->Name().empty()) {
                CheckReference(object, *link, path, prop->Name, margins);
            }
        }
        for (int i = 0; i < object.GetCount(); ++i) {
            CheckTree(*object.GetObject(i), path);
        }
    }

private:
    [[noreturn]] void Refuse(const std::string& path, const std::string& property,
                             const std::string& reason) const {
        throw ESkinFolderError(m_FileName, path, property, reason);
    }

    void CheckMarginSigns(const vo::TRvSkinObject& object, const std::string& path) const {
        const std::pair<const char*, int> margins[] = {
            {"MarginLeft", object.MarginLeft()},
            {"MarginTop", object.MarginTop()},
            {"MarginRight", object.MarginRight()},
            {"MarginBottom", object.MarginBottom()},
        };
        for (const auto& [name, value] : margins) {
            if (value < 0) {
                Refuse(path, name, "negative margin " + std::to_string(value));
            }
        }
    }

    void CheckReference(const vo::TRvSkinObject& object, const vo::TvoBitmapLink& link,
                        const std::string& path, const std::string& property, bool margins) const {
        // The tests run in a fixed order: existence, inversion, bounds, margins. Refuse never
        // returns, so image is non-null from here on and each later test may assume the earlier
        // ones held.
        const vo::TvoBitmap* image = m_Images.GetBitmapByName(link.Name());
        if (image == nullptr) {
            Refuse(path, property + ".Name", "image \"" + link.Name() + "\" is not in the skin");
        }
        const std::string imageText = "image \"" + image->Name() + "\" of " +
                                      std::to_string(image->Width()) + " x " +
                                      std::to_string(image->Height());
        if (link.Left() > link.Right() || link.Top() > link.Bottom()) {
            Refuse(path, property, "rectangle " + RectText(link) + " is inverted");
        }
        // Right and Bottom are exclusive edges. On a 32 x 16 image, (0, 0, 32, 16) passes and (0,
        // 0, 33, 16) is refused.
        if (link.Left() < 0 || link.Top() < 0 || link.Right() > image->Width() ||
            link.Bottom() > image->Height()) {
            Refuse(path, property, "rectangle " + RectText(link) + " leaves " + imageText);
        }
        if (!margins) {
            return;
        }
        // Sizes and margin sums are taken in 64 bits, so adding two large int margins cannot
        // overflow before the comparison. Margins 6 + 6 against a rectangle 10 wide are refused,
        // while 5 + 5 pass.
        const std::int64_t width = std::int64_t{link.Right()} - link.Left();
        const std::int64_t height = std::int64_t{link.Bottom()} - link.Top();
        if (std::int64_t{object.MarginLeft()} + object.MarginRight() > width) {
            Refuse(path, "MarginLeft, MarginRight",
                   "margins " + std::to_string(object.MarginLeft()) + " + " +
                       std::to_string(object.MarginRight()) + " exceed the width " +
                       std::to_string(width) + " of " + property + " " + RectText(link));
        }
        if (std::int64_t{object.MarginTop()} + object.MarginBottom() > height) {
            Refuse(path, "MarginTop, MarginBottom",
                   "margins " + std::to_string(object.MarginTop()) + " + " +
                       std::to_string(object.MarginBottom()) + " exceed the height " +
                       std::to_string(height) + " of " + property + " " + RectText(link));
        }
    }

    // Both members are references into the caller's objects and are not copies.
    const vo::TvoBitmapList& m_Images;
    const std::string& m_FileName;
};

} // namespace

void CheckImageReferences(vo::TRvSkinSource& source, const std::string& fileName) {
    TReferenceChecker checker(source, fileName);
    for (int i = 0; i < source.GetCount(); ++i) {
        checker.CheckTree(*source.GetObject(i), {});
    }
}

} // namespace skin_compiler
