// The registry: notification sequences, subscriptions, theme changes, resolution through links,
// loading and the open-file filter, system broadcasts, and the stores.
#include "platform/vcl/forms.h"
#include "platform/vcl/stdctrls.h"
#include "platform/vcl/streams.h"
#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/window.h"
#include "skin/bitmap/Vo_bitmap.h"
#include "skin/bitmap/Vo_utils.h"
#include "skin/theme/Vo_theme.h"
#include "tests/theme/test_themes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace vo {
namespace {

// The LParam is kept as well, since smRepaint and SNM_LINKCHANGED carry values in it that tests
// compare.
struct Note {
    win::UINT msg;
    win::WPARAM code;
    win::LPARAM lParam;
    bool operator==(const Note&) const = default;
};

// A control that records the theme messages it receives.
class RecordingControl : public vcl::TControl {
public:
    RecordingControl() : vcl::TControl(nullptr) {}
    // Only the two theme messages are recorded, and they stop here; every other message goes on to
    // TControl, so visibility and painting behave as for any control.
    void Dispatch(vcl::TMessage& message) override {
        if (message.Msg == SNM_THEMEMESSAGE || message.Msg == SNM_LINKCHANGED) {
            Notes.push_back({message.Msg, message.WParam, message.LParam});
            return;
        }
        vcl::TControl::Dispatch(message);
    }
    std::vector<Note> Notes;
};

// A subscriber that is not a control.
class RecordingTarget : public vcl::TObject, public TvoNotificationTarget {
public:
    // Records every message, whatever it is, since nothing but the registry sends to it.
    void Dispatch(vcl::TMessage& message) override {
        Notes.push_back({message.Msg, message.WParam, message.LParam});
    }
    std::vector<Note> Notes;
};

// GetTheme answers null until a test sets Theme, which lets one link be tried both with and
// without a theme of its own.
class ThemeLink : public TvoCustomThemeLink {
public:
    ThemeLink() : TvoCustomThemeLink(nullptr) {}
    TvoTheme* GetTheme() override { return Theme.get(); }
    std::unique_ptr<TvoTheme> Theme;
};

// Keeps only the codes, so sequences can be compared without the message number and LParam.
std::vector<win::WPARAM> Codes(const std::vector<Note>& notes) {
    std::vector<win::WPARAM> result;
    for (const Note& n : notes) {
        result.push_back(n.code);
    }
    return result;
}

// Every test starts and ends with no current theme and only the base class registered.
class ThemeManagerTest : public ::testing::Test {
protected:
    // A failure here means an earlier test left a theme current or a class registered.
    void SetUp() override {
        ASSERT_EQ(CurrentTheme(), nullptr);
        ASSERT_EQ(ThemeManager().GetThemeCount(), 1);
    }
    // Undoes a test in reverse order: subscriptions, then the current theme, then the classes this
    // test registered, so the checks in SetUp hold for the next test.
    void TearDown() override {
        RemoveThemeNotification(&m_Control);
        RemoveThemeNotification(&m_Target);
        if (CurrentTheme() != nullptr) {
            ReleaseTheme();
        }
        for (const TvoThemeClass* c : m_Registered) {
            UnregisterTheme(*c);
        }
    }
    // Classes registered through this helper are remembered for TearDown; a test that calls
    // RegisterTheme directly must unregister the class itself.
    void RegisterClass(const TvoThemeClass& themeClass) {
        RegisterTheme(themeClass);
        m_Registered.push_back(&themeClass);
    }

    RecordingControl m_Control;
    RecordingTarget m_Target;

private:
    std::vector<const TvoThemeClass*> m_Registered;
};

// Each change and release is bracketed by smBeforeChange and smAfterChange: going from no theme to
// a theme gives smThemeSet, from one theme to another smThemeChanged, and releasing gives
// smThemeReleased. A control and a plain target hear the same sequence.
TEST_F(ThemeManagerTest, ChangeAndReleaseSendTheirCodeSequences) {
    AddThemeNotification(&m_Control);
    AddThemeNotification(&m_Target);
    EXPECT_TRUE(m_Control.Notes.empty()); // no theme yet: nothing on subscription

    ChangeTheme(std::make_unique<TvoTheme>());
    ChangeTheme(std::make_unique<test::TTestTheme>());
    ReleaseTheme();
    const std::vector<win::WPARAM> expected = {smBeforeChange, smThemeSet,      smAfterChange,
                                               smBeforeChange, smThemeChanged,  smAfterChange,
                                               smBeforeChange, smThemeReleased, smAfterChange};
    EXPECT_EQ(Codes(m_Control.Notes), expected);
    EXPECT_EQ(Codes(m_Target.Notes), expected);
    EXPECT_EQ(CurrentTheme(), nullptr);
}

TEST_F(ThemeManagerTest, ChangingToTheCurrentThemeDoesNothing) {
    ChangeTheme(std::make_unique<test::TTestTheme>());
    TvoTheme* current = CurrentTheme();
    AddThemeNotification(&m_Control);
    // Cleared because subscribing while a theme is current sends smThemeSet.
    m_Control.Notes.clear();

    // The unique_ptr wraps the theme the registry already holds; the test expects no message, the
    // same current theme and that object still usable.
    ChangeTheme(std::unique_ptr<TvoTheme>(current));
    EXPECT_TRUE(m_Control.Notes.empty());
    ASSERT_EQ(CurrentTheme(), current);
    EXPECT_EQ(current->ThemeName(), "Test"); // still alive
}

// Subscribing during a theme sends smThemeSet once, and subscribing the same control again adds
// nothing: one note only. After removal UpdateThemedControls no longer reaches it, so the count
// stays at 1.
TEST_F(ThemeManagerTest, SubscribingDuringATheme) {
    ChangeTheme(std::make_unique<TvoTheme>());
    AddThemeNotification(&m_Control);
    AddThemeNotification(&m_Control);
    EXPECT_EQ(m_Control.Notes, (std::vector<Note>{{SNM_THEMEMESSAGE, smThemeSet, 0}}));

    RemoveThemeNotification(&m_Control);
    UpdateThemedControls();
    EXPECT_EQ(m_Control.Notes.size(), 1u);
}

// The expected sequence shows UpdateThemedControls sending a lone smThemeChanged with no bracket,
// and the invisible control missing only the repaint. Once visible, the same call brings one
// smRepaint with LParam 0.
TEST_F(ThemeManagerTest, InvisibleControlsMissOnlyRepaints) {
    m_Control.SetVisible(false);
    AddThemeNotification(&m_Control);
    ChangeTheme(std::make_unique<TvoTheme>());
    UpdateThemedControls();
    RepaintThemedControls();
    ReleaseTheme();
    EXPECT_EQ(Codes(m_Control.Notes),
              (std::vector<win::WPARAM>{smBeforeChange, smThemeSet, smAfterChange, smThemeChanged,
                                        smBeforeChange, smThemeReleased, smAfterChange}));

    m_Control.SetVisible(true);
    m_Control.Notes.clear();
    RepaintThemedControls();
    EXPECT_EQ(m_Control.Notes, (std::vector<Note>{{SNM_THEMEMESSAGE, smRepaint, 0}}));
}

TEST_F(ThemeManagerTest, ChangeByDisplayNameAndClass) {
    RegisterClass(test::TTestTheme::StaticClass());
    AddThemeNotification(&m_Target);

    // Display names match regardless of case: "TEST THEME" selects the class, and "test theme" is
    // found available.
    ChangeTheme("TEST THEME");
    ASSERT_NE(CurrentTheme(), nullptr);
    EXPECT_TRUE(CurrentTheme()->Is<test::TTestTheme>());
    EXPECT_TRUE(IsThemeAvailable("test theme"));
    EXPECT_TRUE(IsThemeAvailable(TvoTheme::StaticClass()));
    EXPECT_TRUE(IsThemeAvailable(CurrentTheme()));

    ChangeTheme(TvoTheme::StaticClass());
    EXPECT_FALSE(CurrentTheme()->Is<test::TTestTheme>());

    EXPECT_EQ(GetThemeClass("TTestTheme"), &test::TTestTheme::StaticClass());
    EXPECT_EQ(GetThemeClass("ttesttheme"), nullptr);                 // class names compare exactly
    EXPECT_EQ(ThemeManager().GetTheme(0), &TvoTheme::StaticClass()); // registered first
    EXPECT_EQ(ThemeManager().GetTheme(-1), nullptr);
    // The index equal to the count is one past the end, so it answers null just as -1 does.
    EXPECT_EQ(ThemeManager().GetTheme(ThemeManager().GetThemeCount()), nullptr);

    m_Target.Notes.clear();
    // An unknown name leaves no theme current, yet subscribers still hear a bracketed
    // smThemeChanged, not smThemeReleased.
    ChangeTheme("No such theme");
    EXPECT_EQ(CurrentTheme(), nullptr);
    EXPECT_EQ(Codes(m_Target.Notes),
              (std::vector<win::WPARAM>{smBeforeChange, smThemeChanged, smAfterChange}));
    EXPECT_FALSE(IsThemeAvailable("No such theme"));
    EXPECT_FALSE(IsThemeAvailable(static_cast<const TvoTheme*>(nullptr)));
}

TEST_F(ThemeManagerTest, ModuleHueAndBrightness) {
    ChangeTheme(std::make_unique<test::TTestTheme>());
    auto& theme = static_cast<test::TTestTheme&>(*CurrentTheme());
    AddThemeNotification(&m_Target);
    m_Target.Notes.clear();

    // Zero amounts count as no change: nothing is sent and the theme's colours are not reset.
    ChangeThemeHue(0);
    ChangeThemeBrightness(0);
    ChangeThemeHueAndBrightness(0, 0);
    EXPECT_TRUE(m_Target.Notes.empty());
    EXPECT_EQ(theme.Resets, 0);

    // A real change sends a repaint with LParam 1, unlike the 0 that system broadcasts carry.
    ChangeThemeHue(25);
    EXPECT_EQ(theme.Hue(), 25);
    EXPECT_EQ(m_Target.Notes, (std::vector<Note>{{SNM_THEMEMESSAGE, smRepaint, 1}}));

    // Resetting returns the hue to 0 and is announced by the same repaint with LParam 1.
    ResetThemeColors();
    EXPECT_EQ(theme.Hue(), 0);
    EXPECT_EQ(m_Target.Notes.back(), (Note{SNM_THEMEMESSAGE, smRepaint, 1}));
}

TEST_F(ThemeManagerTest, ObjectDefinedThroughLinksAndTheCurrentTheme) {
    ThemeLink link;
    // The link has no theme and no theme is current, so there is nothing to ask.
    EXPECT_FALSE(IsObjectDefined(qbscButton, "blue", &link)); // no theme anywhere

    ChangeTheme(std::make_unique<test::TTestTheme>());
    auto& current = static_cast<test::TTestTheme&>(*CurrentTheme());
    // Asked through no link, the current theme is asked for "unknown" and then for "default", in
    // that order, as AskedNames shows.
    EXPECT_TRUE(IsObjectDefined(qbscButton, "unknown", nullptr)); // falls back to "default"
    EXPECT_EQ(current.AskedNames, (std::vector<std::string>{"unknown", "default"}));
    EXPECT_FALSE(IsObjectDefined(qbscSpinUp, "blue", nullptr));
    EXPECT_FALSE(IsObjectDefined(qlscListBox, "blue", nullptr));

    auto own = std::make_unique<test::TTestTheme>();
    test::TTestTheme* linked = own.get();
    link.Theme = std::move(own);
    current.AskedNames.clear();
    // Through a link only the link's theme is asked, once and with no "default" retry, and the
    // current theme is not asked at all.
    EXPECT_FALSE(IsObjectDefined(qbscButton, "unknown", &link)); // no fallback through a link
    EXPECT_EQ(linked->AskedNames, (std::vector<std::string>{"unknown"}));
    EXPECT_TRUE(current.AskedNames.empty());
    EXPECT_TRUE(IsObjectDefined(qwscStandard, "blue", &link));
    EXPECT_EQ(GetThemeLink(&link), linked);
    // A null link resolves to the current theme.
    EXPECT_EQ(GetThemeLink(nullptr), &current);

    AddThemeNotification(&m_Target);
    // The link's address is sent in both WPARAM and LPARAM of SNM_LINKCHANGED.
    UpdateLinkedControls(&link);
    const auto value = reinterpret_cast<win::LPARAM>(&link);
    EXPECT_EQ(m_Target.Notes.back(),
              (Note{SNM_LINKCHANGED, static_cast<win::WPARAM>(value), value}));
}

// The left half gets the test theme's button; the right half gets the base class's placeholder
// edit in the colour set just before. That colour, 0x00445566 in 0x00BBGGRR form, reads back as
// pixel 0x665544; masking with 0xFFFFFF drops the alpha byte.
TEST_F(ThemeManagerTest, ConcreteThemeDrawsThroughTheRegistry) {
    RegisterClass(test::TTestTheme::StaticClass());
    ChangeTheme("Test theme");
    TvoTheme* theme = GetThemeLink(nullptr);
    ASSERT_NE(theme, nullptr);

    TvoBitmap bitmap;
    bitmap.SetSize(20, 20);
    bitmap.Clear(0xFFFFFFFF);
    TCanvas canvas;
    canvas.SetHandle(bitmap.DC());
    ASSERT_TRUE(IsObjectDefined(qbscButton, "default", nullptr));
    theme->ButtonDraw(qbscButton, canvas, ButtonInfo({0, 0, 10, 20}, qbdsNormal), "default");
    // An element the test theme leaves to the base class gets the placeholder look.
    theme->Colors()->SetColor(qtcEditNormal, 0x00445566);
    theme->EditDraw(qescEdit, canvas, EditInfo({10, 0, 20, 20}, qedsNormal), "default");
    canvas.SetHandle(nullptr);

    EXPECT_EQ(bitmap.GetPixel(5, 10) & 0xFFFFFF,
              voColor(static_cast<TColor>(test::TTestTheme::kButtonColor), 255) & 0xFFFFFF);
    EXPECT_EQ(bitmap.GetPixel(15, 10) & 0xFFFFFF, 0x665544u);
}

// The theme data follows two bytes of junk: the marker "T" and the name, with `start` pointing at
// the marker. When no class accepts, the position is put back at `start`, so every class probes
// from the same place.
TEST_F(ThemeManagerTest, TheFirstClassThatAcceptsAStreamLoadsIt) {
    vcl::TMemoryStream stream;
    stream.WriteBuffer("xx", 2);
    const std::int64_t start = stream.Position();
    stream.WriteBuffer("T", 1);
    WriteString(stream, "Loaded");
    stream.SetPosition(start);
    EXPECT_EQ(LoadThemeFromStream(stream), nullptr); // nobody accepts yet
    EXPECT_EQ(stream.Position(), start);

    RegisterClass(test::TStreamThemeA::StaticClass());
    RegisterClass(test::TStreamThemeB::StaticClass());
    // Both test classes accept the stream; the one registered first loads it.
    std::unique_ptr<TvoTheme> theme = LoadThemeFromStream(stream);
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(theme->ClassName(), "TStreamThemeA");
    EXPECT_EQ(theme->ThemeName(), "Loaded");

    vcl::TMemoryStream empty;
    empty.WriteBuffer("T", 1);
    WriteString(empty, "");
    empty.SetPosition(0);
    // The marker is accepted, but the empty name makes the class's load fail, so nothing is
    // returned.
    EXPECT_EQ(LoadThemeFromStream(empty), nullptr); // the class's load failed

    vcl::TMemoryStream saved;
    SaveThemeToStream(theme.get(), saved);
    // The one-byte marker, a four-byte field and the six letters of "Loaded".
    EXPECT_EQ(saved.Size(), 1 + 4 + 6);
    TvoTheme base;
    vcl::TMemoryStream untouched;
    SaveThemeToStream(&base, untouched); // the base class cannot save
    EXPECT_EQ(untouched.Size(), 0);
}

// With no file class the filter is empty; one class gives an "All" entry for every claimed
// extension and then its own entry.
TEST_F(ThemeManagerTest, DialogFilter) {
    EXPECT_EQ(GetDialogFilter(), "");
    RegisterClass(test::TFileTheme::StaticClass());
    EXPECT_EQ(GetDialogFilter(), "All (*.tsk)|*.tsk|Test skins (*.tsk)|*.tsk");
    // Extensions match regardless of case, and the directory part of the name plays no role.
    EXPECT_EQ(GetThemeByFileName("skins/Blue.TSK"), &test::TFileTheme::StaticClass());
    EXPECT_EQ(GetThemeByFileName("blue.uskn"), nullptr);
}

TEST_F(ThemeManagerTest, BareFileNameIsFoundBesideTheExecutable) {
    RegisterClass(test::TFileTheme::StaticClass());
    const std::filesystem::path exeDir =
        std::filesystem::path(vcl::TApplication::ExeName()).parent_path();
    // The working folder must differ from the executable's, otherwise finding the file would not
    // prove the lookup beside the executable.
    ASSERT_NE(std::filesystem::current_path(), exeDir);
    const std::string name = "theme_test_beside_exe.tsk";
    std::ofstream(exeDir / name) << "x";

    std::unique_ptr<TvoTheme> theme = LoadThemeFromFile(name);
    // The file is removed before the assertions, so a failing test does not leave it behind.
    std::filesystem::remove(exeDir / name);
    ASSERT_NE(theme, nullptr);
    // The theme records the full path it was found at, not the bare name asked for.
    EXPECT_EQ(theme->FileName(), (exeDir / name).string());

    EXPECT_EQ(LoadThemeFromFile(""), nullptr);
    EXPECT_EQ(LoadThemeFromFile("no_such_theme_file.tsk"), nullptr);
}

// ".bin" is claimed by no registered class, so the file is opened and probed as
// LoadThemeFromStream probes a stream.
TEST_F(ThemeManagerTest, FileOfNoClaimedExtensionIsProbedAsAStream) {
    RegisterClass(test::TStreamThemeA::StaticClass());
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "theme_test_stream.bin";
    {
        vcl::TFileStream out(file.string(), vcl::fmCreate);
        out.WriteBuffer("T", 1);
        WriteString(out, "From file");
    }
    std::unique_ptr<TvoTheme> theme = LoadThemeFromFile(file.string());
    std::filesystem::remove(file);
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(theme->ThemeName(), "From file");
}

// The registry's own window turns the system colour, display and theme broadcasts into one
// smRepaint each with LParam 0; any other message sends nothing.
TEST_F(ThemeManagerTest, SystemChangesBecomeRepaints) {
    AddThemeNotification(&m_Target);
    const win::HWND window = ThemeManager().Handle();
    ASSERT_NE(window, nullptr);
    for (win::UINT message :
         {win::WM_SYSCOLORCHANGE, win::WM_DISPLAYCHANGE, win::WM_THEMECHANGED}) {
        m_Target.Notes.clear();
        win::SendMessageA(window, message, 0, 0);
        EXPECT_EQ(m_Target.Notes, (std::vector<Note>{{SNM_THEMEMESSAGE, smRepaint, 0}})) << message;
    }
    EXPECT_FALSE(UseVisualStyles());
    m_Target.Notes.clear();
    win::SendMessageA(window, win::WM_USER + 7, 0, 0);
    EXPECT_TRUE(m_Target.Notes.empty());
}

// BeforeWriteState sends smThemeReleased and AfterWriteState smThemeSet, but only when a theme is
// current and the component is being designed.
TEST_F(ThemeManagerTest, WriteStateNotifiesDesignedComponentsOnly) {
    RecordingControl designed;
    designed.SetDesigning(true);
    BeforeWriteState(&designed); // no theme: nothing
    ChangeTheme(std::make_unique<TvoTheme>());
    BeforeWriteState(&designed);
    AfterWriteState(&designed);
    BeforeWriteState(&m_Control); // not designing
    EXPECT_EQ(Codes(designed.Notes), (std::vector<win::WPARAM>{smThemeReleased, smThemeSet}));
    EXPECT_TRUE(m_Control.Notes.empty());
}

// Entries are keyed by object and by the name in lower case: "WIDTH" overwrites the 10 stored as
// "Width" with 11, while b's 20 is kept apart. A missing entry reads as 0, and removal works under
// any case.
TEST(ThemeStores, PropertiesByObjectAndLowerCaseName) {
    vcl::TObject a;
    vcl::TObject b;
    AddPropToStore(&a, "Width", 10);
    AddPropToStore(&b, "width", 20);
    AddPropToStore(&a, "WIDTH", 11);
    EXPECT_EQ(GetPropFromStore(&a, "width"), 11);
    EXPECT_EQ(GetPropFromStore(&b, "Width"), 20);
    EXPECT_EQ(GetPropFromStore(&a, "height"), 0);
    RemovePropFromStore(&a, "Width");
    EXPECT_EQ(GetPropFromStore(&a, "width"), 0);
    // b's entry is removed too, so the store holds nothing from this test.
    RemovePropFromStore(&b, "width");
}

// Adding keeps a copy of the object's state at that moment; adding again refreshes it; after
// removal, assigning from the store leaves the object as it is.
TEST(ThemeStores, ObjectCopiesAreRefreshedAndAssignedBack) {
    vcl::TFont font;
    font.SetName("Arial");
    AddObjectToStore(&font);
    font.SetName("Courier");
    AssignFromStoredObject(&font);
    EXPECT_EQ(font.Name(), "Arial");

    font.SetName("Verdana");
    AddObjectToStore(&font); // refresh
    font.SetName("Courier");
    AssignFromStoredObject(&font);
    EXPECT_EQ(font.Name(), "Verdana");

    RemoveObjectFromStore(&font);
    font.SetName("Courier");
    AssignFromStoredObject(&font);
    EXPECT_EQ(font.Name(), "Courier");
}

// The empty constructors give no bitmap and an empty rect; glyph records built from a picture
// default to centred alignment.
TEST(ThemeInfo, GlyphConstructors) {
    const TvoGlyphInfo none = GlyphInfo();
    EXPECT_EQ(none.Bitmap, nullptr);
    EXPECT_TRUE(IsNullRect(none.Rect));
    EXPECT_EQ(MenuGlyphInfo().Glyph, qmgNone);
    EXPECT_EQ(ToolGlyphInfo().Glyph, qtgNone);
    const TvoMenuGlyphInfo check = MenuGlyphInfo({0, 0, 8, 8}, qmgCheckGlyph);
    EXPECT_EQ(check.Align, qgfaCenter);
    EXPECT_EQ(check.Bitmap, nullptr);

    vcl::TBitmap picture;
    picture.SetSize(3, 2);
    const TvoListGlyphInfo list = ListGlyphInfo({0, 0, 8, 8}, &picture);
    EXPECT_EQ(list.Glyph, qlgCustom);
    EXPECT_EQ(list.Align, qgfaCenter);
    ASSERT_NE(list.Bitmap, nullptr);
    EXPECT_EQ(list.Bitmap->Width(), 3);
    EXPECT_EQ(list.Bitmap->Height(), 2);
    // A new 32-bit picture is white with alpha 0, and the assignment copies it as it is.
    EXPECT_EQ(list.Bitmap->GetPixel(1, 1), 0x00FFFFFFu);
    EXPECT_FALSE(list.Bitmap->AlphaBlend());
    EXPECT_EQ(ToolGlyphInfo({0, 0, 8, 8}, &picture, qgfaTopLeft).Glyph, qtigGlyph);
}

} // namespace
} // namespace vo

namespace vo {
namespace {

// A parent class with a registered background painter that paints a solid colour.
class PaintedPanel : public vcl::TWinControl {
    VCL_DECLARE_CLASS(PaintedPanel)
public:
    PaintedPanel() : vcl::TWinControl(nullptr) {}
};

// The class is registered under its name with TWinControl as parent; the background painter below
// is registered for this class.
const vcl::TMetaClass& PaintedPanel::StaticClass() {
    static const vcl::TClassOf<PaintedPanel> meta("PaintedPanel", &vcl::TWinControl::StaticClass());
    return meta;
}

// The child sits at (10, 20) with size 30 x 40 inside the parent. The painter is called with the
// rect in the parent's coordinates, so Rect.left is 10 and ClipRect.bottom is 20 + 40 = 60.
// csPaintCopy is set on the control only while the painter runs.
TEST(ThemeBackground, RegisteredPainterPaintsBehindTheControl) {
    std::vector<TvoBackground> requests;
    bool copyFlagSeen = false;
    RegisterDrawControlBackground(
        PaintedPanel::StaticClass(), [&](TCanvas& canvas, const TvoBackground& request) {
            requests.push_back(request);
            copyFlagSeen = request.Control->ControlState().Contains(vcl::csPaintCopy);
            // Also asks for its own background: must not recurse.
            DrawControlBackground(request.Control, canvas);
            canvas.Brush()->SetColor(0x00204060);
            canvas.FillRect(request.Rect);
            return true;
        });
    PaintedPanel parent;
    parent.SetBounds(0, 0, 100, 100);
    vcl::TControl child(nullptr);
    child.SetParent(&parent);
    child.SetBounds(10, 20, 30, 40);

    TvoBitmap surface;
    surface.SetSize(30, 40);
    surface.Clear(0xFFFFFFFF);
    DrawControlBackground(&child, surface.DC());
    child.SetParent(nullptr);

    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Rect.left, 10);
    EXPECT_EQ(requests[0].ClipRect.bottom, 60);
    EXPECT_EQ(requests[0].Parent, &parent);
    EXPECT_TRUE(copyFlagSeen);
    EXPECT_FALSE(child.ControlState().Contains(vcl::csPaintCopy));
    // The parent's painting lands where the control is: the whole surface is covered.
    EXPECT_EQ(surface.GetPixel(0, 0) & 0xFFFFFF, 0x604020u);
    EXPECT_EQ(surface.GetPixel(29, 39) & 0xFFFFFF, 0x604020u);

    vcl::TControl orphan(nullptr);
    orphan.SetBounds(0, 0, 5, 5);
    // No painter is called for a control without a parent or for a null control, so the count
    // stays at one.
    DrawControlBackground(&orphan, surface.DC()); // no parent: nothing
    DrawControlBackground(nullptr, surface.DC());
    EXPECT_EQ(requests.size(), 1u);
}

// No painter is registered for TGroupBox, so the child's background is filled with the group box's
// own Color.
TEST(ThemeBackground, AControlOnAGroupBoxGetsTheGroupBoxColour) {
    vcl::TGroupBox group(nullptr);
    group.SetBounds(0, 0, 100, 100);
    group.SetColor(0x00102030);
    vcl::TControl child(nullptr);
    child.SetParent(&group);
    child.SetBounds(10, 20, 30, 40);

    TvoBitmap surface;
    surface.SetSize(30, 40);
    surface.Clear(0xFFFFFFFF);
    DrawControlBackground(&child, surface.DC());
    child.SetParent(nullptr);

    // Framework colour 0x00BBGGRR becomes pixel 0x00RRGGBB.
    EXPECT_EQ(surface.GetPixel(0, 0) & 0xFFFFFF, 0x302010u);
    EXPECT_EQ(surface.GetPixel(29, 39) & 0xFFFFFF, 0x302010u);
}

} // namespace
} // namespace vo
