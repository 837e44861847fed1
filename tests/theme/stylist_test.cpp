// TVoStylist and TVoThemeLink: choosing from a list, a file and the built-in themes, releasing,
// hue and brightness, the Stylist's description kept in step, and a list going away.
#include "platform/vcl/sysutils.h"
#include "tests/theme/engine_fixture.h"
#include "tests/theme/test_themes.h"

#include <functional>

namespace vo::test {
namespace {

// Gives "(none)" when no theme is current, so that an expectation compares a name instead of
// dereferencing null.
std::string CurrentName() {
    return CurrentTheme() != nullptr ? CurrentTheme()->ThemeName() : "(none)";
}

// Does the same for the link's private theme, which is separate from the current theme.
std::string LinkName(TVoThemeLink& link) {
    return link.GetTheme() != nullptr ? link.GetTheme()->ThemeName() : "(none)";
}

// Every component made here is owned by m_Owner, so m_Owner.DestroyComponents() frees them between
// the cases of a loop.
class StylistTest : public EngineTest {
protected:
    TVoStylist* NewStylist(TVoThemeList* list) {
        auto* stylist = new TVoStylist(&m_Owner);
        stylist->SetThemeList(list);
        return stylist;
    }
    TVoThemeLink* NewLink(TVoThemeList* list) {
        auto* link = new TVoThemeLink(&m_Owner);
        link->SetThemeList(list);
        return link;
    }
};

// Index 5 on a two-item list is clamped to 1. Both components load "Two", and each holds its own
// instance of it.
TEST_F(StylistTest, AnIndexPastTheLastItemChoosesTheLastItem) {
    TVoThemeList* list = NewList({"One", "Two"});
    TVoStylist* stylist = NewStylist(list);
    TVoThemeLink* link = NewLink(list);

    stylist->SetThemeIndex(5);
    link->SetThemeIndex(5);
    EXPECT_EQ(stylist->ThemeIndex(), 1);
    EXPECT_EQ(CurrentName(), "Two");
    EXPECT_EQ(link->ThemeIndex(), 1);
    EXPECT_EQ(LinkName(*link), "Two");
    EXPECT_NE(link->GetTheme(), CurrentTheme());

    // Two items of one name: the index chosen is kept, not the first of that name.
    TVoThemeList* twins = NewList({"Same", "Same"});
    // Moving the Stylist to a list whose items share one name checks that index 1 is kept rather
    // than replaced by the first item of that name.
    stylist->SetThemeList(twins);
    stylist->SetThemeIndex(1);
    EXPECT_EQ(stylist->ThemeIndex(), 1);
}

TEST_F(StylistTest, AnItemWithoutAThemeChangesNothing) {
    TVoThemeList* list = NewList({"One", ""});
    TVoStylist* stylist = NewStylist(list);
    TVoThemeLink* link = NewLink(list);
    stylist->SetThemeIndex(0);
    link->SetThemeIndex(0);
    TvoTheme* current = CurrentTheme();
    TvoTheme* linked = link->GetTheme();
    // Cleared so that only the notes raised by choosing the item without a theme are checked, and
    // there must be none.
    m_Heard.Notes.clear();

    stylist->SetThemeIndex(1);
    link->SetThemeIndex(1);
    EXPECT_EQ(CurrentTheme(), current);
    EXPECT_EQ(link->GetTheme(), linked);
    EXPECT_TRUE(m_Heard.Notes.empty());
}

TEST_F(StylistTest, IndexMinusOneReleasesUnlessAFileIsChosen) {
    TVoThemeList* list = NewList({"One"});
    TVoStylist* stylist = NewStylist(list);
    stylist->SetThemeIndex(0);
    m_Heard.Notes.clear();

    // With a list item chosen, -1 releases the current theme with before, released and after
    // notes, and State falls to "0".
    stylist->SetThemeIndex(-1);
    EXPECT_EQ(CurrentTheme(), nullptr);
    EXPECT_EQ(m_Heard.Notes, (std::vector<Heard>{kBefore, kReleased, kAfter}));
    EXPECT_EQ(stylist->State(), "0");

    const std::string file = ThemeFilePath();
    stylist->SetThemeFile(file);
    ASSERT_NE(CurrentTheme(), nullptr);
    EXPECT_EQ(&CurrentTheme()->ClassType(), &TFileTheme::StaticClass());
    // After a file is chosen the index is already -1, so setting -1 again keeps the file theme.
    stylist->SetThemeIndex(-1);
    EXPECT_NE(CurrentTheme(), nullptr);
    EXPECT_EQ(stylist->State(), "1," + file + ",0,0");
}

// The file theme is named after its file, "look": a list item of that name does not take the
// choice over from the file.
TEST_F(StylistTest, AFileKeepsTheChoiceWhenAListItemHasItsName) {
    TVoThemeList* list = NewList({"One", "look"});
    TVoStylist* stylist = NewStylist(list);
    stylist->SetThemeIndex(0);
    const std::string file = ThemeFilePath();

    stylist->SetThemeFile(file);
    ASSERT_NE(CurrentTheme(), nullptr);
    EXPECT_EQ(&CurrentTheme()->ClassType(), &TFileTheme::StaticClass());
    EXPECT_EQ(stylist->ThemeFile(), file);
    // Choosing a file drops the index to -1 even though item 1 bears the file theme's name.
    EXPECT_EQ(stylist->ThemeIndex(), -1);
    EXPECT_EQ(stylist->State(), "1," + file + ",0,0");
}

// The Stylist's own choice is what its OnThemeChanged sees, also where the list holds an item
// named like the chosen theme; the shift that follows the choice raises no second change.
TEST_F(StylistTest, OnThemeChangedSeesTheStateTheChoiceEndsIn) {
    const std::string file = ThemeFilePath();
    struct Case {
        const char* what;
        std::function<void(TVoStylist&)> choose;
        std::string expected;
    };
    const Case cases[] = {
        {"a file named like an item", [&](TVoStylist& s) { s.SetThemeFile(file); },
         "1," + file + ",10,0"},
        {"the second item of a name", [](TVoStylist& s) { s.SetThemeIndex(2); }, "2,2,10,0"},
        {"a built-in theme", [](TVoStylist& s) { s.SetThemeBuilding("flat"); }, "3,Flat,10,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Item 0 "look" matches the file theme's name and items 1 and 2 share a name, which covers
        // the first two cases.
        TVoStylist* stylist = NewStylist(NewList({"look", "Same", "Same"}));
        stylist->SetThemeIndex(0);
        // The hue is set before subscribing, so each expected state ends in ",10,0" while the
        // shift itself goes unheard.
        stylist->SetDeltaHue(10);
        std::vector<std::string> heard;
        stylist->SetOnThemeChanged([&](vcl::TObject*) { heard.push_back(stylist->State()); });

        c.choose(*stylist);
        // Exactly one entry means the choice raised a single change, and the state it saw is
        // already the final one.
        EXPECT_EQ(heard, std::vector<std::string>{c.expected});
        EXPECT_EQ(stylist->State(), c.expected);
        m_Owner.DestroyComponents();
    }
}

TEST_F(StylistTest, AFileThatDoesNotLoadReleasesOnlyWithoutAChosenItem) {
    TVoThemeList* list = NewList({"One"});
    TVoStylist* stylist = NewStylist(list);
    stylist->SetThemeIndex(0);

    // With an item chosen, a file that fails to load leaves "One" current.
    stylist->SetThemeFile(ThemeFolder() + "/missing.tsk");
    EXPECT_EQ(CurrentName(), "One");

    stylist->SetThemeIndex(-1);
    stylist->SetThemeBuilding("Flat");
    // Here no item is chosen, only the built-in Flat, and the failing file releases even that.
    stylist->SetThemeFile(ThemeFolder() + "/missing.tsk");
    EXPECT_EQ(CurrentTheme(), nullptr);
}

TEST_F(StylistTest, TheLinkReleasesOnlyItsOwnTheme) {
    TVoThemeList* list = NewList({"One"});
    TVoThemeLink* link = NewLink(list);
    // Gives a current theme named "Test", which must survive the link's own release.
    ChangeTheme(std::make_unique<TTestTheme>());
    link->SetThemeIndex(0);
    ASSERT_NE(link->GetTheme(), nullptr);

    // A file that does not load leaves the private theme as it was.
    link->SetThemeFile(ThemeFolder() + "/missing.tsk");
    EXPECT_EQ(LinkName(*link), "One");

    m_Heard.Notes.clear();
    link->SetThemeIndex(-1);
    EXPECT_EQ(link->GetTheme(), nullptr);
    EXPECT_EQ(CurrentName(), "Test");
    // Only the link's change is heard; the current theme is untouched.
    EXPECT_EQ(m_Heard.Notes, std::vector<Heard>{LinkChanged(link)});

    m_Heard.Notes.clear();
    link->ReleaseTheme();
    EXPECT_TRUE(m_Heard.Notes.empty()); // nothing left to release
}

TEST_F(StylistTest, HueBackToZeroStaysOnTheStylistButNotOnTheLink) {
    TVoThemeList* list = NewList({"One"});
    TVoStylist* stylist = NewStylist(list);
    TVoThemeLink* link = NewLink(list);
    stylist->SetThemeIndex(0);
    link->SetThemeIndex(0);

    // 40 reaches both the current theme and the link's theme.
    stylist->SetDeltaHue(40);
    link->SetDeltaHue(40);
    EXPECT_EQ(CurrentTheme()->Hue(), 40);
    EXPECT_EQ(link->GetTheme()->Hue(), 40);

    stylist->SetDeltaHue(0);
    link->SetDeltaHue(0);
    // Setting 0 on the Stylist leaves the current theme at 40, while on the link the theme follows
    // back to 0; only ResetThemeHue clears the Stylist's hue, raising one repaint.
    EXPECT_EQ(CurrentTheme()->Hue(), 40);
    EXPECT_EQ(link->GetTheme()->Hue(), 0);

    m_Heard.Notes.clear();
    stylist->ResetThemeHue();
    EXPECT_EQ(CurrentTheme()->Hue(), 0);
    EXPECT_EQ(m_Heard.Notes, std::vector<Heard>{kRepaint});
}

TEST_F(StylistTest, ShiftsReachNewThemesAndResetTogether) {
    TVoThemeList* list = NewList({"One", "Two"});
    TVoStylist* stylist = NewStylist(list);
    TVoThemeLink* link = NewLink(list);
    // The deltas are set before any theme is chosen and are applied to each theme when it is
    // chosen.
    stylist->SetDeltaHue(40);
    stylist->SetDeltaBrightness(-20);
    link->SetDeltaHue(30);
    link->SetDeltaBrightness(10);

    stylist->SetThemeIndex(1);
    link->SetThemeIndex(1);
    EXPECT_EQ(CurrentTheme()->Hue(), 40);
    EXPECT_EQ(CurrentTheme()->Brightness(), -20);
    EXPECT_EQ(link->GetTheme()->Hue(), 30);
    EXPECT_EQ(link->GetTheme()->Brightness(), 10);
    EXPECT_EQ(stylist->State(), "2,1,40,-20");

    // With the other delta set, one shift carries both.
    stylist->SetDeltaHue(50);
    EXPECT_EQ(CurrentTheme()->Hue(), 50);
    EXPECT_EQ(CurrentTheme()->Brightness(), -20);

    stylist->ResetThemeBrightness();
    EXPECT_EQ(CurrentTheme()->Brightness(), 0);
    EXPECT_EQ(CurrentTheme()->Hue(), 50);
    // ResetThemeColors clears both the theme's shifts and the Stylist's own deltas.
    stylist->ResetThemeColors();
    EXPECT_EQ(CurrentTheme()->Hue(), 0);
    EXPECT_EQ(stylist->DeltaHue(), 0);
    EXPECT_EQ(stylist->DeltaBrightness(), 0);
    EXPECT_EQ(stylist->State(), "2,1,0,0");
}

TEST_F(StylistTest, ResetsWithoutAThemeOnlyClearTheDeltasAndRepaint) {
    TVoStylist* stylist = NewStylist(nullptr);
    stylist->SetDeltaHue(40);
    stylist->SetDeltaBrightness(10);
    m_Heard.Notes.clear();
    stylist->ResetThemeHue();
    stylist->ResetThemeBrightness();
    EXPECT_EQ(stylist->DeltaHue(), 0);
    EXPECT_EQ(stylist->DeltaBrightness(), 0);
    // Without a theme each reset still raises one repaint, so two resets give two notes.
    EXPECT_EQ(m_Heard.Notes, (std::vector<Heard>{kRepaint, kRepaint}));
}

TEST_F(StylistTest, BuiltInThemesAreChosenByDisplayName) {
    struct Case {
        const char* asked;
        const char* readsBack;
        bool chosen;
    };
    // Names match without regard to case and read back in their display form. "Stream A" and
    // "Nope" are not built-in display names, so the choice stays on item 0 and reads back "No
    // theme".
    for (const Case& c : {Case{"flat", "Flat", true}, Case{"FLAT", "Flat", true},
                          Case{"Stream A", "No theme", false}, Case{"Nope", "No theme", false}}) {
        SCOPED_TRACE(c.asked);
        TVoThemeList* list = NewList({"One"});
        TVoStylist* stylist = NewStylist(list);
        TVoThemeLink* link = NewLink(list);
        stylist->SetThemeIndex(0);
        link->SetThemeIndex(0);

        stylist->SetThemeBuilding(c.asked);
        link->SetThemeBuilding(c.asked);
        EXPECT_EQ(stylist->ThemeBuilding(), c.readsBack);
        EXPECT_EQ(link->ThemeBuilding(), c.readsBack);
        const vcl::TMetaClass& expected =
            c.chosen ? TBuiltInTheme::StaticClass() : TStreamThemeA::StaticClass();
        EXPECT_EQ(&CurrentTheme()->ClassType(), &expected);
        EXPECT_EQ(&link->GetTheme()->ClassType(), &expected);
        EXPECT_EQ(stylist->ThemeIndex(), c.chosen ? -1 : 0);
        EXPECT_EQ(link->ThemeIndex(), c.chosen ? -1 : 0);
        EXPECT_EQ(stylist->State(), c.chosen ? "3,Flat,0,0" : "2,0,0,0");
        m_Owner.DestroyComponents();
    }
}

TEST_F(StylistTest, TheDescriptionFollowsWhoeverChangesTheTheme) {
    TVoThemeList* list = NewList({"One", "Two"});
    TVoStylist* stylist = NewStylist(list);
    std::vector<std::string> states;
    // Every change must arrive with the Stylist as sender.
    stylist->SetOnThemeChanged([&](vcl::TObject* sender) {
        EXPECT_EQ(sender, stylist);
        states.push_back(stylist->State());
    });

    auto two = std::make_unique<TStreamThemeA>();
    two->SetThemeName("Two");
    ChangeTheme(std::move(two));
    ChangeTheme(TBuiltInTheme::StaticClass());
    const std::string file = ThemeFilePath();
    ChangeTheme(LoadThemeFromFile(file));
    auto stranger = std::make_unique<TStreamThemeA>();
    stranger->SetThemeName("Stranger");
    ChangeTheme(std::move(stranger)); // in no list: the description stays as it was
    ReleaseTheme();
    RepaintThemedControls();

    // Six calls give five entries. "Two" matches item 1, so the state is "2,1,0,0". The stranger
    // theme repeats the file state because the handler still runs, and RepaintThemedControls adds
    // no entry.
    EXPECT_EQ(states, (std::vector<std::string>{"2,1,0,0", "3,Flat,0,0", "1," + file + ",0,0",
                                                "1," + file + ",0,0", "0"}));
}

TEST_F(StylistTest, ARemovedListIsForgotten) {
    // Freeing the list must be noticed whether or not it shares the Stylist's owner.
    for (const bool sameOwner : {true, false}) {
        SCOPED_TRACE(sameOwner ? "same owner" : "other owner");
        vcl::TComponent otherOwner(nullptr);
        auto* list = new TVoThemeList(sameOwner ? &m_Owner : &otherOwner);
        TStreamThemeA theme;
        theme.SetThemeName("One");
        list->Themes()->Add()->SetTheme(&theme);
        TVoStylist* stylist = NewStylist(list);
        TVoThemeLink* link = NewLink(list);
        stylist->SetThemeIndex(0);
        link->SetThemeIndex(0);

        // Both components forget the list and drop to index -1. The Stylist releases the current
        // theme, while the link keeps its private "One".
        list->Free();
        EXPECT_EQ(stylist->ThemeList(), nullptr);
        EXPECT_EQ(stylist->ThemeIndex(), -1);
        EXPECT_EQ(CurrentTheme(), nullptr);
        EXPECT_EQ(link->ThemeList(), nullptr);
        EXPECT_EQ(link->ThemeIndex(), -1);
        EXPECT_EQ(LinkName(*link), "One");
        m_Owner.DestroyComponents();
    }
}

TEST_F(StylistTest, OnlyObjectsThatCanHearMaySubscribe) {
    vcl::TComponent deaf(nullptr);
    // A plain TComponent cannot hear theme notes, so subscribing it throws EInvalidOperation.
    EXPECT_THROW(AddThemeNotification(&deaf), vcl::EInvalidOperation);

    ChangeTheme(std::make_unique<TTestTheme>());
    TVoStylist* stylist = NewStylist(nullptr);
    EXPECT_EQ(stylist->State(), "0"); // heard smThemeSet on creation; a test theme is no choice
    ChangeTheme(TBuiltInTheme::StaticClass());
    // A Stylist made earlier still follows global changes, so choosing the built-in theme updates
    // its description.
    EXPECT_EQ(stylist->State(), "3,Flat,0,0");
}

} // namespace
} // namespace vo::test
