// The interfaces every accessible object answers on the bus, found by path: Accessible for all,
// Application for the root, Component for all but the root, Action for buttons and frames, Text
// for labels and the pane, Value for the bars. Bad offsets and indexes from a client give an
// empty answer or an error, never a crash.
#include "accessibility/atspi_bridge.h"
#include "accessibility/reader_text.h"

#include "platform/win/windowing/window.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace accessibility {

namespace {

constexpr const char* kPrefix = "/org/a11y/atspi/accessible";
constexpr const char* kAccessible = "org.a11y.atspi.Accessible";
constexpr const char* kApplication = "org.a11y.atspi.Application";
constexpr const char* kComponent = "org.a11y.atspi.Component";
constexpr const char* kAction = "org.a11y.atspi.Action";
constexpr const char* kText = "org.a11y.atspi.Text";
constexpr const char* kValue = "org.a11y.atspi.Value";
constexpr const char* kNullPath = "/org/a11y/atspi/null";

AtspiBridge& BridgeOf(void* userdata) {
    return *static_cast<AtspiBridge*>(userdata);
}

std::unique_ptr<AccessibleControl> ControlAt(AtspiBridge& bridge, const char* path) {
    const std::optional<NodeKey> key = path != nullptr ? bridge.KeyAt(path) : std::nullopt;
    return key ? ControlFor(*key) : nullptr;
}

std::unique_ptr<AccessibleControl> ControlOf(sd_bus_message* m, void* userdata) {
    return ControlAt(BridgeOf(userdata), sd_bus_message_get_path(m));
}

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

int Find(sd_bus* /*bus*/, const char* path, const char* iface, void* userdata, void** found,
         sd_bus_error* /*error*/) {
    const auto control = ControlAt(BridgeOf(userdata), path);
    if (control == nullptr || !Answers(*control, iface)) {
        return 0;
    }
    *found = userdata;
    return 1;
}

int AppendReference(sd_bus_message* m, const ObjectReference& reference) {
    return sd_bus_message_append(m, "(so)", reference.bus.c_str(), reference.path.c_str());
}

template <class Fill> int Reply(sd_bus_message* m, Fill fill) {
    BusMessage reply;
    int r = sd_bus_message_new_method_return(m, reply.Out());
    if (r >= 0) {
        r = fill(reply.Get());
    }
    if (r >= 0) {
        r = sd_bus_send(nullptr, reply.Get(), nullptr);
    }
    return r;
}

int ReplyString(sd_bus_message* m, const std::string& text) {
    const std::string valid = ToUtf8(ReaderText(text));
    return sd_bus_reply_method_return(m, "s", valid.c_str());
}

// Accessible.

int GetName(sd_bus* /*bus*/, const char* path, const char* /*iface*/, const char* property,
            sd_bus_message* reply, void* userdata, sd_bus_error* /*error*/) {
    const auto control = ControlAt(BridgeOf(userdata), path);
    if (control == nullptr) {
        return -ENOENT;
    }
    std::string value;
    if (std::strcmp(property, "Name") == 0) {
        value = control->Name();
    } else if (std::strcmp(property, "Description") == 0) {
        value = control->Description();
    } else if (std::strcmp(property, "Locale") == 0) {
        value = "en_US";
    }
    return sd_bus_message_append(reply, "s", ToUtf8(ReaderText(value)).c_str());
}

int GetParent(sd_bus* /*bus*/, const char* path, const char* /*iface*/, const char* /*property*/,
              sd_bus_message* reply, void* userdata, sd_bus_error* /*error*/) {
    AtspiBridge& bridge = BridgeOf(userdata);
    const auto control = ControlAt(bridge, path);
    if (control == nullptr) {
        return -ENOENT;
    }
    return AppendReference(reply, bridge.ParentOf(*control));
}

int GetChildCount(sd_bus* /*bus*/, const char* path, const char* /*iface*/,
                  const char* /*property*/, sd_bus_message* reply, void* userdata,
                  sd_bus_error* /*error*/) {
    const auto control = ControlAt(BridgeOf(userdata), path);
    if (control == nullptr) {
        return -ENOENT;
    }
    return sd_bus_message_append(reply, "i", static_cast<int>(control->Children().size()));
}

int GetChildAtIndex(sd_bus_message* m, void* userdata, sd_bus_error* /*error*/) {
    AtspiBridge& bridge = BridgeOf(userdata);
    const auto control = ControlOf(m, userdata);
    int index = 0;
    if (control == nullptr || sd_bus_message_read(m, "i", &index) < 0) {
        return -EINVAL;
    }
    const std::vector<NodeKey> children = control->Children();
    return Reply(m, [&](sd_bus_message* reply) {
        if (index < 0 || index >= static_cast<int>(children.size())) {
            return AppendReference(reply, ObjectReference{"", kNullPath});
        }
        return AppendReference(reply,
                               bridge.ReferenceOf(children[static_cast<std::size_t>(index)]));
    });
}

int GetChildren(sd_bus_message* m, void* userdata, sd_bus_error* /*error*/) {
    AtspiBridge& bridge = BridgeOf(userdata);
    const auto control = ControlOf(m, userdata);
    if (control == nullptr) {
        return -ENOENT;
    }
    return Reply(m, [&](sd_bus_message* reply) {
        int r = sd_bus_message_open_container(reply, 'a', "(so)");
        for (const NodeKey& child : control->Children()) {
            if (r >= 0) {
                r = AppendReference(reply, bridge.ReferenceOf(child));
            }
        }
        return r >= 0 ? sd_bus_message_close_container(reply) : r;
    });
}

int GetIndexInParent(sd_bus_message* m, void* userdata, sd_bus_error* /*error*/) {
    const auto control = ControlOf(m, userdata);
    if (control == nullptr) {
        return -ENOENT;
    }
    int index = -1;
    if (control->Key().kind != NodeKey::Kind::Application) {
        if (const auto parent = ControlFor(control->Parent())) {
            const std::vector<NodeKey> siblings = parent->Children();
            const auto it = std::find(siblings.begin(), siblings.end(), control->Key());
            index = it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
        }
    }
    return sd_bus_reply_method_return(m, "i", index);
}

int GetRelationSet(sd_bus_message* m, void* /*userdata*/, sd_bus_error* /*error*/) {
    return Reply(m, [](sd_bus_message* reply) {
        const int r = sd_bus_message_open_container(reply, 'a', "(ua(so))");
        return r >= 0 ? sd_bus_message_close_container(reply) : r;
    });
}

const char* RoleName(Role role) {
    switch (role) {
    case Role::Alert:
        return "alert";
    case Role::Dialog:
        return "dialog";
    case Role::Frame:
        return "frame";
    case Role::Label:
        return "label";
    case Role::Panel:
        return "panel";
    case Role::ProgressBar:
        return "progress bar";
    case Role::PushButton:
        return "push button";
    case Role::ScrollBar:
        return "scroll bar";
    case Role::Text:
        return "text";
    case Role::Application:
        return "application";
    }
    return "unknown";
}

int GetRole(sd_bus_message* m, void* userdata, sd_bus_error* /*error*/) {
    const auto control = ControlOf(m, userdata);
    if (control == nullptr) {
        return -ENOENT;
    }
    return sd_bus_reply_method_return(m, "u", static_cast<std::uint32_t>(control->GetRole()));
}

int GetRoleName(sd_bus_message* m, void* userdata, sd_bus_error* /*error*/) {
    const auto control = ControlOf(m, userdata);
    if (control == nullptr) {
        return -ENOENT;
    }
    return sd_bus_reply_method_return(m, "s", RoleName(control->GetRole()));
}

int GetState(sd_bus_message* m, void* userdata, sd_bus_error* /*error*/) {
    const auto control = ControlOf(m, userdata);
    if (control == nullptr) {
        return -ENOENT;
    }
    const std::uint64_t bits = control->States().Bits();
    return Reply(m, [&](sd_bus_message* reply) {
        return sd_bus_message_append(reply, "au", 2, static_cast<std::uint32_t>(bits),
                                     static_cast<std::uint32_t>(bits >> 32U));
    });
}

int GetAttributes(sd_bus_message* m, void* userdata, sd_bus_error* /*error*/) {
    const auto control = ControlOf(m, userdata);
    if (control == nullptr) {
        return -ENOENT;
    }
    const std::string className = ToUtf8(ReaderText(control->ClassName()));
    return Reply(m, [&](sd_bus_message* reply) {
        return sd_bus_message_append(reply, "a{ss}", 2, "toolkit", "vcl", "class",
                                     className.c_str());
    });
}

int GetApplication(sd_bus_message* m, void* userdata, sd_bus_error* /*error*/) {
    AtspiBridge& bridge = BridgeOf(userdata);
    return Reply(m, [&](sd_bus_message* reply) {
        return AppendReference(reply, bridge.ReferenceOf(NodeKey{}));
    });
}

int GetInterfaces(sd_bus_message* m, void* userdata, sd_bus_error* /*error*/) {
    const auto control = ControlOf(m, userdata);
    if (control == nullptr) {
        return -ENOENT;
    }
    return Reply(m, [&](sd_bus_message* reply) {
        int r = sd_bus_message_open_container(reply, 'a', "s");
        for (const char* iface : {kAccessible, kApplication, kComponent, kAction, kText, kValue}) {
            if (r >= 0 && Answers(*control, iface)) {
                r = sd_bus_message_append(reply, "s", iface);
            }
        }
        return r >= 0 ? sd_bus_message_close_container(reply) : r;
    });
}

// Application.

int GetToolkit(sd_bus* /*bus*/, const char* /*path*/, const char* /*iface*/, const char* property,
               sd_bus_message* reply, void* /*userdata*/, sd_bus_error* /*error*/) {
    const bool name = std::strcmp(property, "ToolkitName") == 0;
    const bool atspi = std::strcmp(property, "AtspiVersion") == 0;
    return sd_bus_message_append(reply, "s", name ? "VCL" : atspi ? "2.1" : "1.0");
}

int GetId(sd_bus* /*bus*/, const char* /*path*/, const char* /*iface*/, const char* /*property*/,
          sd_bus_message* reply, void* userdata, sd_bus_error* /*error*/) {
    return sd_bus_message_append(reply, "i", BridgeOf(userdata).ApplicationId());
}

int SetId(sd_bus* /*bus*/, const char* /*path*/, const char* /*iface*/, const char* /*property*/,
          sd_bus_message* value, void* userdata, sd_bus_error* /*error*/) {
    int id = 0;
    const int r = sd_bus_message_read(value, "i", &id);
    if (r >= 0) {
        BridgeOf(userdata).SetApplicationId(id);
    }
    return r;
}

int GetLocale(sd_bus_message* m, void* /*userdata*/, sd_bus_error* /*error*/) {
    return sd_bus_reply_method_return(m, "s", "en_US");
}

// Component: coordinates 0 screen, 1 the top-level window, 2 the parent.

win::POINT OriginFor(const AccessibleControl& control, std::uint32_t coordType) {
    if (coordType == 0) {
        return win::POINT{0, 0};
    }
    NodeKey key = control.Parent();
    if (coordType == 1) {
        for (auto parent = ControlFor(key);
             parent != nullptr && parent->Parent().kind != NodeKey::Kind::Application;
             parent = ControlFor(parent->Parent())) {
            key = parent->Parent();
        }
        if (control.Parent().kind == NodeKey::Kind::Application) {
            key = control.Key();
        }
    }
    const auto origin = ControlFor(key);
    if (origin == nullptr || key.kind == NodeKey::Kind::Application) {
        return win::POINT{0, 0};
    }
    const win::RECT r = origin->ScreenBounds();
    return win::POINT{r.left, r.top};
}

int GetExtents(sd_bus_message* m, void* userdata, sd_bus_error* /*error*/) {
    const auto control = ControlOf(m, userdata);
    std::uint32_t coordType = 0;
    if (control == nullptr || sd_bus_message_read(m, "u", &coordType) < 0) {
        return -EINVAL;
    }
    const win::RECT r = control->ScreenBounds();
    const win::POINT origin = OriginFor(*control, coordType);
    return Reply(m, [&](sd_bus_message* reply) {
        return sd_bus_message_append(reply, "(iiii)", r.left - origin.x, r.top - origin.y,
                                     r.right - r.left, r.bottom - r.top);
    });
}

int GetPosition(sd_bus_message* m, void* userdata, sd_bus_error* /*error*/) {
    const auto control = ControlOf(m, userdata);
    std::uint32_t coordType = 0;
    if (control == nullptr || sd_bus_message_read(m, "u", &coordType) < 0) {
        return -EINVAL;
    }
    const win::RECT r = control->ScreenBounds();
    const win::POINT origin = OriginFor(*control, coordType);
    return sd_bus_reply_method_return(m, "ii", r.left - origin.x, r.top - origin.y);
}

int GetSize(sd_bus_message* m, void* userdata, sd_bus_error* /*error*/) {
    const auto control = ControlOf(m, userdata);
    if (control == nullptr) {
        return -ENOENT;
    }
    const win::RECT r = control->ScreenBounds();
    return sd_bus_reply_method_return(m, "ii", r.right - r.left, r.bottom - r.top);
}

int Contains(sd_bus_message* m, void* userdata, sd_bus_error* /*error*/) {
    const auto control = ControlOf(m, userdata);
    int x = 0;
    int y = 0;
    std::uint32_t coordType = 0;
    if (control == nullptr || sd_bus_message_read(m, "iiu", &x, &y, &coordType) < 0) {
        return -EINVAL;
    }
    const win::RECT r = control->ScreenBounds();
    const win::POINT origin = OriginFor(*control, coordType);
    const int sx = x + origin.x;
    const int sy = y + origin.y;
    const bool inside = sx >= r.left && sx < r.right && sy >= r.top && sy < r.bottom;
    return sd_bus_reply_method_return(m, "b", inside ? 1 : 0);
}

int GetAccessibleAtPoint(sd_bus_message* m, void* userdata, sd_bus_error* /*error*/) {
    AtspiBridge& bridge = BridgeOf(userdata);
    const auto control = ControlOf(m, userdata);
    int x = 0;
    int y = 0;
    std::uint32_t coordType = 0;
    if (control == nullptr || sd_bus_message_read(m, "iiu", &x, &y, &coordType) < 0) {
        return -EINVAL;
    }
    const win::POINT origin = OriginFor(*control, coordType);
    const int sx = x + origin.x;
    const int sy = y + origin.y;
    ObjectReference found{"", kNullPath};
    for (const NodeKey& child : control->Children()) {
        const auto c = ControlFor(child);
        if (c == nullptr) {
            continue;
        }
        const win::RECT r = c->ScreenBounds();
        if (sx >= r.left && sx < r.right && sy >= r.top && sy < r.bottom) {
            found = bridge.ReferenceOf(child);
        }
    }
    return Reply(m, [&](sd_bus_message* reply) { return AppendReference(reply, found); });
}

int GetLayer(sd_bus_message* m, void* userdata, sd_bus_error* /*error*/) {
    const auto control = ControlOf(m, userdata);
    if (control == nullptr) {
        return -ENOENT;
    }
    constexpr std::uint32_t kWidgetLayer = 3;
    constexpr std::uint32_t kWindowLayer = 7;
    const bool window = control->Parent().kind == NodeKey::Kind::Application;
    return sd_bus_reply_method_return(m, "u", window ? kWindowLayer : kWidgetLayer);
}

int GetMDIZOrder(sd_bus_message* m, void* /*userdata*/, sd_bus_error* /*error*/) {
    return sd_bus_reply_method_return(m, "n", static_cast<std::int16_t>(0));
}

int GetAlpha(sd_bus_message* m, void* /*userdata*/, sd_bus_error* /*error*/) {
    return sd_bus_reply_method_return(m, "d", 1.0);
}

int GrabFocus(sd_bus_message* m, void* userdata, sd_bus_error* /*error*/) {
    const auto control = ControlOf(m, userdata);
    if (control == nullptr) {
        return -ENOENT;
    }
    return sd_bus_reply_method_return(m, "b", control->GrabFocus() ? 1 : 0);
}

// Action.

std::unique_ptr<AccessibleControl> ActingAt(sd_bus_message* m, void* userdata, int* index) {
    auto control = ControlOf(m, userdata);
    const auto* acting = dynamic_cast<const ActingControl*>(control.get());
    if (acting == nullptr || (index != nullptr && sd_bus_message_read(m, "i", index) < 0)) {
        return nullptr;
    }
    return control;
}

int GetNActions(sd_bus* /*bus*/, const char* path, const char* /*iface*/, const char* /*property*/,
                sd_bus_message* reply, void* userdata, sd_bus_error* /*error*/) {
    const auto control = ControlAt(BridgeOf(userdata), path);
    const auto* acting = dynamic_cast<const ActingControl*>(control.get());
    return sd_bus_message_append(
        reply, "i", acting != nullptr ? static_cast<int>(acting->Actions().size()) : 0);
}

std::string ActionName(const AccessibleControl& control, int index) {
    const std::vector<std::string> names = static_cast<const ActingControl&>(control).Actions();
    return index >= 0 && index < static_cast<int>(names.size())
               ? names[static_cast<std::size_t>(index)]
               : std::string{};
}

int GetActionName(sd_bus_message* m, void* userdata, sd_bus_error* /*error*/) {
    int index = 0;
    const auto control = ActingAt(m, userdata, &index);
    if (control == nullptr) {
        return -EINVAL;
    }
    return ReplyString(m, ActionName(*control, index));
}

int GetActionEmpty(sd_bus_message* m, void* userdata, sd_bus_error* /*error*/) {
    int index = 0;
    if (ActingAt(m, userdata, &index) == nullptr) {
        return -EINVAL;
    }
    return sd_bus_reply_method_return(m, "s", "");
}

int GetActions(sd_bus_message* m, void* userdata, sd_bus_error* /*error*/) {
    const auto control = ActingAt(m, userdata, nullptr);
    if (control == nullptr) {
        return -EINVAL;
    }
    return Reply(m, [&](sd_bus_message* reply) {
        int r = sd_bus_message_open_container(reply, 'a', "(sss)");
        for (const std::string& name : static_cast<const ActingControl&>(*control).Actions()) {
            if (r >= 0) {
                r = sd_bus_message_append(reply, "(sss)", name.c_str(), "", "");
            }
        }
        return r >= 0 ? sd_bus_message_close_container(reply) : r;
    });
}

int DoAction(sd_bus_message* m, void* userdata, sd_bus_error* /*error*/) {
    int index = 0;
    const auto control = ActingAt(m, userdata, &index);
    if (control == nullptr) {
        return -EINVAL;
    }
    const bool known = !ActionName(*control, index).empty();
    if (known) {
        BridgeOf(userdata).Defer(control->Key(), index);
    }
    return sd_bus_reply_method_return(m, "b", known ? 1 : 0);
}

// Text: offsets count characters; the text is the control's with one '\n' per line end.

struct ReadText {
    std::u32string text;
    int caret = -1;
};

std::optional<ReadText> TextAt(AtspiBridge& bridge, const char* path) {
    const auto control = ControlAt(bridge, path);
    const auto* text = dynamic_cast<const TextControl*>(control.get());
    if (text == nullptr) {
        return std::nullopt;
    }
    const std::string raw = text->Text();
    const int caretByte = text->CaretByte();
    return ReadText{ReaderText(raw),
                    caretByte < 0 ? 0 : ReaderOffset(raw, static_cast<std::size_t>(caretByte))};
}

int GetTextCounts(sd_bus* /*bus*/, const char* path, const char* /*iface*/, const char* property,
                  sd_bus_message* reply, void* userdata, sd_bus_error* /*error*/) {
    const std::optional<ReadText> read = TextAt(BridgeOf(userdata), path);
    if (!read) {
        return -ENOENT;
    }
    const bool count = std::strcmp(property, "CharacterCount") == 0;
    return sd_bus_message_append(reply, "i",
                                 count ? static_cast<int>(read->text.size()) : read->caret);
}

int GetText(sd_bus_message* m, void* userdata, sd_bus_error* /*error*/) {
    int start = 0;
    int end = 0;
    const std::optional<ReadText> read = TextAt(BridgeOf(userdata), sd_bus_message_get_path(m));
    if (!read || sd_bus_message_read(m, "ii", &start, &end) < 0) {
        return -EINVAL;
    }
    const TextRange range = ClampRange(read->text, start, end);
    const std::u32string_view all(read->text);
    return ReplyString(m, ToUtf8(all.substr(static_cast<std::size_t>(range.start),
                                            static_cast<std::size_t>(range.end - range.start))));
}

TextUnit UnitOfBoundary(std::uint32_t boundary) {
    switch (boundary) {
    case 0:
        return TextUnit::Character;
    case 1:
    case 2:
        return TextUnit::Word;
    default:
        return TextUnit::Line;
    }
}

TextUnit UnitOfGranularity(std::uint32_t granularity) {
    switch (granularity) {
    case 0:
        return TextUnit::Character;
    case 1:
        return TextUnit::Word;
    default:
        return TextUnit::Line;
    }
}

int ReplyRange(sd_bus_message* m, const std::u32string& text, TextRange range) {
    const std::u32string_view all(text);
    const std::string piece = ToUtf8(all.substr(static_cast<std::size_t>(range.start),
                                                static_cast<std::size_t>(range.end - range.start)));
    return sd_bus_reply_method_return(m, "sii", piece.c_str(), range.start, range.end);
}

// Which unit: the one at the offset, the one before it or the one after it.
enum class Around : std::uint8_t { At, Before, After };

int TextAround(sd_bus_message* m, void* userdata, Around around, bool granularity) {
    int offset = 0;
    std::uint32_t kind = 0;
    const std::optional<ReadText> read = TextAt(BridgeOf(userdata), sd_bus_message_get_path(m));
    if (!read || sd_bus_message_read(m, "iu", &offset, &kind) < 0) {
        return -EINVAL;
    }
    const TextUnit unit = granularity ? UnitOfGranularity(kind) : UnitOfBoundary(kind);
    TextRange range = UnitAt(read->text, offset, unit);
    if (around == Around::Before) {
        range = range.start > 0 ? UnitAt(read->text, range.start - 1, unit) : TextRange{0, 0};
    } else if (around == Around::After) {
        range = UnitAt(read->text, range.end, unit);
    }
    return ReplyRange(m, read->text, range);
}

int GetTextAtOffset(sd_bus_message* m, void* userdata, sd_bus_error* /*error*/) {
    return TextAround(m, userdata, Around::At, false);
}

int GetTextBeforeOffset(sd_bus_message* m, void* userdata, sd_bus_error* /*error*/) {
    return TextAround(m, userdata, Around::Before, false);
}

int GetTextAfterOffset(sd_bus_message* m, void* userdata, sd_bus_error* /*error*/) {
    return TextAround(m, userdata, Around::After, false);
}

int GetStringAtOffset(sd_bus_message* m, void* userdata, sd_bus_error* /*error*/) {
    return TextAround(m, userdata, Around::At, true);
}

int GetCharacterAtOffset(sd_bus_message* m, void* userdata, sd_bus_error* /*error*/) {
    int offset = 0;
    const std::optional<ReadText> read = TextAt(BridgeOf(userdata), sd_bus_message_get_path(m));
    if (!read || sd_bus_message_read(m, "i", &offset) < 0) {
        return -EINVAL;
    }
    const bool inside = offset >= 0 && offset < static_cast<int>(read->text.size());
    return sd_bus_reply_method_return(
        m, "i", inside ? static_cast<int>(read->text[static_cast<std::size_t>(offset)]) : 0);
}

int GetNSelections(sd_bus_message* m, void* /*userdata*/, sd_bus_error* /*error*/) {
    return sd_bus_reply_method_return(m, "i", 0);
}

int GetSelection(sd_bus_message* m, void* /*userdata*/, sd_bus_error* /*error*/) {
    return sd_bus_reply_method_return(m, "ii", 0, 0);
}

int GetTextAttributes(sd_bus_message* m, void* userdata, sd_bus_error* /*error*/) {
    int offset = 0;
    const std::optional<ReadText> read = TextAt(BridgeOf(userdata), sd_bus_message_get_path(m));
    if (!read || sd_bus_message_read(m, "i", &offset) < 0) {
        return -EINVAL;
    }
    // One run of default attributes covers the whole text.
    return Reply(m, [&](sd_bus_message* reply) {
        return sd_bus_message_append(reply, "a{ss}ii", 0, 0, static_cast<int>(read->text.size()));
    });
}

int GetDefaultAttributes(sd_bus_message* m, void* /*userdata*/, sd_bus_error* /*error*/) {
    return Reply(m, [](sd_bus_message* reply) { return sd_bus_message_append(reply, "a{ss}", 0); });
}

int SetCaretOffset(sd_bus_message* m, void* /*userdata*/, sd_bus_error* /*error*/) {
    return sd_bus_reply_method_return(m, "b", 0);
}

// Value.

int GetValue(sd_bus* /*bus*/, const char* path, const char* /*iface*/, const char* property,
             sd_bus_message* reply, void* userdata, sd_bus_error* /*error*/) {
    const auto control = ControlAt(BridgeOf(userdata), path);
    const auto* range = dynamic_cast<const RangeControl*>(control.get());
    if (range == nullptr) {
        return -ENOENT;
    }
    double value = 1.0;
    if (std::strcmp(property, "MinimumValue") == 0) {
        value = range->Minimum();
    } else if (std::strcmp(property, "MaximumValue") == 0) {
        value = range->Maximum();
    } else if (std::strcmp(property, "CurrentValue") == 0) {
        value = range->Current();
    }
    return sd_bus_message_append(reply, "d", value);
}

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

const sd_bus_vtable kApplicationTable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("ToolkitName", "s", GetToolkit, 0, 0),
    SD_BUS_PROPERTY("Version", "s", GetToolkit, 0, 0),
    SD_BUS_PROPERTY("AtspiVersion", "s", GetToolkit, 0, 0),
    SD_BUS_WRITABLE_PROPERTY("Id", "i", GetId, SetId, 0, 0),
    SD_BUS_METHOD("GetLocale", "u", "s", GetLocale, 0),
    SD_BUS_VTABLE_END,
};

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

const sd_bus_vtable kActionTable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("NActions", "i", GetNActions, 0, 0),
    SD_BUS_METHOD("GetDescription", "i", "s", GetActionEmpty, 0),
    SD_BUS_METHOD("GetName", "i", "s", GetActionName, 0),
    SD_BUS_METHOD("GetLocalizedName", "i", "s", GetActionName, 0),
    SD_BUS_METHOD("GetKeyBinding", "i", "s", GetActionEmpty, 0),
    SD_BUS_METHOD("GetActions", "", "a(sss)", GetActions, 0),
    SD_BUS_METHOD("DoAction", "i", "b", DoAction, 0),
    SD_BUS_VTABLE_END,
};

const sd_bus_vtable kTextTable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("CharacterCount", "i", GetTextCounts, 0, 0),
    SD_BUS_PROPERTY("CaretOffset", "i", GetTextCounts, 0, 0),
    SD_BUS_METHOD("GetText", "ii", "s", GetText, 0),
    SD_BUS_METHOD("SetCaretOffset", "i", "b", SetCaretOffset, 0),
    SD_BUS_METHOD("GetTextAtOffset", "iu", "sii", GetTextAtOffset, 0),
    SD_BUS_METHOD("GetTextBeforeOffset", "iu", "sii", GetTextBeforeOffset, 0),
    SD_BUS_METHOD("GetTextAfterOffset", "iu", "sii", GetTextAfterOffset, 0),
    SD_BUS_METHOD("GetStringAtOffset", "iu", "sii", GetStringAtOffset, 0),
    SD_BUS_METHOD("GetCharacterAtOffset", "i", "i", GetCharacterAtOffset, 0),
    SD_BUS_METHOD("GetNSelections", "", "i", GetNSelections, 0),
    SD_BUS_METHOD("GetSelection", "i", "ii", GetSelection, 0),
    SD_BUS_METHOD("GetAttributes", "i", "a{ss}ii", GetTextAttributes, 0),
    SD_BUS_METHOD("GetDefaultAttributes", "", "a{ss}", GetDefaultAttributes, 0),
    SD_BUS_VTABLE_END,
};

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
    return Reply(m, [](sd_bus_message* reply) {
        const int r = sd_bus_message_open_container(reply, 'a', "((so)(so)(so)iiassusau)");
        return r >= 0 ? sd_bus_message_close_container(reply) : r;
    });
}

const sd_bus_vtable kCacheTable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("GetItems", "", "a((so)(so)(so)iiassusau)", GetItems, 0),
    SD_BUS_VTABLE_END,
};

} // namespace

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
    for (const Table& t : tables) {
        auto slot = std::make_unique<BusSlot>();
        if (sd_bus_add_fallback_vtable(bridge.Handle(), slot->Out(), kPrefix, t.iface, t.table,
                                       Find, &bridge) < 0) {
            return false;
        }
        slots.push_back(std::move(slot));
    }
    auto cache = std::make_unique<BusSlot>();
    if (sd_bus_add_object_vtable(bridge.Handle(), cache->Out(), "/org/a11y/atspi/cache",
                                 "org.a11y.atspi.Cache", kCacheTable, &bridge) < 0) {
        return false;
    }
    slots.push_back(std::move(cache));
    return true;
}

} // namespace accessibility
