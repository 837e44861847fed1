// Which events go out: a listener's registrations read as the registry spells them, a part left
// empty covering everything under it, and registrations taken away one by one or all at once.
#include "accessibility/event_interest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using accessibility::EventInterest;

struct Event {
    const char* kind;
    const char* member;
    const char* detail;
};

constexpr Event kFocused{"Object", "StateChanged", "focused"};
constexpr Event kEnabled{"Object", "StateChanged", "enabled"};
constexpr Event kValue{"Object", "PropertyChange", "accessible-value"};
constexpr Event kName{"Object", "PropertyChange", "accessible-name"};
constexpr Event kBounds{"Object", "BoundsChanged", ""};
constexpr Event kActivate{"Window", "Activate", ""};
constexpr Event kFocus{"Focus", "Focus", ""};

bool Wants(const EventInterest& interest, const Event& e) {
    return interest.Wants(e.kind, e.member, e.detail);
}

TEST(EventInterestTest, NobodyListeningWantsNothing) {
    const EventInterest interest;
    EXPECT_TRUE(interest.Empty());
    for (const Event& e : {kFocused, kValue, kBounds, kActivate, kFocus}) {
        EXPECT_FALSE(Wants(interest, e)) << e.member << ":" << e.detail;
    }
}

TEST(EventInterestTest, ARegistrationCoversWhatIsUnderIt) {
    struct Case {
        const char* registered;
        std::vector<Event> wanted;
        std::vector<Event> unwanted;
    };
    const Case cases[] = {
        // As a client asks and as the registry passes it on.
        {"object:state-changed:focused", {kFocused}, {kEnabled, kValue, kFocus}},
        {"Object:StateChanged:Focused", {kFocused}, {kEnabled, kValue, kFocus}},
        {"object:state-changed:", {kFocused, kEnabled}, {kValue, kBounds}},
        {"object:property-change:accessible-value", {kValue}, {kName, kFocused}},
        {"object:", {kFocused, kValue, kName, kBounds}, {kActivate, kFocus}},
        {"Object::", {kFocused, kBounds}, {kActivate}},
        {"window:activate", {kActivate}, {kFocus, kFocused}},
        {"focus:", {kFocus}, {kActivate, kFocused}},
        // Parts beyond the third stay in the third, as the registry splits them.
        {"object:state-changed:focused:extra", {}, {kFocused}},
    };
    for (const Case& c : cases) {
        EventInterest interest;
        interest.Add(":1.7", c.registered);
        for (const Event& e : c.wanted) {
            EXPECT_TRUE(Wants(interest, e)) << c.registered << " " << e.member << ":" << e.detail;
        }
        for (const Event& e : c.unwanted) {
            EXPECT_FALSE(Wants(interest, e)) << c.registered << " " << e.member << ":" << e.detail;
        }
    }
}

TEST(EventInterestTest, RemovingTakesOnlyThatListenersRegistrationsUnderTheEvent) {
    EventInterest interest;
    interest.Add(":1.7", "object:state-changed:focused");
    interest.Add(":1.7", "object:property-change:accessible-value");
    interest.Add(":1.9", "Object:StateChanged:Focused");
    interest.Add(":1.7", "window:activate");

    interest.Remove(":1.7", "Object:StateChanged:Focused");
    EXPECT_TRUE(Wants(interest, kFocused)) << "the other listener still asks";
    interest.Remove(":1.9", "object:state-changed:");
    EXPECT_FALSE(Wants(interest, kFocused));
    EXPECT_TRUE(Wants(interest, kValue));

    interest.Remove(":1.7", "Object:");
    EXPECT_FALSE(Wants(interest, kValue));
    EXPECT_TRUE(Wants(interest, kActivate));
    // A listener that left the bus: the registry takes away everything it asked for.
    interest.Remove(":1.7", "");
    EXPECT_TRUE(interest.Empty());
}

} // namespace
