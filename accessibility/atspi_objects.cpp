// The interfaces every accessible object answers on the bus, found by path: Accessible for all,
// Application for the root, Component for all but the root, Action for buttons and frames, Text
// for labels and the pane (atspi_text.cpp), Value for the bars. Bad offsets and indexes from a
// client give an empty answer or an error, never a crash; a path that names no object (a control
// gone since the client learnt of it) gets the bus's "unknown object" from every handler.
#include "accessibility/atspi_answer.h"

#include "platform/win/windowing/window.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace accessibility {

// Finds the screen point that a client's coordType counts from. coordType 0 gives (0,0), so
// coordinates are plain screen coordinates. 1 counts from the top-level control just under the
// application. Any other value counts from the control's own parent. The point is the top-left
// corner of that control's ScreenBounds.
win::POINT OriginFor(const AccessibleControl& control, std::uint32_t coordType) {
    if (coordType == 0) {
        return win::POINT{0, 0};
    }
    // Starts from the parent. For a coordType other than 0 or 1, this is already the answer.
    NodeKey key = control.Parent();
    // Walks up until key names the ancestor whose parent is the application. Example: for a button
    // in a panel in a frame whose parent is the application, key goes from panel to frame and the
    // loop stops there, so the origin is the frame's corner.
    if (coordType == 1) {
        for (auto parent = ControlFor(key);
             parent != nullptr && parent->Parent().kind != NodeKey::Kind::Application;
             parent = ControlFor(parent->Parent())) {
            key = parent->Parent();
        }
        // A control that is itself a window counts from its own corner, so its coordType 1
        // position comes out as (0,0).
        if (control.Parent().kind == NodeKey::Kind::Application) {
            key = control.Key();
        }
    }
    const auto origin = ControlFor(key);
    // A vanished origin control gives (0,0), and so does the root. The root has no screen bounds
    // to use as an origin.
    if (origin == nullptr || key.kind == NodeKey::Kind::Application) {
        return win::POINT{0, 0};
    }
    const win::RECT r = origin->ScreenBounds();
    return win::POINT{r.left, r.top};
}

namespace {

// Every accessible object's path lies under this prefix, which is where the fallback tables in
// AddInterfaces are registered.
constexpr const char* kPrefix = "/org/a11y/atspi/accessible";
constexpr const char* kAccessible = "org.a11y.atspi.Accessible";
constexpr const char* kApplication = "org.a11y.atspi.Application";
constexpr const char* kComponent = "org.a11y.atspi.Component";
constexpr const char* kAction = "org.a11y.atspi.Action";
constexpr const char* kText = "org.a11y.atspi.Text";
constexpr const char* kValue = "org.a11y.atspi.Value";
constexpr const char* kNullPath = "/org/a11y/atspi/null";
// Readers choose their scripts for an application by its toolkit's name; ours is nobody else's,
// so a reader treats the window as an ordinary application.
constexpr const char* kToolkitName = "vo";

// Decides which interfaces a control answers on: Accessible for every control, Application only
// for the root, Component for all others, and Action, Text and Value by the control's dynamic
// type. Find and GetInterfaces both use it, so what is served and what is listed agree.
bool Answers(const AccessibleControl& control, std::string_view iface) {
    const bool root = control.Key().kind == NodeKey::Kind::Application;
    if (iface == kAccessible) {
        return true;
    }
    if (iface == kApplication) {
        return root;
    }
    if (iface == kComponent) {
        return !root;
    }
    if (iface == kAction) {
        return dynamic_cast<const ActingControl*>(&control) != nullptr;
    }
    if (iface == kText) {
        return dynamic_cast<const TextControl*>(&control) != nullptr;
    }
    if (iface == kValue) {
        return dynamic_cast<const RangeControl*>(&control) != nullptr;
    }
    return false;
}

// Called by the bus for each path and interface under the prefix. Returning 0 makes the bus reply
// that the object or interface is unknown, so a handler never runs for a path whose control has
// gone.
int Find(sd_bus* /*bus*/, const char* path, const char* iface, void* userdata, void** found,
         sd_bus_error* /*error*/) {
    const auto control = ControlAt(BridgeOf(userdata), path);
    if (control == nullptr || !Answers(*control, iface)) {
        return 0;
    }
    *found = userdata;
    return 1;
}

// Accessible.

int GetName(sd_bus* /*bus*/, const char* path, const char* /*iface*/, const char* property,
            sd_bus_message* reply, void* userdata, sd_bus_error* error) {
    // Serves Name, Description, Locale and AccessibleId from one getter, told apart by the
    // property name. AccessibleId matches no branch and is sent as an empty string.
    return WithControl(userdata, path, error, [&](const AccessibleControl& control) {
        std::string value;
        if (std::strcmp(property, "Name") == 0) {
            value = control.Name();
        } else if (std::strcmp(property, "Description") == 0) {
            value = control.Description();
        } else if (std::strcmp(property, "Locale") == 0) {
            value = "en_US";
        }
        return sd_bus_message_append(reply, "s", ToUtf8(ReaderText(value)).c_str());
    });
}

int GetParent(sd_bus* /*bus*/, const char* path, const char* /*iface*/, const char* /*property*/,
              sd_bus_message* reply, void* userdata, sd_bus_error* error) {
    return WithControl(userdata, path, error, [&](const AccessibleControl& control) {
        // The bridge, not the control, decides how the parent is named on the bus.
        return AppendReference(reply, BridgeOf(userdata).ParentOf(control));
    });
}

int GetChildCount(sd_bus* /*bus*/, const char* path, const char* /*iface*/,
                  const char* /*property*/, sd_bus_message* reply, void* userdata,
                  sd_bus_error* error) {
    return WithControl(userdata, path, error, [&](const AccessibleControl& control) {
        return sd_bus_message_append(reply, "i", static_cast<int>(control.Children().size()));
    });
}

// An index outside [0, child count) is not an error. It answers a reference with an empty bus name
// and the null path. Example: with 3 children, index 3 or -1 gives the null reference.
int GetChildAtIndex(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    return WithControl(m, userdata, error, [&](const AccessibleControl& control) {
        int index = 0;
        if (sd_bus_message_read(m, "i", &index) < 0) {
            return -EINVAL;
        }
        const std::vector<NodeKey> children = control.Children();
        // Children() is taken once, so the range check and the lookup use the same list.
        const bool inside = index >= 0 && index < static_cast<int>(children.size());
        const ObjectReference child =
            inside ? BridgeOf(userdata).ReferenceOf(children[static_cast<std::size_t>(index)])
                   : ObjectReference{"", kNullPath};
        return Reply(m, [&](sd_bus_message* reply) { return AppendReference(reply, child); });
    });
}

int GetChildren(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    return WithControl(m, userdata, error, [&](const AccessibleControl& control) {
        return Reply(m, [&](sd_bus_message* reply) {
            // r holds the first failure. After it, later appends are skipped and the container is
            // not closed, so the failing code is what the caller gets.
            int r = sd_bus_message_open_container(reply, 'a', "(so)");
            for (const NodeKey& child : control.Children()) {
                if (r >= 0) {
                    r = AppendReference(reply, BridgeOf(userdata).ReferenceOf(child));
                }
            }
            return r >= 0 ? sd_bus_message_close_container(reply) : r;
        });
    });
}

int GetIndexInParent(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    return WithControl(m, userdata, error, [&](const AccessibleControl& control) {
        // The root, a missing parent, or a control its parent no longer lists all answer -1.
        int index = -1;
        if (control.Key().kind != NodeKey::Kind::Application) {
            if (const auto parent = ControlFor(control.Parent())) {
                const std::vector<NodeKey> siblings = parent->Children();
                const auto it = std::find(siblings.begin(), siblings.end(), control.Key());
                index = it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
            }
        }
        return sd_bus_reply_method_return(m, "i", index);
    });
}

// Answers an empty relation set for every object, without looking up the path's control.
int GetRelationSet(sd_bus_message* m, void* /*userdata*/, sd_bus_error* /*error*/) {
    return Reply(m, [](sd_bus_message* reply) {
        const int r = sd_bus_message_open_container(reply, 'a', "(ua(so))");
        return r >= 0 ? sd_bus_message_close_container(reply) : r;
    });
}

// Pairs a Role with the name that GetRoleName and GetLocalizedRoleName send.
struct RoleReading {
    Role role;
    const char* name;
};

constexpr RoleReading kRoleNames[] = {
    {Role::Alert, "alert"},
    {Role::Dialog, "dialog"},
    {Role::Frame, "frame"},
    {Role::Label, "label"},
    {Role::Panel, "panel"},
    {Role::ProgressBar, "progress bar"},
    {Role::PushButton, "push button"},
    {Role::ScrollBar, "scroll bar"},
    {Role::Text, "text"},
    {Role::Application, "application"},
};

// A linear search over kRoleNames. A role not in the table reads as "unknown".
const char* RoleName(Role role) {
    for (const RoleReading& reading : kRoleNames) {
        if (reading.role == role) {
            return reading.name;
        }
    }
    return "unknown";
}

// The reply is the Role enumerator's own numeric value, so the enum's numbering is what clients
// receive.
int GetRole(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    return WithControl(m, userdata, error, [&](const AccessibleControl& control) {
        return sd_bus_reply_method_return(m, "u", static_cast<std::uint32_t>(control.GetRole()));
    });
}

int GetRoleName(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    return WithControl(m, userdata, error, [&](const AccessibleControl& control) {
        return sd_bus_reply_method_return(m, "s", RoleName(control.GetRole()));
    });
}

int GetState(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    return WithControl(m, userdata, error, [&](const AccessibleControl& control) {
        // Sends the 64-bit state set as two 32-bit words, low word first. Example: bit 33 set
        // becomes bit 1 of the second word.
        const std::uint64_t bits = control.States().Bits();
        return Reply(m, [&](sd_bus_message* reply) {
            return sd_bus_message_append(reply, "au", 2, static_cast<std::uint32_t>(bits),
                                         static_cast<std::uint32_t>(bits >> 32U));
        });
    });
}

// Always two attributes: the fixed toolkit name and the control's class name.
int GetAttributes(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    return WithControl(m, userdata, error, [&](const AccessibleControl& control) {
        const std::string className = ToUtf8(ReaderText(control.ClassName()));
        return Reply(m, [&](sd_bus_message* reply) {
            return sd_bus_message_append(reply, "a{ss}", 2, "toolkit", kToolkitName, "class",
                                         className.c_str());
        });
    });
}

// Answers the root's reference whatever object was asked, built from a default-constructed
// NodeKey.
int GetApplication(sd_bus_message* m, void* userdata, sd_bus_error* /*error*/) {
    AtspiBridge& bridge = BridgeOf(userdata);
    return Reply(m, [&](sd_bus_message* reply) {
        return AppendReference(reply, bridge.ReferenceOf(NodeKey{}));
    });
}

// Tests the six interfaces in a fixed order, so the list matches what Find accepts for this
// control.
int GetInterfaces(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    return WithControl(m, userdata, error, [&](const AccessibleControl& control) {
        return Reply(m, [&](sd_bus_message* reply) {
            int r = sd_bus_message_open_container(reply, 'a', "s");
            for (const char* iface :
                 {kAccessible, kApplication, kComponent, kAction, kText, kValue}) {
                if (r >= 0 && Answers(control, iface)) {
                    r = sd_bus_message_append(reply, "s", iface);
                }
            }
            return r >= 0 ? sd_bus_message_close_container(reply) : r;
        });
    });
}

// Application.

int GetToolkit(sd_bus* /*bus*/, const char* /*path*/, const char* /*iface*/, const char* property,
               sd_bus_message* reply, void* /*userdata*/, sd_bus_error* /*error*/) {
    // ToolkitName gives kToolkitName and AtspiVersion gives "2.1". Any other property, which here
    // is only Version, gives "1.0".
    const bool name = std::strcmp(property, "ToolkitName") == 0;
    const bool atspi = std::strcmp(property, "AtspiVersion") == 0;
    return sd_bus_message_append(reply, "s", name ? kToolkitName : atspi ? "2.1" : "1.0");
}

int GetId(sd_bus* /*bus*/, const char* /*path*/, const char* /*iface*/, const char* /*property*/,
          sd_bus_message* reply, void* userdata, sd_bus_error* /*error*/) {
    return sd_bus_message_append(reply, "i", BridgeOf(userdata).ApplicationId());
}

// Stores the id a client writes only if it read correctly. The read result is returned either way,
// so a bad value reaches the bus as an error.
int SetId(sd_bus* /*bus*/, const char* /*path*/, const char* /*iface*/, const char* /*property*/,
          sd_bus_message* value, void* userdata, sd_bus_error* /*error*/) {
    int id = 0;
    const int r = sd_bus_message_read(value, "i", &id);
    if (r >= 0) {
        BridgeOf(userdata).SetApplicationId(id);
    }
    return r;
}

// The method's u argument is never read. Every call answers the same locale.
int GetLocale(sd_bus_message* m, void* /*userdata*/, sd_bus_error* /*error*/) {
    return sd_bus_reply_method_return(m, "s", "en_US");
}

// Component.

// A place on the screen as the coordinates the client asked for name it.
win::POINT Relative(const AccessibleControl& control, std::uint32_t coordType, int x, int y) {
    // The inverse of ReadPoint. Example: with coordType 1, a frame at (100,50) and a control at
    // screen (130,80), the result is (30,30).
    const win::POINT origin = OriginFor(control, coordType);
    return win::POINT{x - origin.x, y - origin.y};
}

// Half-open: the right and bottom edges are outside. Example: with left 0 and right 10, x = 10 is
// not inside.
bool Inside(const win::RECT& r, win::POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// The position follows coordType, but width and height come straight from the screen bounds
// because they do not depend on the origin.
int GetExtents(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    return WithControl(m, userdata, error, [&](const AccessibleControl& control) {
        std::uint32_t coordType = 0;
        if (sd_bus_message_read(m, "u", &coordType) < 0) {
            return -EINVAL;
        }
        const win::RECT r = control.ScreenBounds();
        const win::POINT at = Relative(control, coordType, r.left, r.top);
        return Reply(m, [&](sd_bus_message* reply) {
            return sd_bus_message_append(reply, "(iiii)", at.x, at.y, r.right - r.left,
                                         r.bottom - r.top);
        });
    });
}

int GetPosition(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    return WithControl(m, userdata, error, [&](const AccessibleControl& control) {
        std::uint32_t coordType = 0;
        if (sd_bus_message_read(m, "u", &coordType) < 0) {
            return -EINVAL;
        }
        const win::RECT r = control.ScreenBounds();
        const win::POINT at = Relative(control, coordType, r.left, r.top);
        return sd_bus_reply_method_return(m, "ii", at.x, at.y);
    });
}

// Takes no coordType, because size does not depend on the origin.
int GetSize(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    return WithControl(m, userdata, error, [&](const AccessibleControl& control) {
        const win::RECT r = control.ScreenBounds();
        return sd_bus_reply_method_return(m, "ii", r.right - r.left, r.bottom - r.top);
    });
}

// A point the client names, on the screen.
bool ReadPoint(sd_bus_message* m, const AccessibleControl& control, win::POINT& screen) {
    // Adds the origin back onto the client's point. Example: (30,30) with coordType 1 over a frame
    // at (100,50) becomes screen (130,80).
    int x = 0;
    int y = 0;
    std::uint32_t coordType = 0;
    if (sd_bus_message_read(m, "iiu", &x, &y, &coordType) < 0) {
        return false;
    }
    const win::POINT origin = OriginFor(control, coordType);
    screen = win::POINT{x + origin.x, y + origin.y};
    return true;
}

int Contains(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    return WithControl(m, userdata, error, [&](const AccessibleControl& control) {
        win::POINT point{};
        if (!ReadPoint(m, control, point)) {
            return -EINVAL;
        }
        return sd_bus_reply_method_return(m, "b", Inside(control.ScreenBounds(), point) ? 1 : 0);
    });
}

// Only direct children are tested, not deeper descendants. If several overlap the point, the last
// one in Children() order wins. If none contains it, the null reference is sent.
int GetAccessibleAtPoint(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    return WithControl(m, userdata, error, [&](const AccessibleControl& control) {
        win::POINT point{};
        if (!ReadPoint(m, control, point)) {
            return -EINVAL;
        }
        ObjectReference found{"", kNullPath};
        // A child that vanished between Children() and ControlFor is skipped, not treated as an
        // error.
        for (const NodeKey& child : control.Children()) {
            const auto c = ControlFor(child);
            if (c != nullptr && Inside(c->ScreenBounds(), point)) {
                found = BridgeOf(userdata).ReferenceOf(child);
            }
        }
        return Reply(m, [&](sd_bus_message* reply) { return AppendReference(reply, found); });
    });
}

// A control whose parent is the application counts as a window. Everything below it is a widget.
int GetLayer(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    return WithControl(m, userdata, error, [&](const AccessibleControl& control) {
        constexpr std::uint32_t kWidgetLayer = 3;
        constexpr std::uint32_t kWindowLayer = 7;
        // kWindowLayer and kWidgetLayer are the only two layers this code ever reports.
        const bool window = control.Parent().kind == NodeKey::Kind::Application;
        return sd_bus_reply_method_return(m, "u", window ? kWindowLayer : kWidgetLayer);
    });
}

// Always 0 and always fully opaque (GetAlpha), whatever the object.
int GetMDIZOrder(sd_bus_message* m, void* /*userdata*/, sd_bus_error* /*error*/) {
    return sd_bus_reply_method_return(m, "n", static_cast<std::int16_t>(0));
}

int GetAlpha(sd_bus_message* m, void* /*userdata*/, sd_bus_error* /*error*/) {
    return sd_bus_reply_method_return(m, "d", 1.0);
}

int GrabFocus(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    return WithControl(m, userdata, error, [&](AccessibleControl& control) {
        return sd_bus_reply_method_return(m, "b", control.GrabFocus() ? 1 : 0);
    });
}

// Action: indexes outside the list name no action, and answer empty.

std::string ActionName(const ActingControl& control, int index) {
    // An out-of-range index gives an empty name. DoAction relies on this, so an index whose action
    // name is empty also counts as no action.
    const std::vector<std::string> names = control.Actions();
    return index >= 0 && index < static_cast<int>(names.size())
               ? names[static_cast<std::size_t>(index)]
               : std::string{};
}

int GetNActions(sd_bus* /*bus*/, const char* path, const char* /*iface*/, const char* /*property*/,
                sd_bus_message* reply, void* userdata, sd_bus_error* error) {
    return WithControl<ActingControl>(userdata, path, error, [&](const ActingControl& control) {
        return sd_bus_message_append(reply, "i", static_cast<int>(control.Actions().size()));
    });
}

// GetName and GetLocalizedName: the action's name; GetDescription and GetKeyBinding: none.
template <bool kNamed> int GetActionText(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    // The typed WithControl only runs the lambda for controls that are ActingControl.
    return WithControl<ActingControl>(m, userdata, error, [&](const ActingControl& control) {
        int index = 0;
        if (sd_bus_message_read(m, "i", &index) < 0) {
            return -EINVAL;
        }
        // kNamed selects between the two callers: true sends the action's name, false sends an
        // empty string for any index.
        return ReplyString(m, kNamed ? ActionName(control, index) : std::string{});
    });
}

int GetActions(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    return WithControl<ActingControl>(m, userdata, error, [&](const ActingControl& control) {
        return Reply(m, [&](sd_bus_message* reply) {
            // Each action goes out as its name with empty description and key binding, matching
            // GetActionText<false>.
            int r = sd_bus_message_open_container(reply, 'a', "(sss)");
            for (const std::string& name : control.Actions()) {
                if (r >= 0) {
                    r = sd_bus_message_append(reply, "(sss)", name.c_str(), "", "");
                }
            }
            return r >= 0 ? sd_bus_message_close_container(reply) : r;
        });
    });
}

// The action is not performed during the call. Only the control's key and the index are handed to
// the bridge's Defer, and true means it was queued.
int DoAction(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    return WithControl<ActingControl>(m, userdata, error, [&](const ActingControl& control) {
        int index = 0;
        if (sd_bus_message_read(m, "i", &index) < 0) {
            return -EINVAL;
        }
        // Known means the index is in range and names a non-empty action. Anything else answers
        // false and queues nothing.
        const bool known = !ActionName(control, index).empty();
        if (known) {
            BridgeOf(userdata).Defer(control.Key(), index);
        }
        return sd_bus_reply_method_return(m, "b", known ? 1 : 0);
    });
}

// Value.

int GetValue(sd_bus* /*bus*/, const char* path, const char* /*iface*/, const char* property,
             sd_bus_message* reply, void* userdata, sd_bus_error* error) {
    // Serves the four Value properties through one getter, told apart by property name.
    return WithControl<RangeControl>(userdata, path, error, [&](const RangeControl& range) {
        // MinimumIncrement matches no branch below and stays 1.0.
        double value = 1.0;
        if (std::strcmp(property, "MinimumValue") == 0) {
            value = range.Minimum();
        } else if (std::strcmp(property, "MaximumValue") == 0) {
            value = range.Maximum();
        } else if (std::strcmp(property, "CurrentValue") == 0) {
            value = range.Current();
        }
        return sd_bus_message_append(reply, "d", value);
    });
}

// Several entries share a getter (GetName, GetRoleName) because those getters look at the property
// name or do not care which member was asked.
const sd_bus_vtable kAccessibleTable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("Name", "s", GetName, 0, 0),
    SD_BUS_PROPERTY("Description", "s", GetName, 0, 0),
    SD_BUS_PROPERTY("Locale", "s", GetName, 0, 0),
    SD_BUS_PROPERTY("AccessibleId", "s", GetName, 0, 0),
    SD_BUS_PROPERTY("Parent", "(so)", GetParent, 0, 0),
    SD_BUS_PROPERTY("ChildCount", "i", GetChildCount, 0, 0),
    SD_BUS_METHOD("GetChildAtIndex", "i", "(so)", GetChildAtIndex, 0),
    SD_BUS_METHOD("GetChildren", "", "a(so)", GetChildren, 0),
    SD_BUS_METHOD("GetIndexInParent", "", "i", GetIndexInParent, 0),
    SD_BUS_METHOD("GetRelationSet", "", "a(ua(so))", GetRelationSet, 0),
    SD_BUS_METHOD("GetRole", "", "u", GetRole, 0),
    SD_BUS_METHOD("GetRoleName", "", "s", GetRoleName, 0),
    SD_BUS_METHOD("GetLocalizedRoleName", "", "s", GetRoleName, 0),
    SD_BUS_METHOD("GetState", "", "au", GetState, 0),
    SD_BUS_METHOD("GetAttributes", "", "a{ss}", GetAttributes, 0),
    SD_BUS_METHOD("GetApplication", "", "(so)", GetApplication, 0),
    SD_BUS_METHOD("GetInterfaces", "", "as", GetInterfaces, 0),
    SD_BUS_VTABLE_END,
};

// Version and AtspiVersion share GetToolkit with ToolkitName. Id is the only writable property in
// these tables.
const sd_bus_vtable kApplicationTable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("ToolkitName", "s", GetToolkit, 0, 0),
    SD_BUS_PROPERTY("Version", "s", GetToolkit, 0, 0),
    SD_BUS_PROPERTY("AtspiVersion", "s", GetToolkit, 0, 0),
    SD_BUS_WRITABLE_PROPERTY("Id", "i", GetId, SetId, 0, 0),
    SD_BUS_METHOD("GetLocale", "u", "s", GetLocale, 0),
    SD_BUS_VTABLE_END,
};

// Contains and GetAccessibleAtPoint take a point plus a coordType, and GetExtents and GetPosition
// take a coordType alone. All four pass it through OriginFor.
const sd_bus_vtable kComponentTable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("Contains", "iiu", "b", Contains, 0),
    SD_BUS_METHOD("GetAccessibleAtPoint", "iiu", "(so)", GetAccessibleAtPoint, 0),
    SD_BUS_METHOD("GetExtents", "u", "(iiii)", GetExtents, 0),
    SD_BUS_METHOD("GetPosition", "u", "ii", GetPosition, 0),
    SD_BUS_METHOD("GetSize", "", "ii", GetSize, 0),
    SD_BUS_METHOD("GetLayer", "", "u", GetLayer, 0),
    SD_BUS_METHOD("GetMDIZOrder", "", "n", GetMDIZOrder, 0),
    SD_BUS_METHOD("GrabFocus", "", "b", GrabFocus, 0),
    SD_BUS_METHOD("GetAlpha", "", "d", GetAlpha, 0),
    SD_BUS_VTABLE_END,
};

// Description and key binding are empty for every index, while both name methods send ActionName.
const sd_bus_vtable kActionTable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("NActions", "i", GetNActions, 0, 0),
    SD_BUS_METHOD("GetDescription", "i", "s", GetActionText<false>, 0),
    SD_BUS_METHOD("GetName", "i", "s", GetActionText<true>, 0),
    SD_BUS_METHOD("GetLocalizedName", "i", "s", GetActionText<true>, 0),
    SD_BUS_METHOD("GetKeyBinding", "i", "s", GetActionText<false>, 0),
    SD_BUS_METHOD("GetActions", "", "a(sss)", GetActions, 0),
    SD_BUS_METHOD("DoAction", "i", "b", DoAction, 0),
    SD_BUS_VTABLE_END,
};

// All four properties use GetValue, so MinimumIncrement reads as 1.0 for every bar.
const sd_bus_vtable kValueTable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("MinimumValue", "d", GetValue, 0, 0),
    SD_BUS_PROPERTY("MaximumValue", "d", GetValue, 0, 0),
    SD_BUS_PROPERTY("MinimumIncrement", "d", GetValue, 0, 0),
    SD_BUS_PROPERTY("CurrentValue", "d", GetValue, 0, 0),
    SD_BUS_VTABLE_END,
};

// Asked by clients when they first meet the application; our tree is answered live instead.
int GetItems(sd_bus_message* m, void* /*userdata*/, sd_bus_error* /*error*/) {
    // An empty array with the cache's full item signature. Clients get no cached items and have to
    // query each object themselves.
    return Reply(m, [](sd_bus_message* reply) {
        const int r = sd_bus_message_open_container(reply, 'a', "((so)(so)(so)iiassusau)");
        return r >= 0 ? sd_bus_message_close_container(reply) : r;
    });
}

// Served at one fixed path, not under the accessible prefix, and with no Find callback.
const sd_bus_vtable kCacheTable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("GetItems", "", "a((so)(so)(so)iiassusau)", GetItems, 0),
    SD_BUS_VTABLE_END,
};

} // namespace

// Registers every interface table as a fallback under the prefix, then the cache object. Returns
// false at the first failed registration. Slots pushed before that failure stay in slots, so those
// earlier registrations are kept by the caller.
bool AddInterfaces(AtspiBridge& bridge, std::vector<std::unique_ptr<BusSlot>>& slots) {
    struct Table {
        const char* iface;
        const sd_bus_vtable* table;
    };
    const Table tables[] = {{kAccessible, kAccessibleTable},
                            {kApplication, kApplicationTable},
                            {kComponent, kComponentTable},
                            {kAction, kActionTable},
                            {kText, kTextTable},
                            {kValue, kValueTable}};
    // Each registration gets its own slot, which is pushed only after the call succeeds.
    for (const Table& t : tables) {
        auto slot = std::make_unique<BusSlot>();
        // A fallback table covers every path below kPrefix, and Find decides per path whether an
        // object exists there.
        if (sd_bus_add_fallback_vtable(bridge.Handle(), slot->Out(), kPrefix, t.iface, t.table,
                                       Find, &bridge) < 0) {
            return false;
        }
        slots.push_back(std::move(slot));
    }
    // The cache object gets its own slot in the same vector, pushed after the six interface slots.
    auto cache = std::make_unique<BusSlot>();
    if (sd_bus_add_object_vtable(bridge.Handle(), cache->Out(), "/org/a11y/atspi/cache",
                                 "org.a11y.atspi.Cache", kCacheTable, &bridge) < 0) {
        return false;
    }
    slots.push_back(std::move(cache));
    return true;
}

} // namespace accessibility
