// The built "Aqua" skin loads with the skin library and holds the object tree that the skin-file
// theme relies on; every image reference names an image of the skin, inside it.
#include "tests/tools/aqua_skin/aqua_skin_fixture.h"

#include "platform/vcl/typinfo.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace aqua_test {
namespace {

using namespace vo;

// Checks the loaded skin from the outside. LoadAquaSkin gives each test its own skin, and FindPath
// reaches objects by backslash-separated paths. The tests compare the header fields, the order of
// top-level objects, the per-node table kTree, the bounds after layout, and margins and tile
// styles. ForEachReference walks each object's class properties through type information, recurses
// into children, and hands every bitmap link it finds to a visitor. The last test uses that walk
// in two ways: to check each link's rectangle against its image, and to show that every image the
// skin carries is named by some link.
TEST(AquaSkin, HeaderAndTopLevelObjectsInStoredOrder) {
    const auto skin = LoadAquaSkin();
    EXPECT_EQ(skin->SkinName(), "Aqua");
    EXPECT_EQ(skin->SkinVersion(), "4.0");
    EXPECT_EQ(skin->Author(), "");
    EXPECT_EQ(skin->AuthorEMail(), "");
    EXPECT_EQ(skin->AuthorURL(), "");
    // The names are listed in stored order, so index i of the skin must hold names[i].
    const char* const names[] = {
        "Form",        "CheckBox",  "RadioButton", "ProgressBar", "ScrollBar", "Edit",
        "ComboBox",    "ListBox",   "SpinButton",  "Panel",       "Tabs",      "TrackBar",
        "MenuBar",     "PopupMenu", "ControlBar",  "ToolBar",     "Grid",      "Button",
        "SpeedButton", "Header",    "StatusBar",   "Container",   "ToolWindow"};
    // ASSERT ends the test on a different count, so the loop below never asks for an index the
    // skin doesn't have.
    ASSERT_EQ(skin->GetCount(), 23);
    for (int i = 0; i < 23; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(skin->GetObject(i)->Name(), names[i]);
        EXPECT_EQ(skin->GetObject(i)->ClassName(), "TRvSkinObject");
    }
}

// One expected node. Fields that are not given are not checked: an empty optional, or -1 for the
// sizes and left. Entries fill the fields by position, so {} skips kind, action or align to reach
// a later field.
struct TNode {
    const char* path;
    const char* className;
    std::optional<TRvKind> kind = std::nullopt;
    std::optional<TRvAction> action = std::nullopt;
    std::optional<TRvAlign> align = std::nullopt;
    int width = -1; // -1: not bound
    int height = -1;
    // Only the Form's Close button gives a left (272). It passes -1, -1 to skip width and height.
    int left = -1;
};

// Each entry is looked up on its own, so the order doesn't matter. A child can also be listed
// without its parent, as with Button\Face.
const TNode kTree[] = {
    {"Form", "TRvSkinObject", skForm, {}, {}, 300, 250},
    {"Form\\Top", "TRvSkinObject", {}, {}, saTop, 300, 24},
    {"Form\\Top\\TopLeft", "TRvBitmapSkinObject", skTopLeft},
    {"Form\\Top\\TopRight", "TRvBitmapSkinObject", skRight},
    {"Form\\Top\\TopCenter", "TRvBitmapSkinObject", skTitle},
    {"Form\\Top\\RollUp", "TRvSysButtonSkinObject", skSysButton, sbaRollUp},
    {"Form\\Top\\RollDown", "TRvSysButtonSkinObject", skSysButton, sbaRollDown},
    {"Form\\Top\\Close", "TRvSysButtonSkinObject", skSysButton, sbaClose, saTopRight, -1, -1, 272},
    {"Form\\Top\\Max", "TRvSysButtonSkinObject", skSysButton, sbaMaximize, saTopRight},
    {"Form\\Top\\Min", "TRvSysButtonSkinObject", skSysButton, sbaMinimize, saTopRight},
    {"Form\\Top\\SkinObject5", "TRvSysButtonSkinObject", skSysButton, sbaRestore, saTopRight},
    {"Form\\Top\\SystemButton2", "TRvSystemButton", skSysButton, sbaSysMenu},
    {"Form\\Bottom", "TRvSkinObject", {}, {}, saBottom, 300, 4},
    {"Form\\Bottom\\BottomLeft", "TRvBitmapSkinObject", skBottomLeft},
    {"Form\\Bottom\\BottomRight", "TRvBitmapSkinObject", skBottomRight},
    {"Form\\Bottom\\BottomCenter", "TRvBitmapSkinObject", skBottom},
    {"Form\\Left", "TRvBitmapSkinObject", skLeft, {}, saLeft, 4},
    {"Form\\Right", "TRvBitmapSkinObject", skRight, {}, saRight, 4},
    {"Form\\Client", "TRvSkinObject", skClient, {}, saClient},
    {"ToolWindow", "TRvSkinObject", skForm},
    {"ToolWindow\\Top\\TopLeft", "TRvBitmapSkinObject", skTopLeft},
    {"ToolWindow\\Top\\TopRight", "TRvBitmapSkinObject", skRight},
    {"ToolWindow\\Top\\TopCenter", "TRvBitmapSkinObject", skTitle},
    {"ToolWindow\\Top\\SystemButton1", "TRvSystemButton", skSysButton, sbaClose, saTopRight},
    {"ToolWindow\\Bottom\\BottomLeft", "TRvBitmapSkinObject", skBottomLeft},
    {"ToolWindow\\Bottom\\BottomRight", "TRvBitmapSkinObject", skBottomRight},
    {"ToolWindow\\Bottom\\BottomCenter", "TRvBitmapSkinObject", skBottom},
    {"ToolWindow\\Left", "TRvBitmapSkinObject", skLeft},
    {"ToolWindow\\Right", "TRvBitmapSkinObject", skRight},
    {"ToolWindow\\Client", "TRvSkinObject", skClient, {}, saClient},
    {"Button\\Face", "TRvButtonObject"},
    {"SpeedButton\\Text", "TRvTextObject"},
    {"SpeedButton\\FlatFace", "TRvButtonObject"},
    {"SpeedButton\\FlatChevron", "TRvButtonObject"},
    {"CheckBox\\Unchecked", "TRvButtonBitmapBoxObject"},
    {"CheckBox\\Checked", "TRvButtonBitmapBoxObject", {}, {}, {}, 17, 70},
    {"CheckBox\\Mixed", "TRvButtonBitmapBoxObject"},
    // The marks follow the whole object when a state without a mark of its own draws it.
    {"RadioButton\\Unchecked", "TRvButtonBitmapBoxObject", {}, {}, saClient},
    {"RadioButton\\Checked", "TRvButtonBitmapBoxObject", {}, {}, saClient, 17, 18},
    {"ScrollBar\\TopButton", "TRvButtonBitmapBoxObject"},
    {"ScrollBar\\LeftButton", "TRvButtonBitmapBoxObject"},
    {"ScrollBar\\RightButton", "TRvButtonBitmapBoxObject"},
    {"ScrollBar\\BottomButton", "TRvButtonBitmapBoxObject"},
    {"ScrollBar\\HorzFrame", "TRvBitmapObject"},
    {"ScrollBar\\VertFrame", "TRvBitmapObject"},
    {"ScrollBar\\HorzSlider", "TRvButtonObject"},
    {"ScrollBar\\VertSlider", "TRvButtonObject"},
    {"ProgressBar\\Frame", "TRvBitmapBoxObject"},
    {"ProgressBar\\BarHorz", "TRvBitmapBoxObject"},
    {"ProgressBar\\BarVert", "TRvBitmapBoxObject"},
    {"Edit\\Frame", "TRvBitmapBoxObject"},
    {"ComboBox\\Frame", "TRvBitmapBoxObject"},
    {"ComboBox\\button", "TRvButtonObject"},
    {"ListBox\\Frame", "TRvBitmapBoxObject"},
    {"ListBox\\Unchecked", "TRvButtonBitmapBoxObject"},
    {"ListBox\\Checked", "TRvButtonBitmapBoxObject"},
    {"ListBox\\Mixed", "TRvButtonBitmapBoxObject"},
    {"ListBox\\Item", "TRvActiveBitmap"},
    {"Panel\\Frame", "TRvBitmapBoxObject"},
    {"Panel\\Caption", "TRvBitmapBoxObject"},
    {"Panel\\ButtonRolldown", "TRvButtonObject"},
    {"Panel\\ButtonRollup", "TRvButtonObject"},
    {"Panel\\ButtonHide", "TRvButtonObject"},
    {"Tabs\\Frame", "TRvBitmapBoxObject"},
    {"Tabs\\LeftButton", "TRvButtonBitmapBoxObject"},
    {"Tabs\\RightButton", "TRvButtonBitmapBoxObject"},
    {"Tabs\\Tab", "TRvButtonObject"},
    {"TrackBar\\TrackVert", "TRvBitmapObject"},
    {"TrackBar\\TrackHorz", "TRvBitmapObject"},
    {"TrackBar\\Thumb", "TRvButtonObject"},
    {"TrackBar\\ThumbVertLeft", "TRvActiveBitmap"},
    {"TrackBar\\ThumbVertRight", "TRvActiveBitmap"},
    {"TrackBar\\ThumbHorzTop", "TRvBitmapObject"},
    {"TrackBar\\ThumbHorzBottom", "TRvBitmapObject"},
    {"MenuBar\\Frame", "TRvBitmapBoxObject"},
    {"MenuBar\\ToolbarFrame", "TRvBitmapBoxObject"},
    {"MenuBar\\Item", "TRvActiveBitmapBoxObject"},
    {"MenuBar\\ToolbarItem", "TRvButtonObject"},
    {"PopupMenu\\Frame", "TRvBitmapBoxObject"},
    {"PopupMenu\\Item", "TRvActiveBitmapBoxObject"},
    {"ControlBar\\Back", "TRvSkinObject"},
    {"ControlBar\\Frame", "TRvBitmapBoxObject"},
    {"ControlBar\\Grabber", "TRvBitmapObject"},
    {"ToolBar\\Frame", "TRvBitmapBoxObject"},
    {"Grid\\Frame", "TRvBitmapBoxObject"},
    {"Grid\\Cell", "TRvColorButtonObject"},
    {"Grid\\Fixed", "TRvBitmapObject"},
    {"Header\\Section", "TRvButtonObject"},
    {"StatusBar\\Frame", "TRvBitmapObject"},
    {"StatusBar\\Gripper", "TRvBitmapObject"},
    {"StatusBar\\Panel", "TRvSkinObject"},
    {"Container\\Panel", "TRvSkinObject", {}, {}, saClient},
    // Parts the theme looks for that replace its plain answers.
    {"Header\\Frame", "TRvBitmapBoxObject"},
    {"SpeedButton\\Separator", "TRvBitmapObject"},
    {"ControlBar\\GrabberVert", "TRvBitmapObject"},
    {"MenuBar\\Min", "TRvButtonObject"},
    {"MenuBar\\Restore", "TRvButtonObject"},
    {"MenuBar\\Close", "TRvButtonObject"},
    {"PopupMenu\\Min", "TRvButtonObject"},
    {"PopupMenu\\Restore", "TRvButtonObject"},
    {"PopupMenu\\Close", "TRvButtonObject"},
    // Children that give a single-image object a look per state, laid over it.
    {"ScrollBar\\HorzFrame\\Track", "TRvButtonObject", {}, {}, saClient},
    {"ScrollBar\\VertFrame\\Track", "TRvButtonObject", {}, {}, saClient},
    {"TrackBar\\TrackHorz\\Groove", "TRvButtonObject", {}, {}, saClient},
    {"TrackBar\\TrackVert\\Groove", "TRvButtonObject", {}, {}, saClient},
    {"TrackBar\\ThumbVertLeft\\Pointer", "TRvButtonObject", {}, {}, saClient},
    {"TrackBar\\ThumbVertRight\\Pointer", "TRvButtonObject", {}, {}, saClient},
    {"TrackBar\\ThumbHorzTop\\Pointer", "TRvButtonObject", {}, {}, saClient},
    {"TrackBar\\ThumbHorzBottom\\Pointer", "TRvButtonObject", {}, {}, saClient},
    {"Grid\\Fixed\\Face", "TRvButtonObject", {}, {}, saClient},
    {"SpeedButton\\FlatChevron\\Glyph", "TRvButtonObject", {}, {}, saClient},
};

// The ASSERT on a missing path returns from the whole test, so the nodes listed after it go
// unchecked.
TEST(AquaSkin, ObjectTreeHasTheBoundNamesClassesKindsActionsAndAlignments) {
    const auto skin = LoadAquaSkin();
    for (const TNode& node : kTree) {
        SCOPED_TRACE(node.path);
        TRvSkinObject* object = FindPath(*skin, node.path);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->ClassName(), node.className);
        if (node.kind) {
            EXPECT_EQ(object->Kind(), *node.kind);
        }
        if (node.action) {
            // Only checks that the action is present, so an object may carry other actions as
            // well.
            EXPECT_TRUE(object->HasAction(*node.action));
        }
        if (node.align) {
            EXPECT_EQ(object->Align(), *node.align);
        }
        if (node.width >= 0) {
            EXPECT_EQ(object->Width(), node.width);
        }
        if (node.height >= 0) {
            EXPECT_EQ(object->Height(), node.height);
        }
        if (node.left >= 0) {
            EXPECT_EQ(object->Left(), node.left);
        }
    }
}

TEST(AquaSkin, SpinButtonAndStatusPanelHoldOneImageObjectEach) {
    const auto skin = LoadAquaSkin();
    TRvSkinObject* spin = FindPath(*skin, "SpinButton");
    // The count is asserted first, so GetObject(0) is read only when there is exactly one child.
    ASSERT_EQ(spin->GetCount(), 1);
    EXPECT_EQ(spin->GetObject(0)->ClassName(), "TRvBitmapBoxObject");
    TRvSkinObject* panel = FindPath(*skin, "StatusBar\\Panel");
    ASSERT_EQ(panel->GetCount(), 1);
    EXPECT_EQ(panel->GetObject(0)->ClassName(), "TRvBitmapObject");
    EXPECT_EQ(panel->GetObject(0)->Align(), saRight);
}

// The Form is laid out at 400x300 from its stored 300x250. Top keeps its 24-pixel height and
// Bottom its 4, so Bottom spans 296 to 300. Left and Right are 4 wide between 24 and 296, and
// Client takes the rest. Close is stored at left 272 and anchored top-right, so the extra 100
// pixels of width move it to 372. Its right edge of 393 makes it 21 wide.
TEST(AquaSkin, FrameLaysOutItsBarsAndBordersAndAnchorsTheCloseButton) {
    const auto skin = LoadAquaSkin();
    TRvSkinObject* form = skin->GetObjectByName("Form");
    form->SetBoundsRect({0, 0, 400, 300});
    form->AligningAll();
    const struct {
        const char* Path;
        TRect Bounds;
    } cases[] = {
        {"Form\\Top", {0, 0, 400, 24}},      {"Form\\Bottom", {0, 296, 400, 300}},
        {"Form\\Left", {0, 24, 4, 296}},     {"Form\\Right", {396, 24, 400, 296}},
        {"Form\\Client", {4, 24, 396, 296}}, {"Form\\Top\\Close", {372, 4, 393, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        const TRect r = FindPath(*skin, c.Path)->GetBoundsRect();
        EXPECT_EQ(r.left, c.Bounds.left);
        EXPECT_EQ(r.top, c.Bounds.top);
        EXPECT_EQ(r.right, c.Bounds.right);
        EXPECT_EQ(r.bottom, c.Bounds.bottom);
    }
}

TEST(AquaSkin, MarginsAndTileStylesOfTheButtonFaceAndTheHorizontalSlider) {
    const auto skin = LoadAquaSkin();
    const struct {
        const char* Path;
        int Left, Top, Right, Bottom;
        TRvTileStyle Tile;
    } cases[] = {
        {"Button\\Face", 13, 7, 12, 7, tsStretch},
        {"ScrollBar\\HorzSlider", 9, 0, 9, 0, tsHorzCenterTile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        // The dynamic_cast is null for an object that is not a TRvBitmapObject. The ASSERT then
        // ends the test before any margin is read.
        auto* object = dynamic_cast<TRvBitmapObject*>(FindPath(*skin, c.Path));
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->MarginLeft(), c.Left);
        EXPECT_EQ(object->MarginTop(), c.Top);
        EXPECT_EQ(object->MarginRight(), c.Right);
        EXPECT_EQ(object->MarginBottom(), c.Bottom);
        EXPECT_EQ(object->TileStyle(), c.Tile);
    }
    auto* face = dynamic_cast<TRvBitmapObject*>(FindPath(*skin, "Button\\Face"));
    // Only the button face's border tile style is checked. This relies on the loop above having
    // asserted that the cast succeeds.
    EXPECT_EQ(face->BorderTileStyle(), tsStretch);
}

// Calls `visit` with every image reference of the object and its subtree.
template <class Visit> void ForEachReference(TRvSkinObject& object, Visit&& visit) {
    // Only class-typed properties not flagged IsReference are considered. Among those, the
    // dynamic_cast keeps the ones holding a TvoBitmapLink, and yields null for anything else.
    // Children are visited after the object's own links, depth first.
    for (const vcl::TPropInfo* prop : object.ClassType().Properties()) {
        if (prop->Kind != vcl::TTypeKind::tkClass || prop->IsReference) {
            continue;
        }
        if (auto* link = dynamic_cast<TvoBitmapLink*>(prop->GetObj(object))) {
            visit(object, prop->Name, *link);
        }
    }
    for (int i = 0; i < object.GetCount(); ++i) {
        ForEachReference(*object.GetObject(i), visit);
    }
}

// used collects each image that some link names. The final loop then requires the skin's image
// list to hold no others.
TEST(AquaSkin, EveryReferenceNamesAnImageOfTheSkinWithItsRectangleInside) {
    const auto skin = LoadAquaSkin();
    std::set<std::string> used;
    for (int i = 0; i < skin->GetCount(); ++i) {
        ForEachReference(*skin->GetObject(i),
                         [&](TRvSkinObject& object, const std::string& prop, TvoBitmapLink& link) {
                             // A link with an empty name points at no image and is left out of
                             // both checks.
                             if (link.Name().empty()) {
                                 return;
                             }
                             SCOPED_TRACE(object.Name() + "." + prop + " -> " + link.Name());
                             const TvoBitmap* image = skin->Bitmaps().GetBitmapByName(link.Name());
                             // An ASSERT inside the lambda returns only from the lambda. A missing
                             // image skips that link's remaining checks while the walk goes on.
                             ASSERT_NE(image, nullptr);
                             EXPECT_TRUE(link.GetAssigned());
                             EXPECT_GE(link.Left(), 0);
                             EXPECT_GE(link.Top(), 0);
                             // The rectangle must be non-empty, start at or after the origin, and
                             // end within the image's width and height.
                             EXPECT_LT(link.Left(), link.Right());
                             EXPECT_LT(link.Top(), link.Bottom());
                             EXPECT_LE(link.Right(), image->Width());
                             EXPECT_LE(link.Bottom(), image->Height());
                             // The name is taken from the image itself, so the comparison below
                             // uses the image list's own spelling.
                             used.insert(image->Name());
                         });
    }
    // No image is carried without being drawn.
    for (int i = 0; i < skin->Bitmaps().Count(); ++i) {
        EXPECT_TRUE(used.contains(skin->Bitmaps().GetImage(i)->Name()))
            << skin->Bitmaps().GetImage(i)->Name();
    }
}

} // namespace
} // namespace aqua_test
