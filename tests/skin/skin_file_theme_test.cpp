// The skin-file theme as a theme: registration, stream recognition, loading and saving with the
// process-wide filter, the element table and its copies, hue and brightness, resolution of named
// objects (also after a failed load) and the object queries.
#include "platform/vcl/streams.h"
#include "skin/rv3/Theme_rv3.h"
#include "tests/skin/skin_file_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <unistd.h>

namespace vo {
namespace {

using namespace vo::testing;

// The bytes in a stream positioned at their start.
struct TBytesStream : vcl::TMemoryStream {
    // Writing advances the stream's position to the end, so the rewind is what lets a reader start
    // at the first byte instead of finding nothing left.
    explicit TBytesStream(const std::vector<std::uint8_t>& bytes) {
        WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        SetPosition(0);
    }
};

// The process id in the name keeps two test processes running at once from writing the same file
// in the shared temporary directory.
std::filesystem::path TempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("vo_skin_file_" + std::to_string(::getpid()) + "_" + name);
}

// The keeper lives for the whole test because the tests below change the process-wide default
// filter, both directly through SetDefaultFilter and as a side effect of loading and saving.
class SkinFileTheme : public ::testing::Test {
protected:
    TDefaultFilterKeeper m_Filter;
};

// Registration by class name "TVoSkinFile" must not add a second entry, the display name is
// matched without regard to case ("rivet 3 THEME"), and the class offers saving through a file
// filter with "mskn" as the default extension.
TEST_F(SkinFileTheme, RegistersOnceUnderItsDisplayName) {
    const int before = ThemeManager().GetThemeCount();
    RegisterRv3Theme();
    RegisterRv3Theme();
    // A bound rather than an equality, since an earlier test in the same process may already have
    // registered the class, leaving the count unchanged.
    EXPECT_LE(ThemeManager().GetThemeCount(), before + 1);
    const TvoThemeClass* themeClass = GetThemeClass("TVoSkinFile");
    ASSERT_NE(themeClass, nullptr);
    EXPECT_EQ(themeClass->GetThemeName(), "Rivet 3 theme");
    EXPECT_TRUE(IsThemeAvailable(std::string_view("rivet 3 THEME")));
    const TvoThemeConfig config = themeClass->GetThemeConfig();
    EXPECT_FALSE(config.BuiltIn);
    EXPECT_TRUE(config.CanSave);
    EXPECT_TRUE(config.HasFileFilter);
    EXPECT_EQ(config.Filter, GetDialogFilter3());
    EXPECT_EQ(config.DefaultExt, "mskn");

    // The registry offers a stream to the class, which loads it.
    TBytesStream stream(ThemeSkinBytes());
    // The registry picks the class from the stream's bytes, and the cast confirms the skin-file
    // class was the one chosen.
    std::unique_ptr<TvoTheme> loaded = LoadThemeFromStream(stream);
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(dynamic_cast<TVoSkinFile*>(loaded.get()), nullptr);
    EXPECT_EQ(loaded->ThemeName(), "Theme test skin");
    EXPECT_TRUE(loaded->IsButtonDefined(qbscButton, "default"));
}

// CheckStream treats two kinds of start differently: a five-byte sign is accepted and the position
// is put back, while unsigned data is judged by a four-byte "QMLZ" mark that stays consumed
// whether or not it matched.
TEST_F(SkinFileTheme, CheckStreamKnowsSignsAndTheCompressionMark) {
    struct Case {
        std::string bytes;
        bool accepted;
        std::int64_t positionAfter;
    };
    // The sized constructors keep the embedded "\0" byte and what follows it; a plain literal
    // would stop at the first zero byte.
    const Case cases[] = {
        {std::string("_MCT\0QMLZrest", 13), true, 0}, // a sign: the position stays
        {std::string("_UCT\0", 5), true, 0},
        {"QMLZ-zlib", true, 4}, // no sign: four bytes read and left consumed
        {"QMLX-zlib", false, 4},
        {"QM", false, 2}, // too short for a mark: what was there is read
        {"", false, 0},
    };
    // A fresh stream per case, so the position left by one case cannot leak into the next.
    for (const Case& c : cases) {
        vcl::TMemoryStream stream;
        stream.WriteBuffer(c.bytes.data(), static_cast<std::int64_t>(c.bytes.size()));
        stream.SetPosition(0);
        EXPECT_EQ(TVoSkinFile::CheckStream(stream), c.accepted) << c.bytes;
        EXPECT_EQ(stream.Position(), c.positionAfter) << c.bytes;
    }
}

TEST_F(SkinFileTheme, LoadsAStreamAndLeavesTheUncompressedFilterAsDefault) {
    // Starting from the maximum filter makes the change visible: after the load the default is the
    // uncompressed filter, not the one set here.
    SetDefaultFilter(TRvSkinFilterMaxCompression::StaticClass());
    // Before any load the theme answers with its built-in name and has no "default" button object.
    TVoSkinFile theme;
    EXPECT_EQ(theme.ThemeName(), "Default theme");
    EXPECT_FALSE(theme.IsButtonDefined(qbscButton, "default"));
    TBytesStream stream(ThemeSkinBytes());
    ASSERT_TRUE(theme.LoadFromStream(stream));
    // Loading picked the compressed filter for unsigned data; the reset then left this one.
    EXPECT_EQ(&DefaultFilter(), &TRvSkinFilterUncompressed::StaticClass());
    EXPECT_EQ(theme.ThemeName(), "Theme test skin");
    // Fonts and colours now come from the loaded skin: white normal caption text and a navy edit
    // selection.
    EXPECT_EQ(theme.Fonts()->GetFont(qtfCaptionTextNormal)->Color(), vcl::clWhite);
    EXPECT_EQ(theme.Colors()->GetColor(qtcEditSelection), vcl::clNavy);
}

TEST_F(SkinFileTheme, AcceptsTheCompressionMarkWithoutASign) {
    std::unique_ptr<TRvSkinSource> source = MakeThemeSkin();
    std::vector<std::uint8_t> bytes = SaveWith(TRvSkinFilterCompressed::StaticClass(), *source);
    // Dropping the five-byte sign (the same length as "_MCT\0") leaves the compressed payload
    // starting with its "QMLZ" mark.
    bytes.erase(bytes.begin(), bytes.begin() + 5);
    ASSERT_EQ(std::memcmp(bytes.data(), "QMLZ", 4), 0);
    TBytesStream stream(bytes);
    ASSERT_TRUE(TVoSkinFile::CheckStream(stream));
    // CheckStream left four bytes consumed for unsigned data, so the stream is rewound before
    // loading.
    stream.SetPosition(0);
    TVoSkinFile theme;
    ASSERT_TRUE(theme.LoadFromStream(stream));
    // Matching object counts show the whole payload was read through the compression mark alone.
    EXPECT_EQ(theme.LoadedSkin().GetCount(), source->GetCount());
}

TEST_F(SkinFileTheme, ASkinWithoutObjectsFailsAndNamedObjectsStayFromTheLastGoodOne) {
    std::unique_ptr<TVoSkinFile> theme = LoadThemeSkin();
    ASSERT_NE(theme, nullptr);
    // A skin holding only a 2 x 2 red bitmap and no objects, so the load fails on the missing
    // objects rather than on unreadable bytes.
    TRvSkinSource empty(nullptr);
    empty.Bitmaps().Add(MakeImage("only.bmp", 2, 2, [](int, int) { return kRed; }));
    TBytesStream stream(SaveWith(TRvSkinFilterUncompressed::StaticClass(), empty));
    EXPECT_FALSE(theme->LoadFromStream(stream));
    // After the failed load every slot of the element table is empty, which is why the "default"
    // queries below answer false.
    for (int slot = 0; slot < TVoSkinFile::kSlotCount; ++slot) {
        EXPECT_EQ(theme->ElementObject(slot), nullptr) << slot;
    }
    EXPECT_FALSE(theme->IsButtonDefined(qbscButton, "default"));
    EXPECT_FALSE(theme->IsWindowDefined(qwscStandard, "default"));
    // The working skin is still the previous one, and a control that names its object still
    // draws with it.
    EXPECT_TRUE(theme->IsButtonDefined(qbscButton, "Button"));
    std::unique_ptr<TvoBitmap> surface = Surface(40, 20);
    theme->ButtonDraw(qbscButton, *surface->Canvas(), ButtonInfo({0, 0, 40, 20}, qbdsNormal),
                      "Button");
    // Point (20, 10) is the centre of the 40 x 20 surface, which the named "Button" object paints
    // with its normal face.
    EXPECT_EQ(surface->GetPixel(20, 10), kFaceNormal);
    // Clearing first makes an undrawn "default" button show up as the plain canvas colour.
    surface->Clear(kCanvas);
    theme->ButtonDraw(qbscButton, *surface->Canvas(), ButtonInfo({0, 0, 40, 20}, qbdsNormal),
                      "default");
    EXPECT_EQ(surface->GetPixel(20, 10), kCanvas);
}

// A successful file load records its path; the two failed loads below keep that path but drop the
// element table, so "default" is no longer defined.
TEST_F(SkinFileTheme, LoadFromFileFailsForAMissingFileInsteadOfKeepingTheOldSkin) {
    const std::filesystem::path path = TempFile("good.uskn");
    {
        const std::vector<std::uint8_t> bytes = ThemeSkinBytes();
        TBytesStream stream(bytes);
        stream.SaveToFile(path.string());
    }
    TVoSkinFile theme;
    ASSERT_TRUE(theme.LoadFromFile(path.string()));
    EXPECT_EQ(theme.FileName(), path.string());
    EXPECT_TRUE(theme.IsWindowDefined(qwscStandard, "default"));

    EXPECT_FALSE(theme.LoadFromFile(TempFile("missing.uskn").string()));
    // An empty file name fails the same way as a missing file.
    EXPECT_FALSE(theme.LoadFromFile(""));
    EXPECT_EQ(theme.FileName(), path.string());
    EXPECT_FALSE(theme.IsWindowDefined(qwscStandard, "default"));
    std::filesystem::remove(path);
}

TEST_F(SkinFileTheme, SavesWithTheMaximumFilterAndTheThemesOwnTables) {
    std::unique_ptr<TVoSkinFile> theme = LoadThemeSkin();
    ASSERT_NE(theme, nullptr);
    theme->Colors()->SetColor(qtcHint, 0x00ABCDEF);
    theme->Fonts()->GetFont(qtfButtonTextHot)->SetColor(0x00010203);
    vcl::TMemoryStream saved;
    // Saving a stream switches the process-wide default to the maximum filter, whose output starts
    // with the "_MCT\0" sign.
    EXPECT_TRUE(theme->SaveToStream(saved));
    EXPECT_EQ(&DefaultFilter(), &TRvSkinFilterMaxCompression::StaticClass());
    // The size check comes first so the five-byte comparison never reads past the saved data.
    ASSERT_GE(saved.Size(), 5);
    EXPECT_EQ(std::memcmp(saved.Memory(), "_MCT\0", 5), 0);

    saved.SetPosition(0);
    TVoSkinFile again;
    // The changed hint colour and button font colour come back after the round trip, so saving
    // writes the theme's own tables and not only the skin objects.
    ASSERT_TRUE(again.LoadFromStream(saved));
    EXPECT_EQ(again.Colors()->GetColor(qtcHint), 0x00ABCDEF);
    EXPECT_EQ(again.Fonts()->GetFont(qtfButtonTextHot)->Color(), 0x00010203);
    EXPECT_EQ(again.LoadedSkin().GetCount(), theme->LoadedSkin().GetCount());

    // A file takes the filter of its extension.
    const std::filesystem::path path = TempFile("saved.dskn");
    EXPECT_TRUE(theme->SaveToFile(path.string()));
    vcl::TMemoryStream file;
    file.LoadFromFile(path.string());
    // The ".dskn" file starts with the "_DCT\0" sign and then the "QMLZ" compression mark.
    EXPECT_EQ(std::memcmp(file.Memory(), "_DCT\0QMLZ", 9), 0);
    std::filesystem::remove(path);
}

// Slots for objects the working skin has point straight at them, while slots whose objects this
// skin lacks (group box, tool window) stay empty.
TEST_F(SkinFileTheme, ElementTableHoldsDefaultsCopiesAndAnEmptyClient) {
    std::unique_ptr<TVoSkinFile> theme = LoadThemeSkin();
    ASSERT_NE(theme, nullptr);
    TRvSkinSource& working = theme->WorkingSkin();
    TRvSkinObject* form = theme->ElementObject(TVoSkinFile::kSlotForm);
    ASSERT_EQ(form, working.GetObjectByName("Form"));
    EXPECT_EQ(theme->ElementObject(TVoSkinFile::kSlotButton), working.GetObjectByName("Button"));
    EXPECT_EQ(theme->ElementObject(TVoSkinFile::kSlotCheckbox),
              working.GetObjectByName("CheckBox"));
    EXPECT_EQ(theme->ElementObject(TVoSkinFile::kSlotGroupBox), nullptr);
    EXPECT_EQ(theme->ElementObject(TVoSkinFile::kSlotToolWindow), nullptr);
    // Indices 37, 49, 50 and -1 all answer null, whether they are empty slots or lie outside the
    // table.
    for (int slot : {37, 49, 50, -1}) {
        EXPECT_EQ(theme->ElementObject(slot), nullptr) << slot;
    }

    // The frame object draws without its caption buttons and around an empty client.
    for (const char* name : {"Close", "Max", "Restore", "Min", "SystemButton"}) {
        // The dereference relies on the form object holding all five caption-button children.
        EXPECT_FALSE(form->FindObjectByName(name)->Visible()) << name;
    }
    // The client slot holds the form's skClient-kind child, a transparent (clNone) object aligned
    // to fill the client area, which has taken the place of the child named "Client".
    TRvSkinObject* client = theme->ElementObject(TVoSkinFile::kSlotFormClient);
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(form->FindObjectByKind(skClient), client);
    EXPECT_EQ(client->Color(), vcl::clNone);
    EXPECT_EQ(client->Align(), saClient);
    EXPECT_EQ(form->FindObjectByName("Client"), nullptr);

    // The copies belong to the theme, keep their caption buttons and the real client's look.
    for (int slot : {TVoSkinFile::kSlotFormLayout, TVoSkinFile::kSlotFormButtons}) {
        TRvSkinObject* copy = theme->ElementObject(slot);
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, form);
        EXPECT_EQ(copy->Owner(), nullptr);
        EXPECT_TRUE(copy->FindObjectByName("Close")->Visible());
    }
    TRvSkinObject* clientCopy = theme->ElementObject(TVoSkinFile::kSlotFormClientCopy);
    // The client copy is a bitmap object named "Client", which keeps the drawing look that the
    // transparent client in the form no longer has.
    ASSERT_NE(dynamic_cast<TRvBitmapSkinObject*>(clientCopy), nullptr);
    EXPECT_EQ(clientCopy->Name(), "Client");

    // FreeObjects empties every slot; ResetObjects fills the table again, shown here by the layout
    // copy.
    theme->FreeObjects();
    for (int slot = 0; slot < TVoSkinFile::kSlotCount; ++slot) {
        EXPECT_EQ(theme->ElementObject(slot), nullptr) << slot;
    }
    theme->ResetObjects();
    EXPECT_NE(theme->ElementObject(TVoSkinFile::kSlotFormLayout), nullptr);
}

TEST_F(SkinFileTheme, HueAndBrightnessShiftTheWorkingSkinOnly) {
    std::unique_ptr<TVoSkinFile> theme = LoadThemeSkin();
    ASSERT_NE(theme, nullptr);
    const vcl::TColor selection = theme->Colors()->GetColor(qtcEditSelection);
    const TvoColor loadedFace = theme->LoadedSkin().Bitmaps().GetImage(0)->GetPixel(1, 1);
    // A shift of hue 40 and brightness 30 changes the colour table and the working skin's bitmaps
    // while the loaded skin keeps its original pixels.
    theme->ChangeThemeHueAndBrightness(40, 30);
    EXPECT_NE(theme->Colors()->GetColor(qtcEditSelection), selection);
    EXPECT_NE(theme->WorkingSkin().Bitmaps().GetImage(0)->GetPixel(1, 1), loadedFace);
    EXPECT_EQ(theme->LoadedSkin().Bitmaps().GetImage(0)->GetPixel(1, 1), loadedFace);
    // The table was rebuilt from the shifted working skin.
    EXPECT_EQ(theme->ElementObject(TVoSkinFile::kSlotButton),
              theme->WorkingSkin().GetObjectByName("Button"));
    std::unique_ptr<TvoBitmap> surface = Surface(40, 20);
    theme->ButtonDraw(qbscButton, *surface->Canvas(), ButtonInfo({0, 0, 40, 20}, qbdsNormal),
                      "default");
    // The "default" button now draws with the shifted face, so drawing reads the working skin.
    EXPECT_NE(surface->GetPixel(20, 10), kFaceNormal);

    // Shifting by 0, 0 after 40, 30 brings back the loaded values, so each shift starts from the
    // loaded skin instead of stacking on the previous shift.
    theme->ChangeThemeHueAndBrightness(0, 0);
    EXPECT_EQ(theme->Colors()->GetColor(qtcEditSelection), selection);
    EXPECT_EQ(theme->WorkingSkin().Bitmaps().GetImage(0)->GetPixel(1, 1), loadedFace);
    theme->ButtonDraw(qbscButton, *surface->Canvas(), ButtonInfo({0, 0, 40, 20}, qbdsNormal),
                      "default");
    EXPECT_EQ(surface->GetPixel(20, 10), kFaceNormal);
}

// A shifted theme saves what it loaded, to a stream and to a file alike: its tables are not
// shifted twice by the next reset, and the saved skin loaded back with the same shift looks as
// the theme did.
TEST_F(SkinFileTheme, SavingAShiftedThemeWritesTheLoadedTables) {
    // Draws the "default" button on a fresh 40 x 20 surface and returns its centre pixel.
    auto faceOf = [](TVoSkinFile& t) {
        std::unique_ptr<TvoBitmap> surface = Surface(40, 20);
        t.ButtonDraw(qbscButton, *surface->Canvas(), ButtonInfo({0, 0, 40, 20}, qbdsNormal),
                     "default");
        return surface->GetPixel(20, 10);
    };
    const std::filesystem::path path = TempFile("shifted.uskn");
    // Save and load are passed as functions so the same checks run once for a stream and once for
    // a file.
    struct Case {
        const char* what;
        std::function<bool(TVoSkinFile& from)> save;
        std::function<bool(TVoSkinFile& into)> load;
    };
    vcl::TMemoryStream saved;
    const Case cases[] = {
        {"stream", [&](TVoSkinFile& from) { return from.SaveToStream(saved); },
         [&](TVoSkinFile& into) {
             // The save left the position at the end of what it wrote, so the stream is rewound
             // before loading.
             saved.SetPosition(0);
             return into.LoadFromStream(saved);
         }},
        {"file", [&](TVoSkinFile& from) { return from.SaveToFile(path.string()); },
         [&](TVoSkinFile& into) { return into.LoadFromFile(path.string()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<TVoSkinFile> theme = LoadThemeSkin();
        ASSERT_NE(theme, nullptr);
        const vcl::TColor loadedSelection = theme->Colors()->GetColor(qtcEditSelection);
        const vcl::TColor loadedCaption = theme->Fonts()->GetFont(qtfCaptionTextInactive)->Color();
        theme->ChangeThemeHueAndBrightness(40, 30);
        const vcl::TColor shiftedSelection = theme->Colors()->GetColor(qtcEditSelection);
        const vcl::TColor shiftedCaption = theme->Fonts()->GetFont(qtfCaptionTextInactive)->Color();
        // These asserts make sure the shift really moved the colours, otherwise the equalities
        // below would hold trivially.
        ASSERT_NE(shiftedSelection, loadedSelection);
        ASSERT_NE(shiftedCaption, loadedCaption);
        const TvoColor shiftedFace = faceOf(*theme);

        ASSERT_TRUE(c.save(*theme));
        theme->ResetTheme();
        // After the save and a reset the colours are still the once-shifted values, not shifted a
        // second time.
        EXPECT_EQ(theme->Colors()->GetColor(qtcEditSelection), shiftedSelection);
        EXPECT_EQ(theme->Fonts()->GetFont(qtfCaptionTextInactive)->Color(), shiftedCaption);

        TVoSkinFile again;
        ASSERT_TRUE(c.load(again));
        // What the new theme loads is the unshifted tables; applying the same 40, 30 shift then
        // reproduces the colours and the drawn face exactly.
        EXPECT_EQ(again.Colors()->GetColor(qtcEditSelection), loadedSelection);
        EXPECT_EQ(again.Fonts()->GetFont(qtfCaptionTextInactive)->Color(), loadedCaption);
        again.ChangeThemeHueAndBrightness(40, 30);
        EXPECT_EQ(again.Colors()->GetColor(qtcEditSelection), shiftedSelection);
        EXPECT_EQ(again.Fonts()->GetFont(qtfCaptionTextInactive)->Color(), shiftedCaption);
        EXPECT_EQ(faceOf(again), shiftedFace);
    }
    std::filesystem::remove(path);
}

TEST_F(SkinFileTheme, AssignCopiesTheLoadedSkinIntoNewObjects) {
    std::unique_ptr<TVoSkinFile> theme = LoadThemeSkin();
    ASSERT_NE(theme, nullptr);
    TVoSkinFile copy;
    // The copy gets its own element objects (a different form pointer) built from an equally large
    // loaded skin.
    copy.Assign(theme.get());
    EXPECT_EQ(copy.ThemeName(), "Theme test skin");
    ASSERT_NE(copy.ElementObject(TVoSkinFile::kSlotForm), nullptr);
    EXPECT_NE(copy.ElementObject(TVoSkinFile::kSlotForm),
              theme->ElementObject(TVoSkinFile::kSlotForm));
    EXPECT_EQ(copy.LoadedSkin().GetCount(), theme->LoadedSkin().GetCount());
    // A copy made through the registry is a skin-file theme as well.
    RegisterRv3Theme();
    std::unique_ptr<TvoTheme> made = theme->CreateCopy();
    ASSERT_NE(dynamic_cast<TVoSkinFile*>(made.get()), nullptr);
    EXPECT_TRUE(made->IsWindowDefined(qwscStandard, "default"));
}

TEST_F(SkinFileTheme, ObjectQueriesFindBoundsAndCustomColours) {
    std::unique_ptr<TVoSkinFile> theme = LoadThemeSkin();
    ASSERT_NE(theme, nullptr);
    // Only "Layout" reports bounds here; "Button" exists yet answers NullRect, as does an unknown
    // name.
    EXPECT_EQ(theme->GetBounds("Layout"), (TRect{3, 4, 50, 60}));
    EXPECT_EQ(theme->GetBounds("Button"), NullRect);
    EXPECT_EQ(theme->GetBounds("nothing"), NullRect);
    EXPECT_EQ(theme->CustomColor("Accent"), kAccent);
    // Colour names are matched without regard to case and may be given as a path below
    // "CustomColors".
    EXPECT_EQ(theme->CustomColor("customcolors\\accent"), kAccent);
    // With a "CustomColors" object, other top-level objects are not colours.
    EXPECT_EQ(theme->CustomColor("Container"), vcl::clNone);
    EXPECT_EQ(theme->CustomColor("Missing"), vcl::clNone);
}

TEST_F(SkinFileTheme, NamedObjectsReplaceTheDefaultAndUnknownNamesFallBack) {
    std::unique_ptr<TVoSkinFile> theme = LoadThemeSkin();
    ASSERT_NE(theme, nullptr);
    std::unique_ptr<TvoBitmap> surface = Surface(40, 20);
    const TvoButtonInfo info = ButtonInfo({0, 0, 40, 20}, qbdsNormal);
    struct Case {
        const char* name;
        TvoColor expected;
    };
    // "PlainTool" holds a "Face" of its own; an unknown name takes the default "Button".
    for (const Case& c : {Case{"PlainTool", kPlainFace}, Case{"nobody", kFaceNormal},
                          Case{"default", kFaceNormal}, Case{"button\\face", kFaceNormal}}) {
        surface->Clear(kCanvas);
        theme->ButtonDraw(qbscButton, *surface->Canvas(), info, c.name);
        EXPECT_EQ(surface->GetPixel(20, 10), c.expected) << c.name;
    }
    // For the combo-button subclass "PlainTool" is defined while "default" is not, so the default
    // object depends on the subclass.
    EXPECT_TRUE(theme->IsButtonDefined(qbscComboButton, "PlainTool"));
    EXPECT_FALSE(theme->IsButtonDefined(qbscComboButton, "default"));
}

} // namespace
} // namespace vo
