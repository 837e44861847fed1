// Which object and which state every element operation of the skin-file theme draws, for each
// of its draw states. The skin is made of colour-button objects only, each with its own colour
// per state, so the pixel an operation leaves names the object and the state that drew it.
#include "skin/rv3/Theme_rv3.h"
#include "tests/skin/skin_file_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vo {
namespace {

using namespace vo::testing;

// Listed in the same order as the five colour setters in Colour, so index `state` names the state
// of colour(state).
constexpr TRvState kColouredStates[] = {ssNormal, ssHot, ssPressed, ssFocused, ssDisabled};

// Used both for the colour meanings and for the expected strings, so the two match word for word.
// Any other state gives "another state".
std::string StateName(TRvState state) {
    switch (state) {
    case ssNormal:
        return "ssNormal";
    case ssHot:
        return "ssHot";
    case ssPressed:
        return "ssPressed";
    case ssFocused:
        return "ssFocused";
    case ssDisabled:
        return "ssDisabled";
    default:
        return "another state";
    }
}

std::uint32_t Rgb(vcl::TColor color) {
    // Keeps only the low 24 bits, the same mask the test applies to the pixel it probes.
    return voColor(color, 255) & 0x00FFFFFF;
}

// A skin whose every drawn part is a 30 x 30 colour button with a colour of its own in each
// state; `Drawn` tells what a colour on the canvas stands for.
class TColourSkin {
public:
    // The skin is made only of top objects and their children, and each coloured object gets its
    // own number from Colour. The names are the paths the rows below expect each operation to
    // draw.
    TColourSkin() : m_Source(std::make_unique<TRvSkinSource>(nullptr)) {
        m_Source->SetSkinName("Element table");
        Top("Button", {"Face"});
        Top("SpinButton", {"Face"});
        Top("Checkbox", {"Checked", "Unchecked", "Mixed"});
        Top("RadioButton", {"Checked", "Unchecked"});
        // A top object with no children, so the top object itself is coloured.
        Top("Splitter", {});
        Top("Hint", {});
        Top("ScrollBar", {"TopButton", "BottomButton", "LeftButton", "RightButton", "HorzSlider",
                          "VertSlider", "HorzFrame", "VertFrame"});
        Top("ScrollBox", {"Frame"});
        Top("ProgressBar",
            {"FrameVert", "FrameHorz", "BarVert", "BarHorz", "SolidVert", "SolidHorz"});
        Top("PlainProgress", {"Frame", "Bar"});
        Top("TrackBar", {"TrackVert", "TrackHorz", "ThumbVertBoth", "ThumbVertRight",
                         "ThumbVertLeft", "ThumbHorzBoth", "ThumbHorzBottom", "ThumbHorzTop"});
        Top("Header", {"Frame", "SectionFirst", "Section", "SectionLast"});
        Top("StatusBar", {"Frame", "Panel", "Gripper"});
        Top("Edit", {"Frame", "Button"});
        Top("ComboBox", {"Button"});
        Top("GroupBox", {"Frame"});
        Top("MenuBar", {"Frame", "Item", "Separator", "Min", "Restore", "Close"});
        Top("PopupMenu", {"Frame", "Item", "Separator", "UpButton", "DownButton"});
        Top("ControlBar", {"Back", "Frame", "Grabber", "GrabberVert"});
        Top("SpeedButton", {"FlatFace", "FlatChevron", "Separator"});
        Top("Panel", {"Frame", "Caption", "ButtonRollup", "ButtonRollDown", "ButtonHide"});
        Top("Container", {"Panel"});
        Top("Tabs", {"Frame", "LeftButton", "RightButton", "TabTop", "TabLeft", "TabRight"});
        Top("ListBox", {"Frame", "Item", "Checked", "Unchecked", "Mixed"});
        Top("Grid", {"Frame", "Fixed", "Cell"});
    }

    std::unique_ptr<TVoSkinFile> Load() {
        // Saved uncompressed and read back through LoadFromStream, so the theme works from a
        // freshly loaded skin.
        const std::vector<std::uint8_t> bytes =
            SaveWith(TRvSkinFilterUncompressed::StaticClass(), *m_Source);
        vcl::TMemoryStream stream;
        stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        stream.SetPosition(0);
        auto theme = std::make_unique<TVoSkinFile>();
        // Gives nullptr when loading fails; the test asserts against that.
        return theme->LoadFromStream(stream) ? std::move(theme) : nullptr;
    }

    // "Top\Child in ssState" for a colour of the skin, "nothing" for the canvas.
    [[nodiscard]] std::string Drawn(std::uint32_t rgb) const {
        // The canvas colour means the operation left the probe untouched.
        if (rgb == (kCanvas & 0x00FFFFFF)) {
            return "nothing";
        }
        const auto found = m_Meaning.find(rgb);
        // A colour missing from the map means something other than the skin's objects drew at the
        // probe.
        return found != m_Meaning.end() ? found->second : "a colour of no object";
    }

private:
    // With children, only the children are coloured and entered in the map. The top object keeps
    // its default colour and has no meaning.
    void Top(const std::string& name, std::initializer_list<const char*> children) {
        auto top = std::make_unique<TRvColorButtonObject>(nullptr);
        top->SetName(name);
        // Each part is stored at 30 x 30; the test comment explains how that places parts in the
        // 40 x 40 rectangle.
        top->SetBoundsRect({0, 0, 30, 30});
        if (children.size() == 0) {
            Colour(*top, name);
        }
        for (const char* child : children) {
            auto* part = new TRvColorButtonObject(top.get()); // owned by the top object
            part->SetName(child);
            part->SetBoundsRect({0, 0, 30, 30});
            Colour(*part, name + "\\" + child);
        }
        // Ownership of the top object, and through it its children, passes to the source.
        m_Source->Add(std::move(top));
    }

    // Object n in state s: red 2n, green from the state, blue fixed.
    void Colour(TRvColorButtonObject& object, const std::string& path) {
        // Counting before colouring numbers objects from 1. The lambda reads m_Count when called,
        // so all five colours of one object share n.
        ++m_Count;
        auto colour = [this](int state) {
            // Green steps through 0x20, 0x50, 0x80, 0xB0 and 0xE0, one per state. For object 1
            // pressed (state 2) the value is 0x990000 | 0x8000 | 2 = 0x998002. With 83 coloured
            // objects, 2n is at most 166, so it stays in one byte and every object and state gets
            // a distinct colour.
            return static_cast<vcl::TColor>(0x990000 | ((0x20 + state * 0x30) << 8) |
                                            (m_Count * 2));
        };
        object.SetColor(colour(0));
        object.SetHotColor(colour(1));
        object.SetPressedColor(colour(2));
        object.SetFocusedColor(colour(3));
        object.SetDisabledColor(colour(4));
        for (int state = 0; state < 5; ++state) {
            // Keys are stored through Rgb, so they match the masked pixel looked up in Drawn.
            m_Meaning[Rgb(colour(state))] = path + " in " + StateName(kColouredStates[state]);
        }
    }

    std::unique_ptr<TRvSkinSource> m_Source;
    // Maps each colour to the "Top\Child in state" it stands for.
    std::map<std::uint32_t, std::string> m_Meaning;
    int m_Count = 0;
};

using TDraw = std::function<void(TVoSkinFile& theme, TCanvas& canvas, const TRect& rect)>;

struct TRow {
    std::string operation;
    TDraw draw;
    std::string expected; // "Top\Child in ssState", or "nothing"
};

// Same format as the meanings Colour records, so an expected string equals what Drawn returns.
std::string In(const std::string& path, TRvState state) {
    return path + " in " + StateName(state);
}

// An ordered list rather than a map, so several draw states can map to the same skin state and
// rows come out in listed order.
template <class State> using TMapping = std::vector<std::pair<State, TRvState>>;

// Each mapping of draw states to skin states, every draw state listed.
const TMapping<TvoButtonDrawState> kButton{
    {qbdsNormal, ssNormal},          {qbdsHot, ssHot},           {qbdsPressed, ssPressed},
    {qbdsDisabled, ssDisabled},      {qbdsFocused, ssFocused},   {qbdsFocusedHot, ssHot},
    {qbdsDefault, ssFocused},        {qbdsDefaultHot, ssHot},    {qbdsChecked, ssPressed},
    {qbdsCheckedDisabled, ssNormal}, {qbdsCheckedHot, ssNormal}, {qbdsCheckedFocused, ssNormal}};
const TMapping<TvoScrollButtonDrawState> kScrollButton{{qsbdsNormal, ssNormal},
                                                       {qsbdsPressed, ssPressed},
                                                       {qsbdsHot, ssHot},
                                                       {qsbdsDisabled, ssDisabled}};
const TMapping<TvoScrollAreaDrawState> kScrollArea{{qsadsNormal, ssNormal},
                                                   {qsadsPressed, ssPressed},
                                                   {qsadsHot, ssHot},
                                                   {qsadsDisabled, ssDisabled}};
const TMapping<TvoEditButtonDrawState> kEditButton{{qebdsNormal, ssNormal},
                                                   {qebdsHot, ssHot},
                                                   {qebdsPressed, ssPressed},
                                                   {qebdsFocused, ssNormal},
                                                   {qebdsDisabled, ssDisabled}};
const TMapping<TvoTabButtonDrawState> kTabButton{{qtbdsNormal, ssNormal},
                                                 {qtbdsHot, ssHot},
                                                 {qtbdsPressed, ssPressed},
                                                 {qtbdsDisabled, ssDisabled}};
const TMapping<TvoBarButtonDrawState> kBarButton{{qbbdsNormal, ssNormal},
                                                 {qbbdsHot, ssHot},
                                                 {qbbdsPressed, ssPressed},
                                                 {qbbdsDisabled, ssDisabled}};
// List items show no hot state: hot draws as normal, and selected and focused both draw as
// focused.
const TMapping<TvoListItemDrawState> kListItem{{qlidsNormal, ssNormal},
                                               {qlidsHot, ssNormal},
                                               {qlidsSelected, ssFocused},
                                               {qlidsFocused, ssFocused},
                                               {qlidsDisabled, ssDisabled}};
const TMapping<TvoTreeItemDrawState> kTreeItem{{qridsNormal, ssNormal},
                                               {qridsHot, ssNormal},
                                               {qridsSelected, ssFocused},
                                               {qridsFocused, ssFocused},
                                               {qridsDisabled, ssDisabled}};
const TMapping<TvoGridItemDrawState> kGridItem{{qgidsNormal, ssNormal},
                                               {qgidsHot, ssHot},
                                               {qgidsSelected, ssFocused},
                                               {qgidsFocused, ssFocused},
                                               {qgidsDisabled, ssDisabled}};
const TMapping<TvoMenuItemDrawState> kMenuItem{{qmidsNormal, ssNormal},
                                               {qmidsHot, ssHot},
                                               {qmidsSelected, ssFocused},
                                               {qmidsDisabled, ssDisabled},
                                               {qmidsUnused, ssNormal}};
// Checked and checked-hot tool items draw pressed, but checked-pressed draws normal.
const TMapping<TvoToolItemDrawState> kToolItem{
    {mtidsNormal, ssNormal},      {mtidsHot, ssHot},
    {mtidsPressed, ssPressed},    {mtidsDisabled, ssDisabled},
    {mtidsUnused, ssNormal},      {mtidsChecked, ssPressed},
    {mtidsCheckedHot, ssPressed}, {mtidsCheckedPressed, ssNormal}};
// Header sections map drag states too: dragged out draws disabled, dragging draws hot and
// under-drag draws pressed.
const TMapping<TvoSectionDrawState> kSection{
    {qhdsNormal, ssNormal},    {qhdsPressed, ssPressed}, {qhdsDraggedOut, ssDisabled},
    {qhdsDragging, ssHot},     {qhdsHot, ssHot},         {qhdsUnderDrag, ssPressed},
    {qhdsDisabled, ssDisabled}};
// An active tab draws focused, but active-hot and active-disabled both draw normal.
const TMapping<TvoTabItemDrawState> kTabItem{
    {qtidsNormal, ssNormal},  {qtidsHot, ssHot},          {qtidsDisabled, ssDisabled},
    {qtidsActive, ssFocused}, {qtidsActiveHot, ssNormal}, {qtidsActiveDisabled, ssNormal}};
const TMapping<TvoTrackThumbDrawState> kThumb{{qttdsNormal, ssNormal},
                                              {qttdsHot, ssHot},
                                              {qttdsPressed, ssPressed},
                                              {qttdsFocused, ssFocused},
                                              {qttdsDisabled, ssDisabled}};
// The edit frame has no focused look: focused, focused-hot and read-only all draw normal.
const TMapping<TvoEditDrawState> kEditFrame{{qedsNormal, ssNormal},     {qedsHot, ssHot},
                                            {qedsFocused, ssNormal},    {qedsFocusedHot, ssNormal},
                                            {qedsDisabled, ssDisabled}, {qedsReadOnly, ssNormal}};
// A memo changes only when disabled; every other memo state draws normal.
const TMapping<TvoMemoDrawState> kMemo{{qmdsNormal, ssNormal},   {qmdsHot, ssNormal},
                                       {qmdsFocused, ssNormal},  {qmdsDisabled, ssDisabled},
                                       {qmdsReadOnly, ssNormal}, {qmdsSelection, ssNormal}};
const TMapping<TvoGroupDrawState> kGroup{{qgdsNormal, ssNormal}, {qgdsDisabled, ssDisabled}};
const TMapping<TvoTrackBarDrawState> kTrackBar{{qtrbdsNormal, ssNormal},
                                               {qtrbdsDisabled, ssDisabled}};

// One row per draw state of a mapping: `draw(state)` makes the drawing, `path` is the object.
template <class State>
void AddStates(std::vector<TRow>& rows, const std::string& operation, const std::string& path,
               const TMapping<State>& mapping, const std::function<TDraw(State)>& draw) {
    for (const auto& [drawState, skinState] : mapping) {
        // The numeric draw state goes into the operation name, so a failed row shows which state
        // it was.
        rows.push_back({operation + " draw state " + std::to_string(static_cast<int>(drawState)),
                        draw(drawState), In(path, skinState)});
    }
}

// Every row starts with the skin's objects in this state, left over from earlier drawing: an
// operation that sets a state must set it, and one that sets none draws the object as it was.
constexpr TRvState kLeftover = ssDisabled;

// A row whose operation sets no state of its own: the object keeps the leftover state.
void AddPlain(std::vector<TRow>& rows, const std::string& operation, const std::string& path,
              TDraw draw) {
    // The expected state is the leftover one. Since that is ssDisabled, a row that does change the
    // state shows up as a different colour.
    rows.push_back({operation, std::move(draw), In(path, kLeftover)});
}

// A row whose operation draws in one state whatever the item's.
void AddFixed(std::vector<TRow>& rows, const std::string& operation, const std::string& path,
              TRvState state, TDraw draw) {
    rows.push_back({operation, std::move(draw), In(path, state)});
}

// Five button subclasses with twelve states each, then check marks, the splitter, the hint and the
// panel. Left and right spin buttons use the scroll bar's arrows, while up and down use the spin
// button face.
std::vector<TRow> ButtonAndCheckRows() {
    std::vector<TRow> rows;
    for (const auto& [sc, path] :
         {std::pair{qbscButton, "Button\\Face"}, std::pair{qbscSpinUp, "SpinButton\\Face"},
          std::pair{qbscSpinDown, "SpinButton\\Face"},
          std::pair{qbscSpinLeft, "ScrollBar\\LeftButton"},
          std::pair{qbscSpinRight, "ScrollBar\\RightButton"}}) {
        // Copied into a named variable so the lambda can capture it; structured bindings can't be
        // captured before C++20.
        const TvoButtonSubclass subclass = sc;
        AddStates<TvoButtonDrawState>(
            rows, "ButtonDraw " + std::string(path), path, kButton, [subclass](auto s) {
                return [=](TVoSkinFile& t, TCanvas& c, const TRect& r) {
                    t.ButtonDraw(subclass, c, ButtonInfo(r, s), "default");
                };
            });
    }
    // Check marks by the checked part, in the state of the variant. A radio button has no mixed
    // mark (it draws its whole object, a case of its own elsewhere).
    constexpr TRvState kVariants[] = {ssNormal, ssHot, ssPressed, ssDisabled, ssFocused};
    constexpr const char* kParts[] = {"Checked", "Unchecked", "Mixed"};
    // Check draw states come in groups of five. state / 5 picks the part and state % 5 picks the
    // variant; for example, state 7 expects "Unchecked" in ssPressed. The variant order here puts
    // ssDisabled before ssFocused, unlike kColouredStates.
    for (int state = 0; state <= static_cast<int>(qcdsMixedFocused); ++state) {
        for (const TvoCheckSubclass sc : {qcscCheckBox, qcscRadioButton}) {
            const auto drawState = static_cast<TvoCheckDrawState>(state);
            const std::string top = sc == qcscCheckBox ? "Checkbox" : "RadioButton";
            // The third group is the mixed one, which radio buttons skip.
            if (sc == qcscRadioButton && state / 5 == 2) {
                continue;
            }
            rows.push_back({"CheckDraw " + top + " draw state " + std::to_string(state),
                            [=](TVoSkinFile& t, TCanvas& c, const TRect& r) {
                                t.CheckDraw(sc, c, CheckInfo(r, drawState), "default");
                            },
                            In(top + "\\" + kParts[state / 5], kVariants[state % 5])});
        }
    }
    AddPlain(rows, "SplitterDraw", "Splitter", [](TVoSkinFile& t, TCanvas& c, const TRect& r) {
        t.SplitterDraw(qsscSplitter, c, RectInfo<TvoSplitterInfo>(r), "default");
    });
    AddPlain(rows, "HintDraw", "Hint", [](TVoSkinFile& t, TCanvas& c, const TRect& r) {
        t.HintDraw(qhscHintWindow, c, RectInfo<TvoHintInfo>(r), "default");
    });
    // A panel draws the container's panel part, not any part of the Panel object.
    AddPlain(rows, "PanelDraw", "Container\\Panel", [](TVoSkinFile& t, TCanvas& c, const TRect& r) {
        t.PanelDraw(qpscPanel, c, RectInfo<TvoPanelInfo>(r), "default");
    });
    return rows;
}

std::vector<TRow> ScrollProgressTrackRows() {
    std::vector<TRow> rows;
    // The scroll bar's overall draw uses the scroll box frame.
    AddPlain(rows, "ScrollDraw", "ScrollBox\\Frame",
             [](TVoSkinFile& t, TCanvas& c, const TRect& r) {
                 t.ScrollDraw(qsscScrollBar, c, RectInfo<TvoScrollInfo>(r), "default");
             });
    for (const auto& [cls, child] :
         {std::pair{qsbcUp, "TopButton"}, std::pair{qsbcDown, "BottomButton"},
          std::pair{qsbcLeft, "LeftButton"}, std::pair{qsbcRight, "RightButton"},
          std::pair{qsbcHorzSlider, "HorzSlider"}, std::pair{qsbcVertSlider, "VertSlider"}}) {
        const TvoScrollButtonClass button = cls;
        AddStates<TvoScrollButtonDrawState>(
            rows, std::string("ScrollDrawButton ") + child, std::string("ScrollBar\\") + child,
            kScrollButton, [button](auto s) {
                return [=](TVoSkinFile& t, TCanvas& c, const TRect& r) {
                    t.ScrollDrawButton(qsscScrollBar, c, ScrollButtonInfo(r, button, s), "default");
                };
            });
    }
    // A page-up area leaves the canvas untouched.
    rows.push_back({"ScrollDrawButton page up",
                    [](TVoSkinFile& t, TCanvas& c, const TRect& r) {
                        t.ScrollDrawButton(qsscScrollBar, c,
                                           ScrollButtonInfo(r, qsbcPageUp, qsbdsHot), "default");
                    },
                    "nothing"});
    for (const auto& [cls, child] :
         {std::pair{qsacHorizontal, "HorzFrame"}, std::pair{qsacVertical, "VertFrame"}}) {
        const TvoScrollAreaClass area = cls;
        AddStates<TvoScrollAreaDrawState>(
            rows, std::string("ScrollDrawArea ") + child, std::string("ScrollBar\\") + child,
            kScrollArea, [area](auto s) {
                return [=](TVoSkinFile& t, TCanvas& c, const TRect& r) {
                    t.ScrollDrawArea(qsscScrollBar, c, ScrollAreaInfo(r, area, s), "default");
                };
            });
    }
    // The first part found: the skin's own progress bar has every specific part, the plain one
    // only "Frame" and "Bar".
    struct TProgressCase {
        TvoProgressPart part;
        const char* defaultName;
        const char* plain;
    };
    // Each progress part gives two rows. One asks for "default" and expects the ProgressBar part
    // of its own name; the other asks for "PlainProgress" and expects its Frame or Bar.
    for (const TProgressCase& p : {TProgressCase{qppBarVert, "FrameVert", "Frame"},
                                   {qppBarHorz, "FrameHorz", "Frame"},
                                   {qppChunkVert, "BarVert", "Bar"},
                                   {qppChunkHorz, "BarHorz", "Bar"},
                                   {qppSolidVert, "SolidVert", "Bar"},
                                   {qppSolidHorz, "SolidHorz", "Bar"}}) {
        for (const char* object : {"default", "PlainProgress"}) {
            // Compares contents, not pointers, by turning the literal into a std::string.
            const std::string top = std::string(object) == "default" ? "ProgressBar" : object;
            const char* child = std::string(object) == "default" ? p.defaultName : p.plain;
            const TvoProgressPart part = p.part;
            // The name is copied into a string so the lambda owns it; it is then passed as the
            // object name to draw from.
            const std::string name = object;
            AddPlain(
                rows, "ProgressDraw " + top + " part " + std::to_string(static_cast<int>(part)),
                top + "\\" + child, [=](TVoSkinFile& t, TCanvas& c, const TRect& r) {
                    t.ProgressDraw(qpscProgressBar, c, ProgressInfo(r, part, qpdsDisabled), name);
                });
        }
    }
    for (const auto& [cls, child] :
         {std::pair{qtbcVertical, "TrackVert"}, std::pair{qtbcHorizontal, "TrackHorz"}}) {
        const TvoTrackBarClass bar = cls;
        AddStates<TvoTrackBarDrawState>(
            rows, std::string("TrackBarDraw ") + child, std::string("TrackBar\\") + child,
            kTrackBar, [bar](auto s) {
                return [=](TVoSkinFile& t, TCanvas& c, const TRect& r) {
                    t.TrackBarDraw(qtscTrackBar, c, TrackBarInfo(r, bar, s), "default");
                };
            });
    }
    for (const auto& [cls, child] :
         {std::pair{qtbmVertBoth, "ThumbVertBoth"}, std::pair{qtbmVertRight, "ThumbVertRight"},
          std::pair{qtbmVertLeft, "ThumbVertLeft"}, std::pair{qtbmHorzBoth, "ThumbHorzBoth"},
          std::pair{qtbmHorzBottom, "ThumbHorzBottom"}, std::pair{qtbmHorzTop, "ThumbHorzTop"}}) {
        const TvoTrackThumbClass thumb = cls;
        AddStates<TvoTrackThumbDrawState>(
            rows, std::string("TrackDrawThumb ") + child, std::string("TrackBar\\") + child, kThumb,
            [thumb](auto s) {
                return [=](TVoSkinFile& t, TCanvas& c, const TRect& r) {
                    t.TrackDrawThumb(qtscTrackBar, c, TrackThumbInfo(r, thumb, s), "default");
                };
            });
    }
    // The track draw leaves the canvas untouched.
    rows.push_back({"TrackDraw",
                    [](TVoSkinFile& t, TCanvas& c, const TRect& r) {
                        t.TrackDraw(qtscTrackBar, c, RectInfo<TvoTrackInfo>(r), "default");
                    },
                    "nothing"});
    return rows;
}

std::vector<TRow> HeaderStatusEditRows() {
    std::vector<TRow> rows;
    AddPlain(rows, "HeaderDraw", "Header\\Frame", [](TVoSkinFile& t, TCanvas& c, const TRect& r) {
        t.HeaderDraw(qhscHeader, c, RectInfo<TvoHeaderInfo>(r), "default");
    });
    for (const auto& [section, child] :
         {std::pair{qhssFirst, "SectionFirst"}, std::pair{qhssMiddle, "Section"},
          std::pair{qhssLast, "SectionLast"}}) {
        const TvoSectionState place = section;
        AddStates<TvoSectionDrawState>(
            rows, std::string("HeaderDrawSection ") + child, std::string("Header\\") + child,
            kSection, [place](auto s) {
                return [=](TVoSkinFile& t, TCanvas& c, const TRect& r) {
                    t.HeaderDrawSection(qhscHeader, c, HeaderSectionInfo(r, place, s), "default");
                };
            });
    }
    AddPlain(rows, "StatusDraw", "StatusBar\\Frame",
             [](TVoSkinFile& t, TCanvas& c, const TRect& r) {
                 t.StatusDraw(qsscStatusBar, c, RectInfo<TvoStatusInfo>(r), "default");
             });
    // Three panel classes draw the status bar's Panel and the gripper draws Gripper. All of them
    // are drawn in the normal state whatever was left over.
    for (const auto& [cls, child] :
         {std::pair{qspcNormal, "Panel"}, std::pair{qspcDisabled, "Panel"},
          std::pair{qspcGripperPanel, "Panel"}, std::pair{qspcGripper, "Gripper"}}) {
        const TvoStatusPanelClass panel = cls;
        AddFixed(rows, "StatusDrawPanel class " + std::to_string(static_cast<int>(panel)),
                 std::string("StatusBar\\") + child, ssNormal,
                 [panel](TVoSkinFile& t, TCanvas& c, const TRect& r) {
                     t.StatusDrawPanel(qsscStatusBar, c, StatusPanelInfo(r, panel), "default");
                 });
    }
    AddStates<TvoEditDrawState>(rows, "EditDraw", "Edit\\Frame", kEditFrame, [](auto s) {
        return [=](TVoSkinFile& t, TCanvas& c, const TRect& r) {
            t.EditDraw(qescEdit, c, EditInfo(r, s), "default");
        };
    });
    // A combo box's drop-down button draws the combo box's part; every other edit button class
    // below draws the edit's button.
    AddStates<TvoEditButtonDrawState>(
        rows, "EditDrawButton drop-down", "ComboBox\\Button", kEditButton, [](auto s) {
            return [=](TVoSkinFile& t, TCanvas& c, const TRect& r) {
                t.EditDrawButton(qescComboBox, c, EditButtonInfo(r, s, qebcDropDown), "default");
            };
        });
    for (const TvoEditButtonClass cls :
         {qebcUp, qebcDown, qebcLeft, qebcRight, qebcPlus, qebcMinus, qebcDialog, qebcCustom}) {
        AddStates<TvoEditButtonDrawState>(
            rows, "EditDrawButton class " + std::to_string(static_cast<int>(cls)), "Edit\\Button",
            kEditButton, [cls](auto s) {
                return [=](TVoSkinFile& t, TCanvas& c, const TRect& r) {
                    t.EditDrawButton(qescEdit, c, EditButtonInfo(r, s, cls), "default");
                };
            });
    }
    // The up-down class leaves the canvas untouched.
    rows.push_back({"EditDrawButton up-down",
                    [](TVoSkinFile& t, TCanvas& c, const TRect& r) {
                        t.EditDrawButton(qescEdit, c, EditButtonInfo(r, qebdsHot, qebcUpDown),
                                         "default");
                    },
                    "nothing"});
    AddStates<TvoGroupDrawState>(rows, "GroupDraw", "GroupBox\\Frame", kGroup, [](auto s) {
        return [=](TVoSkinFile& t, TCanvas& c, const TRect& r) {
            t.GroupDraw(qgscGroupBox, c, GroupInfo(r, NullRect, s), "default");
        };
    });
    // A memo draws the edit's frame, through the memo state mapping.
    AddStates<TvoMemoDrawState>(rows, "MemoDraw", "Edit\\Frame", kMemo, [](auto s) {
        return [=](TVoSkinFile& t, TCanvas& c, const TRect& r) {
            t.MemoDraw(qmscMemo, c, MemoInfo(r, s), "default");
        };
    });
    return rows;
}

std::vector<TRow> MenuToolBarRows() {
    std::vector<TRow> rows;
    for (const auto& [sc, top] :
         {std::pair{qmscMenuBar, "MenuBar"}, std::pair{qmscPopupMenu, "PopupMenu"}}) {
        const TvoMenuSubclass menu = sc;
        const std::string name = top;
        AddPlain(rows, "MenuDraw " + name, name + "\\Frame",
                 [menu](TVoSkinFile& t, TCanvas& c, const TRect& r) {
                     t.MenuDraw(menu, c, RectInfo<TvoMenuInfo>(r), "default");
                 });
        // Home and end buttons draw the plain item on a menu bar, but the scroll buttons in a
        // popup menu. Only the bar has Min, Restore and Close items.
        const bool bar = menu == qmscMenuBar;
        struct TItem {
            TvoMenuItemClass itemClass;
            const char* child;
        };
        const std::vector<TItem> items =
            bar ? std::vector<TItem>{{qmicNormal, "Item"},     {qmicHomeButton, "Item"},
                                     {qmicEndButton, "Item"},  {qmicMin, "Min"},
                                     {qmicRestore, "Restore"}, {qmicClose, "Close"}}
                : std::vector<TItem>{{qmicNormal, "Item"},
                                     {qmicHomeButton, "UpButton"},
                                     {qmicEndButton, "DownButton"}};
        for (const TItem& item : items) {
            const TvoMenuItemClass cls = item.itemClass;
            AddStates<TvoMenuItemDrawState>(
                rows, "MenuDrawItem " + name + " class " + std::to_string(static_cast<int>(cls)),
                name + "\\" + item.child, kMenuItem, [menu, cls](auto s) {
                    return [=](TVoSkinFile& t, TCanvas& c, const TRect& r) {
                        t.MenuDrawItem(menu, c, MenuItemInfo(r, cls, s), "default");
                    };
                });
        }
        // A separator is drawn in the normal state whatever the item's.
        AddFixed(rows, "MenuDrawItem " + name + " separator", name + "\\Separator", ssNormal,
                 [menu](TVoSkinFile& t, TCanvas& c, const TRect& r) {
                     t.MenuDrawItem(menu, c, MenuItemInfo(r, qmicSeparator, qmidsHot), "default");
                 });
    }
    // Dock and toolbar backgrounds come from two parts of the control bar.
    AddPlain(rows, "DockDraw", "ControlBar\\Back", [](TVoSkinFile& t, TCanvas& c, const TRect& r) {
        t.DockDraw(qdscDock, c, RectInfo<TvoDockInfo>(r), "default");
    });
    AddPlain(rows, "ToolDraw", "ControlBar\\Frame", [](TVoSkinFile& t, TCanvas& c, const TRect& r) {
        t.ToolDraw(qtscToolBar, c, RectInfo<TvoToolInfo>(r), "default");
    });
    for (const auto& [cls, child] :
         {std::pair{qticNormal, "FlatFace"}, std::pair{qticComboButton, "FlatFace"},
          std::pair{qticDropDown, "FlatFace"}, std::pair{qticComboDropDown, "FlatChevron"}}) {
        const TvoToolItemClass item = cls;
        AddStates<TvoToolItemDrawState>(
            rows, "ToolDrawItem class " + std::to_string(static_cast<int>(item)),
            std::string("SpeedButton\\") + child, kToolItem, [item](auto s) {
                return [=](TVoSkinFile& t, TCanvas& c, const TRect& r) {
                    t.ToolDrawItem(qtscToolBar, c, ToolItemInfo(r, item, s), "default");
                };
            });
    }
    // A separator is drawn in the normal state; the grabbers keep the state they had.
    AddFixed(rows, "ToolDrawItem separator", "SpeedButton\\Separator", ssNormal,
             [](TVoSkinFile& t, TCanvas& c, const TRect& r) {
                 t.ToolDrawItem(qtscToolBar, c, ToolItemInfo(r, qticSeparator, mtidsHot),
                                "default");
             });
    // The grippers are drawn hot but are expected in the leftover state, because the operation
    // sets none.
    for (const auto& [cls, path] : {std::pair{qticGripper, "ControlBar\\Grabber"},
                                    std::pair{qticGripperVert, "ControlBar\\GrabberVert"}}) {
        const TvoToolItemClass item = cls;
        AddPlain(rows, "ToolDrawItem class " + std::to_string(static_cast<int>(item)), path,
                 [item](TVoSkinFile& t, TCanvas& c, const TRect& r) {
                     t.ToolDrawItem(qtscToolBar, c, ToolItemInfo(r, item, mtidsHot), "default");
                 });
    }
    // A bar dock draws the scroll box frame.
    AddPlain(rows, "BarDockDraw", "ScrollBox\\Frame",
             [](TVoSkinFile& t, TCanvas& c, const TRect& r) {
                 t.BarDockDraw(qbdscBarDock, c, RectInfo<TvoBarDockInfo>(r), "default");
             });
    // The explorer bar's frame, caption and buttons all come from the Panel object.
    AddPlain(rows, "BarDraw", "Panel\\Frame", [](TVoSkinFile& t, TCanvas& c, const TRect& r) {
        t.BarDraw(qbscExplorerBar, c, RectInfo<TvoBarInfo>(r), "default");
    });
    AddPlain(rows, "BarDrawCaption", "Panel\\Caption",
             [](TVoSkinFile& t, TCanvas& c, const TRect& r) {
                 t.BarDrawCaption(qbscExplorerBar, c, RectInfo<TvoBarCaptionInfo>(r), "default");
             });
    for (const auto& [cls, child] :
         {std::pair{qbbcUp, "ButtonRollup"}, std::pair{qbbcDown, "ButtonRollDown"},
          std::pair{qbbcClose, "ButtonHide"}}) {
        const TvoBarButtonClass button = cls;
        AddStates<TvoBarButtonDrawState>(
            rows, std::string("BarDrawButton ") + child, std::string("Panel\\") + child, kBarButton,
            [button](auto s) {
                return [=](TVoSkinFile& t, TCanvas& c, const TRect& r) {
                    t.BarDrawButton(qbscExplorerBar, c, BarButtonInfo(r, button, s), "default");
                };
            });
    }
    return rows;
}

std::vector<TRow> TabListTreeGridRows() {
    std::vector<TRow> rows;
    AddPlain(rows, "TabDraw", "Tabs\\Frame", [](TVoSkinFile& t, TCanvas& c, const TRect& r) {
        t.TabDraw(qtscTab, c, RectInfo<TvoTabInfo>(r), "default");
    });
    for (const TvoTabButtonClass cls :
         {qtbcClose, qtbcLeft, qtbcDown, qtbcUp, qtbcRight, qtbcCustom}) {
        AddStates<TvoTabButtonDrawState>(
            rows, "TabDrawButton class " + std::to_string(static_cast<int>(cls)),
            cls == qtbcLeft ? "Tabs\\LeftButton" : "Tabs\\RightButton", kTabButton, [cls](auto s) {
                return [=](TVoSkinFile& t, TCanvas& c, const TRect& r) {
                    t.TabDrawButton(qtscTab, c, TabButtonInfo(r, cls, s), "default");
                };
            });
    }
    // Bottom tabs have no part of their own here and draw the right-side tab part.
    for (const auto& [cls, child] :
         {std::pair{qtisTopMiddle, "TabTop"}, std::pair{qtisTopFirst, "TabTop"},
          std::pair{qtisTopLast, "TabTop"}, std::pair{qtisLeftMiddle, "TabLeft"},
          std::pair{qtisLeftFirst, "TabLeft"}, std::pair{qtisLeftLast, "TabLeft"},
          std::pair{qtisRightMiddle, "TabRight"}, std::pair{qtisRightFirst, "TabRight"},
          std::pair{qtisRightLast, "TabRight"}, std::pair{qtisBottomMiddle, "TabRight"},
          std::pair{qtisBottomFirst, "TabRight"}, std::pair{qtisBottomLast, "TabRight"}}) {
        const TvoTabItemClass item = cls;
        AddStates<TvoTabItemDrawState>(
            rows, "TabDrawItem class " + std::to_string(static_cast<int>(item)),
            std::string("Tabs\\") + child, kTabItem, [item](auto s) {
                return [=](TVoSkinFile& t, TCanvas& c, const TRect& r) {
                    t.TabDrawItem(qtscTab, c, TabItemInfo(r, item, s), "default");
                };
            });
    }
    AddPlain(rows, "ListDraw", "ListBox\\Frame", [](TVoSkinFile& t, TCanvas& c, const TRect& r) {
        t.ListDraw(qlscListBox, c, RectInfo<TvoListInfo>(r), "default");
    });
    AddStates<TvoListItemDrawState>(rows, "ListDrawItem", "ListBox\\Item", kListItem, [](auto s) {
        return [=](TVoSkinFile& t, TCanvas& c, const TRect& r) {
            t.ListDrawItem(qlscListBox, c, ListItemInfo(r, s), "default");
        };
    });
    for (const auto& [glyph, child] :
         {std::pair{qlgChecked, "Checked"}, std::pair{qlgUnchecked, "Unchecked"},
          std::pair{qlgMixed, "Mixed"}}) {
        const TvoListGlyph g = glyph;
        // A glyph draws its part of the list box in the leftover state, even though the item is
        // passed as selected.
        AddPlain(rows, std::string("ListDrawGlyph ") + child, std::string("ListBox\\") + child,
                 [g](TVoSkinFile& t, TCanvas& c, const TRect& r) {
                     t.ListDrawGlyph(qlscListBox, c, ListItemInfo(r, qlidsSelected),
                                     ListGlyphInfo(r, g), "default");
                 });
    }
    // Trees share the list box's frame and item parts.
    AddPlain(rows, "TreeDraw", "ListBox\\Frame", [](TVoSkinFile& t, TCanvas& c, const TRect& r) {
        t.TreeDraw(qtscTreeList, c, RectInfo<TvoTreeInfo>(r), "default");
    });
    AddStates<TvoTreeItemDrawState>(rows, "TreeDrawItem", "ListBox\\Item", kTreeItem, [](auto s) {
        return [=](TVoSkinFile& t, TCanvas& c, const TRect& r) {
            t.TreeDrawItem(qtscTreeList, c, TreeItemInfo(r, s), "default");
        };
    });
    AddPlain(rows, "GridDraw", "Grid\\Frame", [](TVoSkinFile& t, TCanvas& c, const TRect& r) {
        t.GridDraw(qgscGrid, c, RectInfo<TvoGridInfo>(r), "default");
    });
    // Normal cells and fixed cells draw different grid parts through the same state mapping.
    for (const auto& [cls, child] :
         {std::pair{qgicNormal, "Cell"}, std::pair{qgicFixed, "Fixed"}}) {
        const TvoGridItemClass item = cls;
        AddStates<TvoGridItemDrawState>(rows, std::string("GridDrawItem ") + child,
                                        std::string("Grid\\") + child, kGridItem, [item](auto s) {
                                            return [=](TVoSkinFile& t, TCanvas& c, const TRect& r) {
                                                t.GridDrawItem(qgscGrid, c,
                                                               GridItemInfo(r, s, item), "default");
                                            };
                                        });
    }
    return rows;
}

// Parts that keep their stored 30 x 30 size are centred in the 40 x 40 rectangle, from (5, 5);
// the probe at (12, 12) lies inside them and away from the glyphs some elements draw on top
// in the middle.
TEST(SkinFileElementTable, EveryOperationDrawsItsObjectInTheMappedState) {
    TDefaultFilterKeeper filter;
    TColourSkin skin;
    std::unique_ptr<TVoSkinFile> theme = skin.Load();
    ASSERT_NE(theme, nullptr);
    // Slightly larger than the 40 x 40 drawing rectangle.
    std::unique_ptr<TvoBitmap> surface = Surface(50, 50);
    const TRect rect{0, 0, 40, 40};
    std::vector<TRow> rows;
    // Rows from all five groups are gathered into one list and run in order.
    for (auto part : {ButtonAndCheckRows, ScrollProgressTrackRows, HeaderStatusEditRows,
                      MenuToolBarRows, TabListTreeGridRows}) {
        std::vector<TRow> more = part();
        rows.insert(rows.end(), more.begin(), more.end());
    }
    TRvSkinSource& working = theme->WorkingSkin();
    for (const TRow& row : rows) {
        // Puts every object the working skin lists back into the leftover state, so a state set by
        // one row can't carry into the next.
        for (int i = 0; i < working.GetCount(); ++i) {
            working.GetObject(i)->SetState(kLeftover);
        }
        // Clearing matters for the rows that expect "nothing": any paint left from the previous
        // row would name its object instead.
        surface->Clear(kCanvas);
        row.draw(*theme, *surface->Canvas(), rect);
        // The probe is masked to 24 bits, turned back into words by Drawn, and compared with the
        // expected string. The operation name is printed when they differ.
        EXPECT_EQ(skin.Drawn(surface->GetPixel(12, 12) & 0x00FFFFFF), row.expected)
            << row.operation;
    }
}

} // namespace
} // namespace vo
