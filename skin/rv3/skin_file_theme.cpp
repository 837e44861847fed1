// TVoSkinFile: the class and its registration, loading and saving, the reset of the working
// skin and the tables, the element table, object resolution and the object queries.
#include "skin/rv3/Theme_rv3.h"

#include "skin/rv3/skin_file_draw.h"
#include "skin/rv3/skin_scaling.h"

#include <cstring>

namespace vo {

namespace {

// Four bytes that CheckStream compares with the start of a stream when no registered filter
// recognises it.
constexpr char kCompressionMark[4] = {'Q', 'M', 'L', 'Z'};
// The object name that means "use the theme's own slot object": Named returns null for it, so the
// resolvers fall back to the slots.
constexpr const char* kDefaultObject = "default";

// The default objects looked up by name, with their slots.
struct TNamedSlot {
    int slot;
    const char* name;
};
// ResetObjects points each listed slot at the working skin's object of that name; a name the skin
// lacks leaves the slot null, and "ScrollBox" is listed twice, so kSlotScrollBox and
// kSlotScrollBox2 hold the same object.
constexpr TNamedSlot kNamedSlots[] = {
    {TVoSkinFile::kSlotButton, "Button"},
    {TVoSkinFile::kSlotCheckbox, "Checkbox"},
    {TVoSkinFile::kSlotRadioButton, "RadioButton"},
    {TVoSkinFile::kSlotGroupBox, "GroupBox"},
    {TVoSkinFile::kSlotScrollBar, "ScrollBar"},
    {TVoSkinFile::kSlotProgressBar, "ProgressBar"},
    {TVoSkinFile::kSlotEdit, "Edit"},
    {TVoSkinFile::kSlotComboBox, "ComboBox"},
    {TVoSkinFile::kSlotTrackBar, "TrackBar"},
    {TVoSkinFile::kSlotMenuBar, "MenuBar"},
    {TVoSkinFile::kSlotPopupMenu, "PopupMenu"},
    {TVoSkinFile::kSlotHeader, "Header"},
    {TVoSkinFile::kSlotStatusBar, "StatusBar"},
    {TVoSkinFile::kSlotTabs, "Tabs"},
    {TVoSkinFile::kSlotContainer, "Container"},
    {TVoSkinFile::kSlotFrame, "Frame"},
    {TVoSkinFile::kSlotScrollBox, "ScrollBox"},
    {TVoSkinFile::kSlotSplitter, "Splitter"},
    {TVoSkinFile::kSlotSpinButton, "SpinButton"},
    {TVoSkinFile::kSlotControlBar, "ControlBar"},
    {TVoSkinFile::kSlotGrid, "Grid"},
    {TVoSkinFile::kSlotListBox, "ListBox"},
    {TVoSkinFile::kSlotHint, "Hint"},
    {TVoSkinFile::kSlotSpeedButton, "SpeedButton"},
    {TVoSkinFile::kSlotToolBar, "ToolBar"},
    {TVoSkinFile::kSlotPanel, "Panel"},
    {TVoSkinFile::kSlotScrollBox2, "ScrollBox"},
};

// The caption buttons hidden in the plain "Form" object, which draws the frame without them.
constexpr TRvAction kCaptionActions[] = {sbaSysMenu,  sbaClose,    sbaHelp,
                                         sbaMinimize, sbaMaximize, sbaRestore,
                                         sbaRollUp,   sbaRollDown, sbaTray};

vcl::TColor Shifted(vcl::TColor color, int hue, int brightness) {
    // A zero amount skips its shift; hue is shifted before brightness.
    if (hue != 0) {
        color = ShiftColorHue(color, hue);
    }
    if (brightness != 0) {
        color = ShiftColorBrightness(color, brightness);
    }
    return color;
}

std::unique_ptr<TRvSkinObject> CopyWithoutOwner(const TRvSkinObject& object) {
    // The copy is made without an owner and handed to a unique_ptr, so m_OwnedSlots alone frees it
    // in FreeObjects.
    return std::unique_ptr<TRvSkinObject>(object.CreateCopy(nullptr));
}

} // namespace

const TvoThemeClass& TVoSkinFile::StaticClass() {
    // The function-local static is built on the first call and shared afterwards; TvoTheme's class
    // is given as the parent class.
    static const TvoThemeClassOf<TVoSkinFile> meta("TVoSkinFile", &TvoTheme::StaticClass());
    return meta;
}

// The base constructor has already put the base defaults in the tables; a new theme keeps them
// until something is loaded.
TVoSkinFile::TVoSkinFile()
    : m_LoadedSkin(std::make_unique<TRvSkinSource>(nullptr)),
      m_WorkingSkin(std::make_unique<TRvSkinSource>(nullptr)) {}

TVoSkinFile::~TVoSkinFile() {
    // Owned copies go first; the skins themselves are held by unique_ptr members and are released
    // after the body runs.
    FreeObjects();
}

TRvSkinObject* TVoSkinFile::ElementObject(int slot) const {
    // Out-of-range slots give null instead of indexing the table.
    return slot >= 0 && slot < kSlotCount ? m_Slots[slot] : nullptr;
}

TvoThemeConfig TVoSkinFile::GetThemeConfig() {
    TvoThemeConfig config;
    config.BuiltIn = false;
    config.CanSave = true;
    config.HasFileFilter = true;
    // Files are offered through the dialog filter with "mskn" as the default extension.
    config.Filter = GetDialogFilter3();
    config.DefaultExt = "mskn";
    return config;
}

bool TVoSkinFile::CheckStream(vcl::TStream& stream) {
    // A stream any registered filter recognises by its signature is accepted without reading the
    // four-byte mark.
    if (GetThemeFilterBySign(stream) != nullptr) {
        return true;
    }
    char mark[sizeof kCompressionMark] = {};
    // The read moves the stream position; a short read, such as a stream under four bytes, counts
    // as not recognised.
    return stream.Read(mark, sizeof mark) == static_cast<std::int64_t>(sizeof mark) &&
           std::memcmp(mark, kCompressionMark, sizeof mark) == 0;
}

// --- Element table ------------------------------------------------------------------------------

void TVoSkinFile::FreeObjects() {
    // Every owned copy is destroyed first, then every slot is nulled, because slots may point at
    // those copies or into the working skin that the callers replace next.
    for (auto& owned : m_OwnedSlots) {
        owned.reset();
    }
    m_Slots.fill(nullptr);
}

void TVoSkinFile::ResetObjects() {
    FreeObjects();
    // An empty working skin leaves every slot null, so the resolvers fall back to named objects
    // and the base theme.
    if (m_WorkingSkin->GetCount() == 0) {
        return;
    }
    if (Hue() != 0) {
        // The shifts change the working skin's images only; the loaded skin stays unshifted, which
        // is what ResetTheme copies from next time.
        m_WorkingSkin->ChangeSkinSourceHue(Hue());
    }
    if (Brightness() != 0) {
        m_WorkingSkin->ChangeSkinSourceBrightness(Brightness());
    }
    // Each window kind fills five consecutive slots: frame, client placeholder, layout copy,
    // button copy and client copy.
    ResetWindowObjects("Form", kSlotForm, false);
    ResetWindowObjects("ToolWindow", kSlotToolWindow, true);
    for (const TNamedSlot& entry : kNamedSlots) {
        // Slot objects point into the working skin and are not owned, so only FreeObjects and the
        // next reset replace them.
        m_Slots[entry.slot] = m_WorkingSkin->GetObjectByName(entry.name);
    }
}

// The client part of the frame object is replaced by an empty object, so that the frame draws
// around whatever the window shows; a copy of the real client draws the client area on request.
void TVoSkinFile::ResetWindowObjects(std::string_view name, int firstSlot,
                                     bool clientOwnedByWindow) {
    TRvSkinObject* window = m_WorkingSkin->GetObjectByName(name);
    m_Slots[firstSlot] = window;
    if (window == nullptr) {
        return;
    }
    TRvSkinObject* client = window->FindObjectByKind(skClient);
    // A window that is itself the client kind, or has none, keeps only its frame slot; the other
    // four stay null.
    if (client == nullptr || client == window) {
        return;
    }
    const int clientSlot = firstSlot + 1;
    const int layoutSlot = firstSlot + 2;
    const int buttonSlot = firstSlot + 3;
    const int clientCopySlot = firstSlot + 4;
    // The client is copied before it is removed, because the removal frees it.
    m_OwnedSlots[clientCopySlot] = CopyWithoutOwner(*client);
    m_Slots[clientCopySlot] = m_OwnedSlots[clientCopySlot].get();
    TRvSkinObject* clientOwner = client->ParentObject();
    const TRvAlign clientAlign = client->Align();
    static_cast<void>(clientOwner->Remove(client));                              // freed here
    // The placeholder is not put in m_OwnedSlots, so FreeObjects never deletes it; it lives in the
    // working skin's object tree under the window (tool windows) or the client's former owner.
    auto* empty = new TRvSkinObject(clientOwnedByWindow ? window : clientOwner); // owned
    empty->SetColor(vcl::clNone);
    // Copying align and kind keeps the client's place in the layout, so its bounds after
    // AligningAll give the client rectangle.
    empty->SetAlign(clientAlign);
    empty->SetKind(skClient);
    m_Slots[clientSlot] = empty;
    // Both copies are taken after the placeholder is in and before the caption buttons are hidden
    // below, so the layout and button copies keep visible buttons while the frame slot does not.
    m_OwnedSlots[layoutSlot] = CopyWithoutOwner(*window);
    m_Slots[layoutSlot] = m_OwnedSlots[layoutSlot].get();
    m_OwnedSlots[buttonSlot] = CopyWithoutOwner(*window);
    m_Slots[buttonSlot] = m_OwnedSlots[buttonSlot].get();
    for (TRvAction action : kCaptionActions) {
        if (TRvSkinObject* button = window->FindObjectByAction(action)) {
            button->SetVisible(false);
        }
    }
}

// --- Resolution ---------------------------------------------------------------------------------

TRvSkinObject* TVoSkinFile::Named(const std::string& obj) const {
    // Unknown names also give null, so Resolve falls back to the slot for them too.
    return obj == kDefaultObject ? nullptr : m_WorkingSkin->GetObjectByName(obj);
}

TRvSkinObject* TVoSkinFile::Resolve(const std::string& obj, int slot) const {
    TRvSkinObject* named = Named(obj);
    // The slot index is not range-checked here, unlike ElementObject; callers pass slots from
    // WindowSlots or the slot constants.
    return named != nullptr ? named : m_Slots[slot];
}

TRvSkinObject* TVoSkinFile::ResolveNoFallback(const std::string& obj, int slot) const {
    // Here an unknown name gives null rather than the slot object.
    return obj == kDefaultObject ? m_Slots[slot] : m_WorkingSkin->GetObjectByName(obj);
}

TRvSkinObject* TVoSkinFile::ResolveChild(const std::string& obj, int slot,
                                         std::string_view child) const {
    // A named object that lacks the child falls through to the slot's child, e.g. a named button
    // without that part still gets the theme's default part.
    if (TRvSkinObject* named = Named(obj)) {
        if (TRvSkinObject* part = named->FindObjectByName(child)) {
            return part;
        }
    }
    TRvSkinObject* object = m_Slots[slot];
    return object != nullptr ? object->FindObjectByName(child) : nullptr;
}

// --- Assignment, tables, storage and reset ------------------------------------------------------

void TVoSkinFile::Assign(const vcl::TPersistent* source) {
    // The base part is copied for any source; the skin is copied only from a different
    // TVoSkinFile, and then rebuilt through ResetTheme.
    TvoTheme::Assign(source);
    const auto* other = dynamic_cast<const TVoSkinFile*>(source);
    if (other == nullptr || other == this) {
        return;
    }
    FreeObjects();
    m_LoadedSkin->Assign(other->m_LoadedSkin.get());
    ResetTheme();
}

void TVoSkinFile::ResetThemeColors() {
    // Both tables are copied from the working skin before shifting, so each reset shifts fresh
    // values once instead of shifting already-shifted ones.
    Colors()->Assign(m_WorkingSkin->Colors());
    SysColors()->Assign(m_WorkingSkin->SysColors());
    // Only theme colours are shifted; system colours keep the skin's values.
    for (int i = 0; i < kThemeColorCount; ++i) {
        const auto id = static_cast<TvoThemeColor>(i);
        Colors()->SetColor(id, Shifted(Colors()->GetColor(id), Hue(), Brightness()));
    }
}

void TVoSkinFile::ResetThemeFonts() {
    Fonts()->Assign(m_WorkingSkin->Fonts());
    for (int i = 0; i < kThemeFontCount; ++i) {
        vcl::TFont* font = Fonts()->GetFont(static_cast<TvoThemeFont>(i));
        // Only the font colour follows hue and brightness; face and size stay as stored in the
        // skin.
        font->SetColor(Shifted(font->Color(), Hue(), Brightness()));
    }
}

bool TVoSkinFile::LoadFromStream(vcl::TStream& stream) {
    SetDefaultFilter(TRvSkinFilterCompressed::StaticClass());
    FreeObjects();
    m_LoadedSkin->LoadFromStream(stream);
    // An empty result leaves every slot null and returns false without rebuilding the tables.
    if (m_LoadedSkin->GetCount() == 0) {
        return false;
    }
    ResetTheme();
    return true;
}

// The loaded skin is emptied first: the skin source leaves its content alone for a missing file
// or an unknown extension, which must not count as a successful load.
bool TVoSkinFile::LoadFromFile(const std::string& fileName) {
    FreeObjects();
    m_LoadedSkin->Clear();
    m_LoadedSkin->LoadFromFile(fileName);
    if (m_LoadedSkin->GetCount() == 0) {
        return false;
    }
    // The file name is kept only after a successful load.
    SetFileName(fileName);
    ResetTheme();
    return true;
}

// The theme's tables go into the skin only while they are unshifted: shifted ones would be
// shifted once more by the next reset, and saved beside images that are not.
void TVoSkinFile::StoreTablesInLoadedSkin() {
    // Example: hue 0 and brightness 0 write the current fonts and colours into the skin; hue 10
    // skips this, so the loaded skin keeps the tables it was loaded with.
    if (Hue() != 0 || Brightness() != 0) {
        return;
    }
    m_LoadedSkin->Fonts().Assign(*Fonts());
    m_LoadedSkin->Colors().Assign(*Colors());
}

bool TVoSkinFile::SaveToStream(vcl::TStream& stream) {
    // Saving sets the maximum-compression filter as default, while ResetTheme sets the
    // uncompressed one; the result is true whatever the skin source does.
    SetDefaultFilter(TRvSkinFilterMaxCompression::StaticClass());
    StoreTablesInLoadedSkin();
    m_LoadedSkin->SaveToStream(stream);
    return true;
}

bool TVoSkinFile::SaveToFile(const std::string& fileName) {
    StoreTablesInLoadedSkin();
    m_LoadedSkin->SaveToFile(fileName);
    return true;
}

void TVoSkinFile::ResetTheme() {
    SetDefaultFilter(TRvSkinFilterUncompressed::StaticClass());
    // The table points into the working skin, which the assignment replaces.
    FreeObjects();
    // Each reset starts from a fresh copy of the unshifted loaded skin, so hue and brightness are
    // never applied twice.
    m_WorkingSkin->Assign(m_LoadedSkin.get());
    ResetObjects();
    // The theme takes the skin's name before the base reset runs.
    SetThemeName(m_WorkingSkin->SkinName());
    TvoTheme::ResetTheme();
}

void TVoSkinFile::ReduceToScreen(TSkinScaleFactor factor) {
    if (factor.IsOne() || m_LoadedSkin->GetCount() == 0) {
        return;
    }
    FreeObjects();
    // The loaded skin itself is reduced, so a later save writes the reduced images.
    ReduceSkin(*m_LoadedSkin, factor);
    ResetTheme();
}

// --- Object queries -----------------------------------------------------------------------------

TRect TVoSkinFile::GetBounds(const std::string& obj) {
    // Only named objects are asked; the default name gives null here and goes straight to the base
    // theme.
    if (TRvSkinObject* bounds = FindPart(Named(obj), "Bounds")) {
        return bounds->GetBoundsRect();
    }
    return TvoTheme::GetBounds(obj);
}

vcl::TColor TVoSkinFile::CustomColor(const std::string& obj) {
    TRvSkinObject* found = nullptr;
    // A name holding a backslash is first looked up in the whole working skin.
    if (obj.find('\\') != std::string::npos) {
        found = m_WorkingSkin->GetObjectByName(obj);
    }
    if (found == nullptr) {
        // When the skin has a CustomColors object, only its children are searched; the whole skin
        // is searched only when it has none.
        if (TRvSkinObject* colors = m_WorkingSkin->GetObjectByName("CustomColors")) {
            found = colors->FindObjectByName(obj);
        } else {
            found = m_WorkingSkin->GetObjectByName(obj);
        }
    }
    return found != nullptr ? found->Color() : TvoTheme::CustomColor(obj);
}

// --- Registration -------------------------------------------------------------------------------

void RegisterRv3Theme() {
    // Repeated calls do nothing once the class name is registered.
    if (GetThemeClass(TVoSkinFile::StaticClass().ClassName()) == nullptr) {
        RegisterTheme(TVoSkinFile::StaticClass());
    }
}

} // namespace vo
