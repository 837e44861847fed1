// Class identity, ownership, notifications, collections and lists.
#include "tests/vcl/test_classes.h"

#include <gtest/gtest.h>

using namespace vcl;
using namespace vcl_test;

namespace {

TEST(ObjectModel, ClassIdentityAndMetaclasses) {
    // Registration lets FindClass and GetClass look the test classes up by name.
    RegisterTestClasses();
    TTestForm form(nullptr);
    EXPECT_EQ(form.ClassName(), "TTestForm");
    EXPECT_TRUE(form.Is<TTestControl>());
    EXPECT_TRUE(form.Is<TComponent>());
    // Is takes a type and InheritsFrom takes a metaclass; both answer true for any ancestor, up to
    // TObject.
    EXPECT_TRUE(form.InheritsFrom(TObject::StaticClass()));
    EXPECT_FALSE(form.Is<TTestLink>());
    EXPECT_EQ(TTestForm::StaticClass().ClassParent(), &TTestControl::StaticClass());

    // Lookup by class name ignores case.
    EXPECT_EQ(&FindClass("ttestlink"), &TTestLink::StaticClass());
    EXPECT_EQ(GetClass("TNope"), nullptr);
    // GetClass answers null for an unknown name, while FindClass throws EClassNotFound.
    EXPECT_THROW(static_cast<void>(FindClass("TNope")), EClassNotFound);

    // The virtual constructor makes the registered class, owned by the owner given.
    TComponent* made = FindClass("TTestLink").NewComponent(&form);
    EXPECT_EQ(made->ClassName(), "TTestLink");
    EXPECT_EQ(made->Owner(), &form);
    // TStream's metaclass refuses to make an object, unlike TMemoryStream's.
    EXPECT_THROW(static_cast<void>(TStream::StaticClass().NewObject()), EInvalidOperation);
    EXPECT_EQ(TMemoryStream::StaticClass().NewObject()->ClassName(), "TMemoryStream");
}

TEST(ObjectModel, PropertyTablesListBaseClassFirstInDeclarationOrder) {
    std::vector<std::string> names;
    // The list runs from the base class down to the derived class, with each class's properties in
    // the order it publishes them.
    for (const TPropInfo* p : TTestForm::StaticClass().Properties()) {
        names.push_back(p->Name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Tag", "Left", "Width", "Big", "Caption", "Color",
                                               "Visible", "Align", "Ratio", "Font", "Lines",
                                               "Items", "Next", "OnClick"}));
    EXPECT_EQ(TTestForm::StaticClass().FindProperty("font")->Kind, TTypeKind::tkClass);
    // Button1Click is bound on the form in the reader tests, and the control's own table has no
    // entry for it.
    EXPECT_EQ(TTestControl::StaticClass().FindMethod("Button1Click"), nullptr);
}

// Publishes Width again with another default.
class TWiderControl : public TTestControl {
    VCL_DECLARE_CLASS(TWiderControl)
public:
    using TTestControl::TTestControl;
};

const TMetaClass& TWiderControl::StaticClass() {
    // The metaclass is built once, on the first call. The publisher lambda adds only Width, with
    // default 64, on top of the table inherited from TTestControl.
    static const TClassOf<TWiderControl> meta(
        "TWiderControl", &TTestControl::StaticClass(), [](TPublisher<TWiderControl>& p) {
            p.Integer("Width", &TWiderControl::Width, &TWiderControl::SetWidth).Default(64);
        });
    return meta;
}

// The look-up answers in any case with the entry the listing holds, the class's own for a
// property published again, and nothing for a name that is only alike.
TEST(ObjectModel, FindPropertyGivesTheListedEntryInAnyCase) {
    const TMetaClass& wider = TWiderControl::StaticClass();
    for (const char* name : {"Width", "width", "WIDTH", "wIdTh"}) {
        SCOPED_TRACE(name);
        const TPropInfo* width = wider.FindProperty(name);
        ASSERT_NE(width, nullptr);
        // Every spelling finds the wider class's own entry, whose default is 64, not the inherited
        // entry's 100.
        EXPECT_EQ(width->DefaultValue, 64);
    }
    EXPECT_EQ(TTestControl::StaticClass().FindProperty("width")->DefaultValue, 100);
    for (const char* name : {"Widt", "Widths", "Width ", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(wider.FindProperty(name), nullptr);
    }
    for (const TPropInfo* p : wider.Properties()) {
        SCOPED_TRACE(p->Name);
        // Each listed entry is exactly the one the lookup returns, so a property published again
        // is never answered from the base class's entry.
        EXPECT_EQ(wider.FindProperty(p->Name), p);
    }
}

// Records its destruction, the state it had then and the removals it was told about.
class TRecorder : public TComponent {
public:
    // The log is held by reference, so it must outlive every recorder. Each test declares it
    // before the owner, so the owner is destroyed first.
    TRecorder(TComponent* owner, std::string name, std::vector<std::string>& log)
        : TComponent(owner), m_Log(log) {
        SetName(name);
    }
    ~TRecorder() override {
        // Records whether csDestroying was set when the destructor body ran; in every test here it
        // was.
        m_Log.push_back("free " + Name() +
                        (ComponentState().Contains(csDestroying) ? " destroying" : ""));
    }
    void Notification(TComponent* component, TOperation operation) override {
        // A recorder logs removals of other components only, never its own.
        if (operation == opRemove && component != this) {
            m_Log.push_back(Name() + " -" + component->Name());
        }
        // Passing the call on keeps the base class's handling of removed components.
        TComponent::Notification(component, operation);
    }

private:
    std::vector<std::string>& m_Log;
};

TEST(Ownership, FreeingAnOwnerFreesItsComponentsLastFirst) {
    std::vector<std::string> log;
    auto owner = std::make_unique<TComponent>(nullptr);
    auto* a = new TRecorder(owner.get(), "A", log);
    new TRecorder(a, "A1", log);
    new TRecorder(owner.get(), "B", log);
    // Trace: B was inserted last and is freed first. A then logs its own freeing before A1, which
    // A owns, is freed.
    owner.reset();
    // A component's own destructor runs before it frees what it owns.
    EXPECT_EQ(log, (std::vector<std::string>{"free B destroying", "free A destroying",
                                             "free A1 destroying"}));
}

TEST(Ownership, FreeingOneComponentTellsItsOwnersOthers) {
    std::vector<std::string> log;
    TComponent owner(nullptr);
    new TRecorder(&owner, "A", log);
    auto* b = new TRecorder(&owner, "B", log);
    // B's destructor logs first. Only after that is A, the owner's remaining component, told that
    // B is gone, which leaves one component.
    b->Free();
    EXPECT_EQ(log, (std::vector<std::string>{"free B destroying", "A -B"}));
    EXPECT_EQ(owner.ComponentCount(), 1);
}

TEST(Ownership, RemoveComponentGivesOwnershipBack) {
    TComponent owner(nullptr);
    auto* child = new TComponent(&owner);
    child->SetName("Child");
    // The returned pointer now owns the child. Its Owner becomes null, and the owner no longer
    // finds it by name.
    std::unique_ptr<TComponent> taken = owner.RemoveComponent(child);
    EXPECT_EQ(taken.get(), child);
    EXPECT_EQ(child->Owner(), nullptr);
    EXPECT_EQ(owner.FindComponent("child"), nullptr);
    // InsertComponent takes the raw pointer back into the owner's keeping, and the name lookup
    // again ignores case.
    owner.InsertComponent(taken.release());
    EXPECT_EQ(owner.FindComponent("CHILD"), child);
}

TEST(Ownership, FreeNotificationClearsAReferenceIntoAnotherOwner) {
    auto formA = std::make_unique<TComponent>(nullptr);
    auto formB = std::make_unique<TComponent>(nullptr);
    auto* target = new TTestControl(formA.get());
    auto* link = new TTestLink(formB.get());
    // Target and link have different owners, so no shared owner can tell the link when the target
    // goes.
    link->SetTarget(target);
    formA.reset(); // frees the target; the link in the other owner must forget it
    EXPECT_EQ(link->Target(), nullptr);
}

TEST(Ownership, AReferrerFreedFirstLeavesNoLinkBehind) {
    auto formA = std::make_unique<TComponent>(nullptr);
    auto formB = std::make_unique<TComponent>(nullptr);
    auto* target = new TTestControl(formA.get());
    auto* link = new TTestLink(formB.get());
    link->SetTarget(target);
    formB.reset(); // the target must not notify the freed link later (the sanitizer checks)
    formA.reset();
    SUCCEED();
}

TEST(Ownership, SiblingReferencesAreClearedByTheOwner) {
    TComponent owner(nullptr);
    auto* a = new TTestControl(&owner);
    auto* b = new TTestControl(&owner);
    a->SetNext(b);
    // Deleting directly, without Free, still gets sibling A told, and A clears its Next.
    delete b;
    EXPECT_EQ(a->Next(), nullptr);
}

TEST(Ownership, NamesAreCheckedAndUniquePerOwner) {
    TComponent owner(nullptr);
    auto* a = new TComponent(&owner);
    a->SetName("Button1");
    auto* b = new TComponent(&owner);
    // Names are compared without regard to case within one owner, so button1 clashes with Button1.
    // A name that starts with a digit or holds a space is refused as well.
    EXPECT_THROW(b->SetName("button1"), EComponentError);
    EXPECT_THROW(b->SetName("1Button"), EComponentError);
    EXPECT_THROW(b->SetName("Two Words"), EComponentError);
    b->SetName("Button2");
    a->SetName("BUTTON1"); // renaming to itself in another case is fine
    EXPECT_EQ(owner.FindComponent("button2"), b);
    // Only indices 0 and 1 exist with two components.
    EXPECT_THROW(static_cast<void>(owner.Components(2)), EListError);
}

TEST(Collections, ItemsAreOwnedOrderedAndAssignable) {
    TOwnedCollection items(nullptr, TTestItem::StaticClass());
    auto* first = static_cast<TTestItem*>(items.Add());
    auto* second = static_cast<TTestItem*>(items.Add());
    first->SetTitle("first");
    second->SetTitle("second");
    EXPECT_EQ(second->Index(), 1);
    // SetIndex moves the item, which shifts the first item to index 1.
    second->SetIndex(0);
    EXPECT_EQ(items.Items(0), second);
    // IDs stay with their items across moves.
    EXPECT_EQ(items.FindItemID(first->ID()), first);
    delete second; // an item freed on its own leaves its collection
    EXPECT_EQ(items.Count(), 1);
    // With one item left, index 1 is out of range.
    EXPECT_THROW(static_cast<void>(items.Items(1)), EListError);

    TOwnedCollection copy(nullptr, TTestItem::StaticClass());
    // Items of this class cannot be assigned one to another: the copy refuses, as it should.
    EXPECT_THROW(copy.Assign(&items), EConvertError);
}

TEST(Strings, TextSplitsAtEveryLineBreakKind) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // Traced: empty text gives no lines, and a final line break adds no empty line. A lone CR or
    // LF each end a line, two CRLF pairs give two empty lines, and trailing spaces are kept.
    const std::vector<Case> cases = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\rc", {"a", "b", "c"}},
        {"\r\n\r\n", {"", ""}},
        {"trailing  \r\n", {"trailing  "}},
    };
    TStringList list;
    for (const Case& c : cases) {
        // SetText replaces whatever the previous case left, which the count check confirms.
        list.SetText(c.text);
        ASSERT_EQ(list.Count(), static_cast<int>(c.lines.size())) << c.text;
        for (int i = 0; i < list.Count(); ++i) {
            EXPECT_EQ(list.Strings(i), c.lines[static_cast<std::size_t>(i)]);
        }
    }
    list.SetText("x\ny");
    // Text writes CRLF after every line, the last one included, whatever breaks the input used.
    EXPECT_EQ(list.Text(), "x\r\ny\r\n");
}

TEST(Strings, ChangesAreReportedOncePerUpdate) {
    TStringList list;
    int changes = 0;
    list.SetOnChange([&](TObject*) { ++changes; });
    list.Add("one");
    EXPECT_EQ(changes, 1);
    list.BeginUpdate();
    list.Add("two");
    list.Delete(0);
    // Both changes made inside the update are held back.
    EXPECT_EQ(changes, 1);
    list.EndUpdate();
    // EndUpdate reports the held changes once.
    EXPECT_EQ(changes, 2);
    list.SetText("a\nb\nc");
    // Setting three lines at once counts as one change.
    EXPECT_EQ(changes, 3);
}

TEST(Strings, SearchSortAndErrors) {
    TStringList list;
    list.SetText("pear\nApple\nfig");
    // IndexOf ignores case and gives -1 when nothing matches.
    EXPECT_EQ(list.IndexOf("apple"), 1);
    EXPECT_EQ(list.IndexOf("plum"), -1);
    list.SetSorted(true);
    // Sorting also ignores case, which places Apple before fig.
    EXPECT_EQ(list.CommaText(), "Apple,fig,pear");
    // Under the default setting, adding a case-insensitive duplicate returns the existing index,
    // 1, and adds nothing.
    EXPECT_EQ(list.Add("FIG"), 1); // duplicates ignored by default
    EXPECT_EQ(list.Count(), 3);
    list.SetDuplicates(TDuplicates::dupError);
    EXPECT_THROW(list.Add("fig"), EStringListError);
    // A sorted list refuses insertion at a chosen position.
    EXPECT_THROW(list.Insert(0, "x"), EStringListError);
    // Only indices 0 to 2 exist.
    EXPECT_THROW(static_cast<void>(list.Strings(3)), EStringListError);

    TStringList copy;
    copy.Assign(&list);
    EXPECT_TRUE(copy.Equals(list));
    TComponent notStrings(nullptr);
    // Assigning from an object that is not a string list is refused.
    EXPECT_THROW(copy.Assign(&notStrings), EConvertError);
}

TEST(Lists, PointerListChecksIndices) {
    int a = 0;
    int b = 0;
    TList list;
    list.Add(&a);
    list.Add(nullptr);
    // Trace: [a], then [a, null], then inserting at 0 gives [b, a, null], so a is at index 1.
    list.Insert(0, &b);
    EXPECT_EQ(list.IndexOf(&a), 1);
    // Move(0, 2) gives [a, null, b].
    list.Move(0, 2);
    EXPECT_EQ(list.Last(), &b);
    // Pack drops the null, which leaves [a, b]. Remove(a) then returns 0 and leaves [b].
    list.Pack();
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Remove(&a), 0);
    // With one entry, Delete(1) and Insert(3) are both beyond the list.
    EXPECT_THROW(list.Delete(1), EListError);
    EXPECT_THROW(list.Insert(3, &a), EListError);
}

TEST(Sets, SetOperations) {
    using S = TTestFontStyles;
    const S bold{TTestFontStyle::fsBold};
    const S both{TTestFontStyle::fsBold, TTestFontStyle::fsItalic};
    EXPECT_TRUE(both.Contains(TTestFontStyle::fsItalic));
    EXPECT_FALSE(bold.Contains(TTestFontStyle::fsItalic));
    EXPECT_EQ(both - bold, S{TTestFontStyle::fsItalic});
    EXPECT_EQ(both * bold, bold);
    EXPECT_EQ(bold + S{TTestFontStyle::fsItalic}, both);
    // With both members set the bits total 3, one bit for each of the two members.
    EXPECT_EQ(both.Bits(), 3u);
    EXPECT_TRUE(S{}.Empty());
}

} // namespace
