// Our controls in the real accessibility interface's terms: the states a reader hears and the
// values it reads, from small fakes of the per-control interfaces.
#include "accessibility/windows/msaa_terms.h"

#include <gtest/gtest.h>

namespace accessibility {
namespace {

// A range control whose only meaningful answers are its role and its three numbers; every other
// accessor returns an empty value, so MsaaValue can only be working from these.
class FakeRange final : public RangeControl {
public:
    FakeRange(Role role, double minimum, double maximum, double current)
        : m_Role(role), m_Minimum(minimum), m_Maximum(maximum), m_Current(current) {}
    [[nodiscard]] NodeKey Key() const override { return {}; }
    [[nodiscard]] NodeKey Parent() const override { return {}; }
    [[nodiscard]] Role GetRole() const override { return m_Role; }
    [[nodiscard]] std::string Name() const override { return {}; }
    [[nodiscard]] win::RECT ScreenBounds() const override { return {}; }
    [[nodiscard]] StateSet States() const override { return {}; }
    [[nodiscard]] double Minimum() const override { return m_Minimum; }
    [[nodiscard]] double Maximum() const override { return m_Maximum; }
    [[nodiscard]] double Current() const override { return m_Current; }

private:
    Role m_Role;
    double m_Minimum;
    double m_Maximum;
    double m_Current;
};

// Name always answers "name", so a value equal to the text shows that MsaaValue reads Text()
// rather than Name().
class FakeText final : public TextControl {
public:
    FakeText(Role role, std::string text) : m_Role(role), m_Text(std::move(text)) {}
    [[nodiscard]] NodeKey Key() const override { return {}; }
    [[nodiscard]] NodeKey Parent() const override { return {}; }
    [[nodiscard]] Role GetRole() const override { return m_Role; }
    [[nodiscard]] std::string Name() const override { return "name"; }
    [[nodiscard]] win::RECT ScreenBounds() const override { return {}; }
    [[nodiscard]] StateSet States() const override { return {}; }
    [[nodiscard]] std::string Text() const override { return m_Text; }

private:
    Role m_Role;
    std::string m_Text;
};

// Enabled and Showing map to nothing when present and to UNAVAILABLE or INVISIBLE when absent, so
// a plain visible control reads 0; MultiLine adds no bit of its own.
TEST(MsaaTerms, StatesSayWhatIsMissingAsWellAsWhatIsThere) {
    struct Case {
        StateSet ours;
        LONG expected;
    };
    const Case cases[] = {
        {{State::Enabled, State::Showing}, 0},
        {{State::Showing}, STATE_SYSTEM_UNAVAILABLE},
        {{State::Enabled}, STATE_SYSTEM_INVISIBLE},
        {{State::Enabled, State::Showing, State::Focusable, State::Focused, State::IsDefault},
         STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED | STATE_SYSTEM_DEFAULT},
        {{State::Enabled, State::Showing, State::ReadOnly, State::MultiLine},
         STATE_SYSTEM_READONLY},
        {{State::Enabled, State::Showing, State::Iconified, State::Resizable},
         STATE_SYSTEM_OFFSCREEN | STATE_SYSTEM_SIZEABLE},
    };
    for (const Case& c : cases) {
        // Bits() puts our raw flags in the failure message, which tells the failing case apart.
        EXPECT_EQ(MsaaState(c.ours), c.expected) << "our bits " << c.ours.Bits();
    }
}

TEST(MsaaTerms, RangesReadAsTheirShareOfTheRange) {
    EXPECT_EQ(MsaaValue(FakeRange(Role::ProgressBar, 0, 200, 50)), "25%");
    EXPECT_EQ(MsaaValue(FakeRange(Role::ProgressBar, 100, 300, 300)), "100%");
    // An empty range (a bar before its first step) reads as nothing done, never a division.
    EXPECT_EQ(MsaaValue(FakeRange(Role::ProgressBar, 0, 0, 0)), "0%");
    // A scroll bar gets the same share, 5 of 0..10 = 50, but with no percent sign.
    EXPECT_EQ(MsaaValue(FakeRange(Role::ScrollBar, 0, 10, 5)), "50");
}

// Line breaks in the pane's text come through unchanged; a label has neither a value nor a default
// action.
TEST(MsaaTerms, OnlyThePaneHasItsTextAsValueAndOnlyButtonsAnAction) {
    EXPECT_EQ(MsaaValue(FakeText(Role::Text, "line 1\r\nline 2")), "line 1\r\nline 2");
    EXPECT_EQ(MsaaValue(FakeText(Role::Label, "Execute")), std::nullopt);
    EXPECT_EQ(MsaaDefaultAction(FakeText(Role::Label, "Execute")), std::nullopt);
    EXPECT_EQ(MsaaRole(Role::Frame), ROLE_SYSTEM_CLIENT);
    EXPECT_EQ(MsaaRole(Role::Alert), ROLE_SYSTEM_ALERT);
}

// The UTF-8 input comes back as UTF-16 whose length is SysStringLen, and the caller frees it with
// SysFreeString.
TEST(MsaaTerms, TextCrossesAsUtf16) {
    BSTR text = NewBstr("▲ Übertragung");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::wstring(text, ::SysStringLen(text)), L"\u25B2 \u00DCbertragung");
    ::SysFreeString(text);
    // Empty input gives a null BSTR, so there is nothing to free.
    EXPECT_EQ(NewBstr(""), nullptr);
}

} // namespace
} // namespace accessibility
