/*
 * Builds small skins in memory for the skin tests and turns their parts into plain values that
 * tests can compare. MakeImage fills a named bitmap one pixel at a time from a callback. MakeSkin
 * adds three images to a new source, then the root objects built by MakeForm, MakeButton and
 * MakeOthers. Only after every root is added does it bind each root to the image list and run
 * AfterLoad, then CheckingObject, then it changes the tables. ObjectBytes, TableBytes, PixelsOf
 * and SaveWith copy an object's stored properties, the three tables, a bitmap's pixels or a
 * filter's output into vectors.
 */
#include "tests/skin/skin_fixture.h"

namespace vo::testing {

// The callback runs once per pixel, rows outer and columns inner, so pixel(x, y) sees (0,0), (1,0)
// and so on through the first row before (0,1); with a width or height of zero or less the loops
// never run and only the name and size are set.
std::unique_ptr<TvoBitmap> MakeImage(const std::string& name, int width, int height,
                                     const std::function<TvoColor(int x, int y)>& pixel) {
    auto bitmap = std::make_unique<TvoBitmap>();
    bitmap->SetName(name);
    bitmap->SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bitmap->SetPixel(x, y, pixel(x, y));
        }
    }
    return bitmap;
}

namespace {

// The new object is created with the parent as its owner and is never deleted here; the returned
// raw pointer is valid only while the parent lives.
template <class T> T* Child(TRvSkinObject& parent, const std::string& name) {
    auto* object = new T(&parent); // owned by the parent
    object->SetName(name);
    return object;
}

// The Form root is 300x250 with four edge strips and a client; only Form, Left and Client get a
// kind, so a search by skClient finds Client and Top, Bottom and Right keep the default kind.
void MakeForm(TRvSkinSource& source) {
    auto form = std::make_unique<TRvSkinObject>(nullptr);
    form->SetName("Form");
    form->SetKind(skForm);
    form->SetColor(0x00E8E8E8);
    form->SetBoundsRect({0, 0, 300, 250});
    auto* top = Child<TRvSkinObject>(*form, "Top");
    top->SetAlign(saTop);
    top->SetHeight(24);
    // Title sits two levels down, under Top, and its hot font gets a colour unlike the plain font,
    // so a search or setter must descend through Top to reach it.
    auto* title = Child<TRvTextObject>(*top, "Title");
    title->SetKind(skTitle);
    title->SetColor(vcl::clNavy);
    title->FontHot()->SetColor(vcl::clRed);
    title->SetTextAlign(taCenter);
    title->SetTextEffect(teShadow);
    title->SetTextMarginLeft(4);
    title->SetTextShiftSysIton(true);
    auto* bottom = Child<TRvSkinObject>(*form, "Bottom");
    bottom->SetAlign(saBottom);
    bottom->SetHeight(4);
    auto* left = Child<TRvSkinObject>(*form, "Left");
    left->SetAlign(saLeft);
    left->SetKind(skLeft);
    left->SetWidth(4);
    left->SetColor(vcl::clBtnShadow);
    auto* right = Child<TRvSkinObject>(*form, "Right");
    right->SetAlign(saRight);
    right->SetWidth(4);
    auto* client = Child<TRvSkinObject>(*form, "Client");
    client->SetAlign(saClient);
    client->SetKind(skClient);
    client->SetColor(vcl::clNone);
    // Add takes ownership of the root; form is empty after the move, and the children created
    // through Child go with it.
    source.Add(std::move(form));
}

// Frame.bmp, solid.bmp and glow.png are referred to only by name here; the names resolve to images
// after SetBitmaps and AfterLoad in MakeSkin, and each rect lies inside its image (6x4, 2x2, 3x2).
void MakeButton(TRvSkinSource& source) {
    auto button = std::make_unique<TRvButtonObject>(nullptr);
    button->SetName("Button");
    button->SetBoundsRect({0, 0, 75, 23});
    button->SetColor(0x00C0FFC0);
    button->Bitmap()->SetName("frame.bmp");
    button->Bitmap()->SetRect({0, 0, 6, 4});
    button->BitmapHot()->SetName("solid.bmp");
    button->BitmapHot()->SetRect({0, 0, 2, 2});
    // The four margins are not all equal (1, 1, 2, 1), so the right margin differs from the
    // others.
    button->SetMarginLeft(1);
    button->SetMarginTop(1);
    button->SetMarginRight(2);
    button->SetMarginBottom(1);
    button->SetTileStyle(tsStretch);
    button->SetBorderTileStyle(tsHorzCenterTile);
    button->SetMaskedAngles(false);
    auto* face = Child<TRvBitmapObject>(*button, "Face");
    face->SetAlign(saClient);
    face->Bitmap()->SetName("glow.png");
    face->Bitmap()->SetRect({0, 0, 3, 2});
    auto* text = Child<TRvTextObject>(*button, "Text");
    text->SetAlign(saAll);
    text->Font()->SetName("Arial");
    text->Font()->SetStyle({vcl::fsBold, vcl::fsUnderline});
    // The pressed font gets a negative height, unlike the positive sizes set elsewhere.
    text->FontPressed()->SetHeight(-20);
    text->FontDisabled()->SetColor(vcl::clGrayText);
    source.Add(std::move(button));
}

// Adds the roots Link, Roll, Close and Box; Roll's children are added in the order Colour, Active,
// ActiveSkin, and the copy test reads them back by that index.
void MakeOthers(TRvSkinSource& source) {
    auto link = std::make_unique<TRvLinkSkinObject>(nullptr);
    link->SetName("Link");
    // The link value holds an apostrophe, double quotes, a hash and bytes above 0x7F.
    link->SetLinkControl("it's \"odd\" #1 \xC3\xA9t\xC3\xA9");
    source.Add(std::move(link));
    auto roll = std::make_unique<TRvRollPanelObject>(nullptr);
    roll->SetName("Roll");
    roll->SetRollKind(rkBottom);
    // -70000 lies below the 16-bit signed range, so a stored form narrower than 32 bits cannot
    // hold it.
    roll->SetRollValue(-70000);
    auto* colour = Child<TRvColorButtonObject>(*roll, "Colour");
    colour->SetHotColor(0x00123456);
    colour->PressedFont()->SetCharset(vcl::SYMBOL_CHARSET);
    auto* active = Child<TRvActiveObject>(*roll, "Active");
    active->SetActiveColor(vcl::clHighlight);
    active->DisabledFont()->SetSize(12);
    auto* activeSkin = Child<TRvActiveSkinObject>(*roll, "ActiveSkin");
    activeSkin->SetActiveColor(vcl::clLime);
    source.Add(std::move(roll));
    auto close = std::make_unique<TRvSysButtonSkinObject>(nullptr);
    close->SetName("Close");
    close->SetAction(sbaClose);
    // Close names "Roll" as its roll panel; that root was already added by the time this object
    // is.
    close->SetRollPanel("Roll");
    close->Bitmap()->SetName("solid.bmp");
    close->Bitmap()->SetRect({0, 0, 2, 2});
    // The pressed bitmap names an image that MakeSkin never adds, and its rect starts at (1,1)
    // rather than the origin.
    close->BitmapDown()->SetName("missing.bmp");
    close->BitmapDown()->SetRect({1, 1, 2, 2});
    // With System under Close, a search by sbaClose on Close finds Close itself and a search by
    // sbaMaximize finds System.
    auto* system = Child<TRvSystemButton>(*close, "System");
    system->SetAction(sbaMaximize);
    system->ActiveFont()->SetName("Courier New");
    source.Add(std::move(close));
    auto box = std::make_unique<TRvButtonBitmapBoxObject>(nullptr);
    box->SetName("Box");
    box->SetBorderTileStyle(tsStretch);
    box->PressedBitmap()->SetName("frame.bmp");
    // This rect takes columns 2 to 5 of frame.bmp, where column 2 is red (x < 3) and columns 3 to
    // 5 are blue.
    box->PressedBitmap()->SetRect({2, 0, 6, 4});
    auto* activeBox = Child<TRvActiveBitmapBoxObject>(*box, "ActiveBox");
    activeBox->FocusedBitmap()->SetName("glow.png");
    auto* formBox = Child<TRvFormBitmapSkinObject>(*box, "FormBox");
    formBox->InactiveBitmap()->SetName("solid.bmp");
    auto* activeBitmap = Child<TRvActiveBitmap>(*box, "ActiveBitmap");
    activeBitmap->ActiveBitmap()->SetName("frame.bmp");
    source.Add(std::move(box));
}

} // namespace

// The images must be in Bitmaps() before the binding loop, and the roots must be added before it,
// since the loop only reaches objects already in the source.
std::unique_ptr<TRvSkinSource> MakeSkin() {
    auto source = std::make_unique<TRvSkinSource>(nullptr);
    source->SetSkinName("Test");
    source->SetSkinVersion("1.0");
    source->SetAuthor("An 'author'");
    source->SetAuthorEMail("a@example.org");
    // The URL is set to an empty string, unlike the other header strings.
    source->SetAuthorURL("");
    // Every pixel of frame.bmp with x below 3 is red and the rest are blue, except the corners
    // (0,0) and (5,3), which get the two colours close to magenta.
    source->Bitmaps().Add(MakeImage("frame.bmp", 6, 4, [](int x, int y) {
        if (x == 0 && y == 0) {
            return kNearMagenta;
        }
        if (x == 5 && y == 3) {
            return kNearDarkMagenta;
        }
        return x < 3 ? kRed : kBlue;
    }));
    auto glow = MakeImage("glow.png", 3, 2,
                          [](int x, int) { return x == 1 ? TvoColor{0x80402010} : kGreen; });
    glow->SetAlphaBlend(true);
    source->Bitmaps().Add(std::move(glow));
    source->Bitmaps().Add(MakeImage("solid.bmp", 2, 2, [](int, int) { return kWhite; }));
    MakeForm(*source);
    MakeButton(*source);
    MakeOthers(*source);
    // Only top-level objects are reached by GetObject(i); each gets the image list before
    // AfterLoad, so AfterLoad sees the bitmaps.
    for (int i = 0; i < source->GetCount(); ++i) {
        source->GetObject(i)->SetBitmaps(&source->Bitmaps());
        source->GetObject(i)->AfterLoad();
    }
    // CheckingObject runs once, after every root has been bound and loaded.
    source->CheckingObject();
    source->Colors().SetColor(qtcHint, 0x00123456);
    source->Colors().SetColor(qtcWindow, vcl::clBtnFace);
    // Row 3 of the system colour table is set directly.
    source->SysColors().SetRow(3, 0x00010203);
    // GetFont returns a pointer into the font table, so the three setters below change the stored
    // hot button font in place.
    vcl::TFont* font = source->Fonts().GetFont(qtfButtonTextHot);
    font->SetName("Arial");
    font->SetSize(9);
    font->SetStyle({vcl::fsBold});
    return source;
}

// The bytes are whatever WriteObjectProperties puts in the stream, so two objects whose stored
// state matches give equal vectors.
std::vector<std::uint8_t> ObjectBytes(TRvSkinObject& object) {
    vcl::TMemoryStream stream;
    WriteObjectProperties(stream, object);
    return {stream.Bytes().begin(), stream.Bytes().end()};
}

// The three tables go into one stream in a fixed order (colours, system colours, fonts), and a
// change to any of them changes the result.
std::vector<std::uint8_t> TableBytes(TRvSkinSource& source) {
    vcl::TMemoryStream stream;
    source.Colors().SaveToStream(stream);
    source.SysColors().SaveToStream(stream);
    source.Fonts().SaveToStream(stream);
    return {stream.Bytes().begin(), stream.Bytes().end()};
}

// Reads in the same row-major order as MakeImage writes, so a 2x2 bitmap gives (0,0), (1,0),
// (0,1), (1,1).
std::vector<TvoColor> PixelsOf(const TvoBitmap& bitmap) {
    std::vector<TvoColor> pixels;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            pixels.push_back(bitmap.GetPixel(x, y));
        }
    }
    return pixels;
}

// A fresh filter is made on each call and freed on return; the source must be set on it before
// WriteSkin.
std::vector<std::uint8_t> SaveWith(const TRvSkinFilterClass& filterClass, TRvSkinSource& source) {
    vcl::TMemoryStream stream;
    std::unique_ptr<TRvSkinFilter> filter = filterClass.NewFilter();
    filter->SetSkinSource(&source);
    filter->WriteSkin(stream);
    return {stream.Bytes().begin(), stream.Bytes().end()};
}

} // namespace vo::testing
