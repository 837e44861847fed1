/*
 * Builds a test skin source in memory and hands it out in three forms: as a source object, as
 * saved bytes, and as a loaded theme. AddImages registers one 4 x 4 image per named colour, then
 * AddForm, AddButtons and AddBars add top-level objects whose parts link to those images by file
 * name. MakeThemeSkin runs these in that order and then sets a few font and colour table entries.
 * ThemeSkinBytes saves that source with the uncompressed filter, and LoadThemeSkin reads those
 * bytes back into a TVoSkinFile through a memory stream, giving null when loading fails. Part,
 * TopLevel and Use are the small builders every Add function shares.
 */
#include "tests/skin/skin_file_fixture.h"

#include "platform/vcl/streams.h"

#include <string>

namespace vo::testing {

namespace {

// Creates a T with the given parent, then names it and sets its alignment, which is saNone unless
// one is passed; the caller gets a raw pointer and, per the ownership note below, must not delete
// it.
template <class T>
T* Part(TRvSkinObject& parent, const std::string& name, TRvAlign align = saNone) {
    auto* object = new T(&parent); // owned by the parent
    object->SetName(name);
    object->SetAlign(align);
    return object;
}

// Root objects are made with no parent, so the unique_ptr owns them until TRvSkinSource::Add takes
// them by move; the bounds are the frame's stored size, for example 300 x 250 for Form.
template <class T> std::unique_ptr<T> TopLevel(const std::string& name, const TRect& bounds) {
    auto object = std::make_unique<T>(nullptr);
    object->SetName(name);
    object->SetBoundsRect(bounds);
    return object;
}

// Every link names its image and takes the rectangle {0, 0, 4, 4}, which is the full size of each
// image made in AddImages, so whatever the part draws comes from the image's single solid colour.
void Use(TRvBitmapLink* link, const std::string& image) {
    link->SetName(image);
    link->SetRect({0, 0, 4, 4});
}

// Pairs an image file name with the one colour the whole image is filled with, so a pixel read
// back from a surface tells which image drew it.
struct TImage {
    const char* name;
    TvoColor colour;
};

// The order of this table is the order in which these images are added to the source; top.bmp and
// tab.bmp are added after all of them, by separate calls, because each has more than one colour.
constexpr TImage kImages[] = {
    {"edge.bmp", kEdgeColour},
    {"title.bmp", kTitleActive},
    {"titleoff.bmp", kTitleInactive},
    {"client.bmp", kClientColour},
    {"close.bmp", kClose},
    {"closehot.bmp", kCloseHot},
    {"closedown.bmp", kCloseDown},
    {"min.bmp", kMin},
    {"minactive.bmp", kMinActive},
    {"max.bmp", kMax},
    {"restore.bmp", kRestore},
    {"face.bmp", kFaceNormal},
    {"facehot.bmp", kFaceHot},
    {"facedown.bmp", kFacePressed},
    {"facefocus.bmp", kFaceFocused},
    {"facedis.bmp", kFaceDisabled},
    {"checked.bmp", kChecked},
    {"checkedhot.bmp", kCheckedHot},
    {"checkedfocus.bmp", kCheckedFocused},
    {"unchecked.bmp", kUnchecked},
    {"mixed.bmp", kMixed},
    {"radio.bmp", kRadio},
    {"edit.bmp", kEditFrame},
    {"edithot.bmp", kEditHot},
    {"editdis.bmp", kEditDisabled},
    {"tool.bmp", kToolFace},
    {"chevron.bmp", kChevron},
    {"plain.bmp", kPlainFace},
    {"tableft.bmp", kTabLeft},
    {"tabright.bmp", kTabRight},
    {"listframe.bmp", kListFrame},
    {"item.bmp", kListItem},
    {"itemfocus.bmp", kListItemFocused},
};

void AddImages(TRvSkinSource& source) {
    for (const TImage& image : kImages) {
        // The colour is captured by value, so the callback returns the same colour for every (x,
        // y) and does not depend on the loop variable.
        const TvoColor colour = image.colour;
        source.Bitmaps().Add(MakeImage(image.name, 4, 4, [colour](int, int) { return colour; }));
    }
    // The top bar's first pixel is the colour key, so the window region misses it.
    source.Bitmaps().Add(MakeImage("top.bmp", 4, 4, [](int x, int y) {
        // Only pixel (0, 0) differs; the other fifteen pixels of top.bmp are kTopColour.
        return x == 0 && y == 0 ? TvoColor{0xFF7F007F} : kTopColour;
    }));
    // Rows 0 to 2 are kTabTop and row 3 is kTabBottom, so the colour at a painted pixel shows
    // which source row reached it.
    source.Bitmaps().Add(
        MakeImage("tab.bmp", 4, 4, [](int, int y) { return y < 3 ? kTabTop : kTabBottom; }));
}

// Caption buttons are anchored top-right inside Top, each in a 21 x 20 box at top 2 starting at
// left; for Close at kCloseLeft 272 the rectangle is {272, 2, 293, 22}.
template <class T>
T* CaptionButton(TRvSkinObject& top, const std::string& name, TRvAction action, int left,
                 const std::string& image) {
    auto* button = Part<T>(top, name, saTopRight);
    button->SetAction(action);
    button->SetBoundsRect({left, 2, left + 21, 22});
    Use(button->Bitmap(), image);
    return button;
}

// Adds two frames: Form, whose Top bar holds corners, a title and caption buttons, with edges and
// a client around them, and DialogFrame, a smaller frame that a control can name.
void AddForm(TRvSkinSource& source) {
    auto form = TopLevel<TRvSkinObject>("Form", {0, 0, 300, 250});
    form->SetKind(skForm);
    auto* top = Part<TRvSkinObject>(*form, "Top", saTop);
    top->SetKind(skTop);
    top->SetHeight(24);
    auto* topLeft = Part<TRvBitmapSkinObject>(*top, "TopLeft", saLeft);
    topLeft->SetKind(skTopLeft);
    topLeft->SetWidth(10);
    Use(topLeft->Bitmap(), "top.bmp");
    auto* topRight = Part<TRvBitmapSkinObject>(*top, "TopRight", saRight);
    topRight->SetKind(skTopRight);
    topRight->SetWidth(10);
    Use(topRight->Bitmap(), "top.bmp");
    // The title carries separate active and inactive images, so the colour it paints shows whether
    // the form was drawn as active.
    auto* title = Part<TRvFormBitmapSkinObject>(*top, "TopCenter", saClient);
    title->SetKind(skTitle);
    title->SetTileStyle(tsStretch);
    Use(title->Bitmap(), "title.bmp");
    Use(title->InactiveBitmap(), "titleoff.bmp");
    title->SetTextMarginLeft(4);
    title->SetTextShiftSysIton(true);
    title->SetTextMarginRightStretch(true);
    title->Font()->SetColor(vcl::clWhite);
    auto* close =
        CaptionButton<TRvSysButtonSkinObject>(*top, "Close", sbaClose, kCloseLeft, "close.bmp");
    Use(close->BitmapHover(), "closehot.bmp");
    Use(close->BitmapDown(), "closedown.bmp");
    // Max and Restore are given the same rectangle, left 250, so whichever of the two is shown
    // appears in one place.
    CaptionButton<TRvSysButtonSkinObject>(*top, "Max", sbaMaximize, 250, "max.bmp");
    CaptionButton<TRvSysButtonSkinObject>(*top, "Restore", sbaRestore, 250, "restore.bmp");
    // Min is a TRvSystemButton rather than a TRvSysButtonSkinObject, so its second image is set
    // through ActiveBitmap instead of hover and down images.
    auto* min = CaptionButton<TRvSystemButton>(*top, "Min", sbaMinimize, 228, "min.bmp");
    Use(min->ActiveBitmap(), "minactive.bmp");
    // The system-menu button keeps Part's default saNone alignment; its box {2, 2, 18, 18} is 16 x
    // 16.
    auto* system = Part<TRvSystemButton>(*top, "SystemButton");
    system->SetAction(sbaSysMenu);
    system->SetBoundsRect({2, 2, 18, 18});
    // Bottom, Left and Right share edge.bmp; each starts from a 4 x 4 box before AligningAll lays
    // Form out.
    for (const auto& [name, align, kind] :
         {std::tuple{"Bottom", saBottom, skBottom}, std::tuple{"Left", saLeft, skLeft},
          std::tuple{"Right", saRight, skRight}}) {
        auto* edge = Part<TRvBitmapSkinObject>(*form, name, align);
        edge->SetKind(kind);
        edge->SetBoundsRect({0, 0, 4, 4});
        Use(edge->Bitmap(), "edge.bmp");
    }
    auto* client = Part<TRvBitmapSkinObject>(*form, "Client", saClient);
    client->SetKind(skClient);
    Use(client->Bitmap(), "client.bmp");
    // Stored laid out, as a skin editor saves it.
    form->AligningAll();
    // After the move, form is empty and the source owns the tree; the raw part pointers above are
    // not used again.
    source.Add(std::move(form));

    // A frame a control names: a 10-pixel top, a 4-pixel left edge and a client of its own.
    auto dialog = TopLevel<TRvSkinObject>("DialogFrame", {0, 0, 100, 100});
    dialog->SetKind(skForm);
    auto* dialogTop = Part<TRvBitmapSkinObject>(*dialog, "Top", saTop);
    dialogTop->SetKind(skTop);
    dialogTop->SetHeight(10);
    Use(dialogTop->Bitmap(), "edge.bmp");
    auto* dialogLeft = Part<TRvBitmapSkinObject>(*dialog, "Left", saLeft);
    dialogLeft->SetKind(skLeft);
    dialogLeft->SetWidth(4);
    Use(dialogLeft->Bitmap(), "edge.bmp");
    auto* dialogClient = Part<TRvBitmapSkinObject>(*dialog, "Client", saClient);
    dialogClient->SetKind(skClient);
    Use(dialogClient->Bitmap(), "client.bmp");
    dialog->AligningAll();
    source.Add(std::move(dialog));
}

// Adds the push button, check box, radio button and edit objects, each a top-level object with
// named parts that carry images for different states.
void AddButtons(TRvSkinSource& source) {
    auto button = TopLevel<TRvSkinObject>("Button", {0, 0, 75, 23});
    auto* face = Part<TRvButtonObject>(*button, "Face", saClient);
    face->SetTileStyle(tsStretch);
    Use(face->Bitmap(), "face.bmp");
    Use(face->BitmapHot(), "facehot.bmp");
    Use(face->BitmapPressed(), "facedown.bmp");
    Use(face->BitmapFocused(), "facefocus.bmp");
    Use(face->BitmapDisabled(), "facedis.bmp");
    source.Add(std::move(button));

    auto check = TopLevel<TRvSkinObject>("CheckBox", {0, 0, 20, 30});
    for (const auto& [name, image] :
         {std::pair{"Checked", "checked.bmp"}, std::pair{"Unchecked", "unchecked.bmp"},
          std::pair{"Mixed", "mixed.bmp"}}) {
        auto* mark = Part<TRvButtonBitmapBoxObject>(*check, name);
        mark->SetBoundsRect({0, 0, 13, 21});
        Use(mark->Bitmap(), image);
        // name is a const char* taken from the pair, so it is wrapped in std::string to compare
        // text rather than pointers; only the Checked mark gets hot and focused images, the other
        // two keep just their normal one.
        if (std::string(name) == "Checked") {
            Use(mark->HotBitmap(), "checkedhot.bmp");
            Use(mark->FocusedBitmap(), "checkedfocus.bmp");
        }
    }
    source.Add(std::move(check));

    auto radio = TopLevel<TRvSkinObject>("RadioButton", {0, 0, 12, 12});
    // RadioButton is the only object in this function whose own colour is set, here to clNone.
    radio->SetColor(vcl::clNone);
    // Both radio marks link to radio.bmp, so checked and unchecked radio marks paint the same
    // colour.
    for (const char* name : {"Checked", "Unchecked"}) {
        auto* mark = Part<TRvButtonBitmapBoxObject>(*radio, name);
        mark->SetBoundsRect({0, 0, 9, 11});
        Use(mark->Bitmap(), "radio.bmp");
    }
    source.Add(std::move(radio));

    auto edit = TopLevel<TRvSkinObject>("Edit", {0, 0, 100, 21});
    auto* frame = Part<TRvButtonBitmapBoxObject>(*edit, "Frame", saClient);
    Use(frame->Bitmap(), "edit.bmp");
    Use(frame->HotBitmap(), "edithot.bmp");
    Use(frame->DisabledBitmap(), "editdis.bmp");
    source.Add(std::move(edit));
}

// Adds tool, tab, list, container and two table-only objects; unlike the frames, none of these is
// laid out with AligningAll before being added.
void AddBars(TRvSkinSource& source) {
    auto speed = TopLevel<TRvSkinObject>("SpeedButton", {0, 0, 23, 22});
    // The pointer returned by Part is used once, only to link the part's image.
    Use(Part<TRvButtonObject>(*speed, "FlatFace")->Bitmap(), "tool.bmp");
    Use(Part<TRvButtonObject>(*speed, "FlatChevron")->Bitmap(), "chevron.bmp");
    source.Add(std::move(speed));

    auto plain = TopLevel<TRvSkinObject>("PlainTool", {0, 0, 23, 22});
    Use(Part<TRvButtonObject>(*plain, "Face")->Bitmap(), "plain.bmp");
    source.Add(std::move(plain));

    auto tabs = TopLevel<TRvSkinObject>("Tabs", {0, 0, 200, 100});
    auto* tab = Part<TRvButtonObject>(*tabs, "Tab");
    tab->SetTileStyle(tsStretch);
    Use(tab->Bitmap(), "tab.bmp");
    Use(Part<TRvButtonBitmapBoxObject>(*tabs, "LeftButton")->Bitmap(), "tableft.bmp");
    Use(Part<TRvButtonBitmapBoxObject>(*tabs, "RightButton")->Bitmap(), "tabright.bmp");
    source.Add(std::move(tabs));

    auto list = TopLevel<TRvSkinObject>("ListBox", {0, 0, 100, 100});
    // The four margins all differ (3, 2, 5, 6), so a value read from the wrong side shows up as a
    // mismatch.
    auto* frame = Part<TRvBitmapBoxObject>(*list, "Frame");
    frame->SetMarginLeft(3);
    frame->SetMarginTop(2);
    frame->SetMarginRight(5);
    frame->SetMarginBottom(6);
    Use(frame->Bitmap(), "listframe.bmp");
    auto* item = Part<TRvActiveBitmap>(*list, "Item");
    Use(item->Bitmap(), "item.bmp");
    Use(item->ActiveBitmap(), "itemfocus.bmp");
    source.Add(std::move(list));

    auto container = TopLevel<TRvSkinObject>("Container", {0, 0, 100, 100});
    // Panel fills the container and carries four distinct margins, 5, 6, 7 and 8, in left, top,
    // right, bottom order.
    auto* panel = Part<TRvSkinObject>(*container, "Panel", saClient);
    panel->SetMarginLeft(5);
    panel->SetMarginTop(6);
    panel->SetMarginRight(7);
    panel->SetMarginBottom(8);
    source.Add(std::move(container));

    // CustomColors has an empty rectangle and no images; its only content is the Accent colour on
    // its child.
    auto colours = TopLevel<TRvSkinObject>("CustomColors", {0, 0, 0, 0});
    Part<TRvSkinObject>(*colours, "Accent")->SetColor(kAccent);
    source.Add(std::move(colours));
    auto layout = TopLevel<TRvSkinObject>("Layout", {0, 0, 80, 80});
    // Bounds sits at (3, 4) inside an 80 x 80 Layout and is 47 wide and 56 high.
    Part<TRvSkinObject>(*layout, "Bounds")->SetBoundsRect({3, 4, 50, 60});
    source.Add(std::move(layout));
}

} // namespace

// Images go in first, then the objects that link to them by name, and the font and colour entries
// are set last; these three are the only table values changed from what the source starts with.
std::unique_ptr<TRvSkinSource> MakeThemeSkin() {
    auto source = std::make_unique<TRvSkinSource>(nullptr);
    source->SetSkinName("Theme test skin");
    AddImages(*source);
    AddForm(*source);
    AddButtons(*source);
    AddBars(*source);
    source->Fonts().GetFont(qtfCaptionTextNormal)->SetColor(vcl::clWhite);
    source->Fonts().GetFont(qtfCaptionTextInactive)->SetColor(vcl::clSilver);
    source->Colors().SetColor(qtcEditSelection, vcl::clNavy);
    return source;
}

std::vector<std::uint8_t> ThemeSkinBytes() {
    std::unique_ptr<TRvSkinSource> source = MakeThemeSkin();
    // The source is freed when this returns; only the saved bytes, led by the uncompressed
    // filter's sign, are kept.
    return SaveWith(TRvSkinFilterUncompressed::StaticClass(), *source);
}

std::unique_ptr<TVoSkinFile> LoadThemeSkin() {
    const std::vector<std::uint8_t> bytes = ThemeSkinBytes();
    vcl::TMemoryStream stream;
    // The bytes are copied into a memory stream and then rewound to 0, since writing leaves the
    // position at the end and loading would see nothing.
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    stream.SetPosition(0);
    auto theme = std::make_unique<TVoSkinFile>();
    // A failed load gives null rather than a partly loaded theme, so every caller must check the
    // pointer.
    if (!theme->LoadFromStream(stream)) {
        return nullptr;
    }
    return theme;
}

// The surface is cleared to kCanvas, a colour no image in kImages uses, so any pixel no part
// painted still reads kCanvas.
std::unique_ptr<TvoBitmap> Surface(int width, int height) {
    auto surface = std::make_unique<TvoBitmap>();
    surface->SetSize(width, height);
    surface->Clear(kCanvas);
    return surface;
}

} // namespace vo::testing
