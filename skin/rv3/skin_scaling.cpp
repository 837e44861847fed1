/*
 * Shrinks or grows a loaded skin by a rational factor. ReduceSkin resamples every image in the
 * source's bitmap list, then ScaleSkinGeometry rescales the integer geometry properties, found by
 * name through the type information, of every object tree and every image rectangle. Finally it
 * hands the list back to each top-level object and reruns AfterLoad. Geometry values are all
 * computed from the unchanged trees before any is written. A factor of one returns at once.
 */
#include "skin/rv3/skin_scaling.h"

#include "skin/rv3/Theme_rv3objects.h"
#include "skin/rv3/skin_source.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace vo {
namespace {

// A position and the extent after it, both integer properties of the same object.
struct TScaledSpan {
    std::string_view start;
    std::string_view extent;
    bool extentIsLength; // Width after Left; otherwise a second edge (Right after Left)
};

// The geometry of skin objects and of their image rectangles; every other property keeps its value.
constexpr TScaledSpan kObjectSpans[] = {{"Left", "Width", true}, {"Top", "Height", true}};
// Image rectangles are stored as two edges, so both are scaled on their own and no width is
// derived.
constexpr TScaledSpan kImageRectSpans[] = {{"Left", "Right", false}, {"Top", "Bottom", false}};
// These are lengths, scaled on their own with ScaleSkinEdge; a name the class does not publish as
// an integer is skipped.
constexpr std::string_view kObjectLengths[] = {
    "MarginLeft",     "MarginRight",     "MarginTop",     "MarginBottom",
    "TextMarginLeft", "TextMarginRight", "TextMarginTop", "RollValue",
};

// C++ division truncates toward zero; this rounds toward negative infinity instead. For example,
// -7 / 2 gives quotient -3 with remainder -1, and the signs differ, so the result is -4.
std::int64_t FloorDivide(std::int64_t a, std::int64_t b) {
    const std::int64_t quotient = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? quotient - 1 : quotient;
}

// Null both for a missing property and for a non-integer one, so callers silently skip either.
const vcl::TPropInfo* IntegerProperty(const vcl::TPersistent& instance, std::string_view name) {
    const vcl::TPropInfo* prop = instance.ClassType().FindProperty(name);
    return prop != nullptr && prop->Kind == vcl::TTypeKind::tkInteger ? prop : nullptr;
}

// One property's scaled value, worked out from the tree as it was before anything changed.
struct TScaledValue {
    vcl::TPersistent* instance;
    const vcl::TPropInfo* property;
    int value;
};

// Moving or sizing an object moves its aligned children along, so every value is worked out
// first and written afterwards, parents before children: a child's own value is written last.
class TGeometryScaler {
public:
    explicit TGeometryScaler(TSkinScaleFactor factor) : m_Factor(factor) {}

    // Recurses depth-first and appends the object's values before its children's, which sets the
    // writing order.
    void Collect(TRvSkinObject& object) {
        CollectSpans(object, kObjectSpans);
        for (std::string_view name : kObjectLengths) {
            if (const vcl::TPropInfo* prop = IntegerProperty(object, name)) {
                Add(object, *prop, ScaleSkinEdge(static_cast<int>(prop->GetOrd(object)), m_Factor));
            }
        }
        CollectImageRects(object);
        for (int i = 0; i < object.GetCount(); ++i) {
            if (TRvSkinObject* child = object.GetObject(i)) {
                Collect(*child);
            }
        }
    }

    void Write() const {
        for (const TScaledValue& value : m_Values) {
            value.property->SetOrd(*value.instance, value.value);
        }
    }

private:
    void Add(vcl::TPersistent& instance, const vcl::TPropInfo& prop, int value) {
        m_Values.push_back({&instance, &prop, value});
    }

    void CollectSpans(vcl::TPersistent& instance, std::span<const TScaledSpan> spans) {
        for (const TScaledSpan& span : spans) {
            const vcl::TPropInfo* start = IntegerProperty(instance, span.start);
            const vcl::TPropInfo* extent = IntegerProperty(instance, span.extent);
            if (start == nullptr || extent == nullptr) {
                continue;
            }
            // A width is turned into a right edge, both edges are scaled, and the width is their
            // difference. Neighbours that shared an edge therefore still touch after rounding.
            const int from = static_cast<int>(start->GetOrd(instance));
            const int to =
                static_cast<int>(extent->GetOrd(instance)) + (span.extentIsLength ? from : 0);
            const int scaledFrom = ScaleSkinEdge(from, m_Factor);
            const int scaledTo = ScaleSkinEdge(to, m_Factor);
            Add(instance, *start, scaledFrom);
            Add(instance, *extent, span.extentIsLength ? scaledTo - scaledFrom : scaledTo);
        }
    }

    // Every image rectangle an object publishes, whatever its state (Bitmap, BitmapHot, ...).
    void CollectImageRects(vcl::TPersistent& object) {
        // Reference properties are skipped; of the owned class values, only TvoBitmapLink
        // instances get their rectangle scaled.
        for (const vcl::TPropInfo* prop : object.ClassType().Properties()) {
            if (prop->Kind != vcl::TTypeKind::tkClass || prop->IsReference) {
                continue;
            }
            if (auto* link = dynamic_cast<TvoBitmapLink*>(prop->GetObj(object))) {
                CollectSpans(*link, kImageRectSpans);
            }
        }
    }

    TSkinScaleFactor m_Factor;
    std::vector<TScaledValue> m_Values;
};

// The new size comes from ScaleSkinEdge. An empty image, or one that would shrink to zero, is left
// untouched. Name, alpha blending and transparency are carried over, so binding by name in
// AfterLoad still finds the image.
void ReduceImage(TvoBitmap& image, TSkinScaleFactor factor) {
    const int width = ScaleSkinEdge(image.Width(), factor);
    const int height = ScaleSkinEdge(image.Height(), factor);
    if (image.Empty() || width <= 0 || height <= 0) {
        return;
    }
    TvoBitmap reduced;
    reduced.SetSize(width, height);
    ReducePixels(image.Pixels(), reduced.Pixels(), image.AlphaBlend());
    reduced.SetName(image.Name());
    reduced.SetAlphaBlend(image.AlphaBlend());
    reduced.SetTransparent(image.Transparent());
    image.Assign(&reduced);
}

} // namespace

// Rounds edge * numerator / denominator half up, as floor((2 * edge * num + den) / (2 * den)) in
// 64 bits. For example, edge 5 at 3/4 gives 34 / 8 = 4, and edge -5 at 1/2 gives -8 / 4 = -2.
int ScaleSkinEdge(int edge, TSkinScaleFactor factor) {
    const std::int64_t twice = 2 * static_cast<std::int64_t>(edge) * factor.numerator;
    return static_cast<int>(
        FloorDivide(twice + factor.denominator, 2 * std::int64_t{factor.denominator}));
}

void ScaleSkinGeometry(TRvSkinSource& source, TSkinScaleFactor factor) {
    if (factor.IsOne()) {
        return;
    }
    TGeometryScaler scaler(factor);
    for (int i = 0; i < source.GetCount(); ++i) {
        if (TRvSkinObject* object = source.GetObject(i)) {
            scaler.Collect(*object);
        }
    }
    // Writing waits until every tree is collected; writing during collection would let a moved
    // parent shift children before their old values were read.
    scaler.Write();
}

void ReduceSkin(TRvSkinSource& source, TSkinScaleFactor factor) {
    if (factor.IsOne()) {
        return;
    }
    // Images are resized first and geometry second. Rebinding with SetBitmaps and AfterLoad comes
    // last, so links pick up the resized images and scaled rectangles.
    for (int i = 0; i < source.Bitmaps().Count(); ++i) {
        ReduceImage(*source.Bitmaps().GetImage(i), factor);
    }
    ScaleSkinGeometry(source, factor);
    for (int i = 0; i < source.GetCount(); ++i) {
        if (TRvSkinObject* object = source.GetObject(i)) {
            object->SetBitmaps(&source.Bitmaps());
            object->AfterLoad();
        }
    }
}

} // namespace vo
