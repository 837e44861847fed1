// TRvSkinSource: the loaded skin, its loading and saving through the filters, look-ups and
// colour shifts.
#include "skin/rv3/skin_source.h"

#include "platform/vcl/forms.h"
#include "platform/vcl/sysutils.h"
#include "skin/rv3/skin_filter.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace vo {
namespace {

// Uses the error_code overload of is_regular_file, so a name that cannot be checked counts as
// absent instead of throwing. Only a regular file counts; a directory of that name does not.
bool FileExists(const std::string& name) {
    std::error_code error;
    return std::filesystem::is_regular_file(name, error);
}

// The directory part of the path that vcl::TApplication::ExeName reports. LoadFromFile uses it as
// the second place to look for a skin file.
std::filesystem::path ExecutableDirectory() {
    return std::filesystem::path(vcl::TApplication::ExeName()).parent_path();
}

} // namespace

// Publishes the five header strings, each with its getter and setter, on top of TComponent's
// properties. The function-local static builds the meta class once, on the first call.
const vcl::TMetaClass& TRvSkinSource::StaticClass() {
    using C = TRvSkinSource;
    static const vcl::TClassOf<C> meta(
        "TRvSkinSource", &vcl::TComponent::StaticClass(), [](vcl::TPublisher<C>& p) {
            p.String("SkinName", &C::SkinName, &C::SetSkinName);
            p.String("SkinVersion", &C::SkinVersion, &C::SetSkinVersion);
            p.String("Author", &C::Author, &C::SetAuthor);
            p.String("AuthorEMail", &C::AuthorEMail, &C::SetAuthorEMail);
            p.String("AuthorURL", &C::AuthorURL, &C::SetAuthorURL);
        });
    return meta;
}

// The three tables are created here, with no owner, and are never reset, so Colors, SysColors and
// Fonts can dereference them without a check. Images and objects start empty.
TRvSkinSource::TRvSkinSource(vcl::TComponent* owner)
    : vcl::TComponent(owner), m_Colors(std::make_unique<TvoThemeColors>(nullptr)),
      m_SysColors(std::make_unique<TvoThemeSysColors>(nullptr)),
      m_Fonts(std::make_unique<TvoThemeFonts>(nullptr)) {}

TRvSkinSource::~TRvSkinSource() {
    // Goes through Clear so the objects are released before the images they refer to.
    Clear();
}

void TRvSkinSource::Clear() {
    // Objects first: they refer to the images.
    m_Objects.clear();
    m_Bitmaps.Clear();
}

// A source that is not a TRvSkinSource goes to the base class. Self-assignment returns early:
// without that check, Clear would free the images and objects this method is about to copy from.
void TRvSkinSource::Assign(const vcl::TPersistent* source) {
    const auto* other = dynamic_cast<const TRvSkinSource*>(source);
    if (other == nullptr) {
        vcl::TComponent::Assign(source);
        return;
    }
    if (other == this) {
        return;
    }
    Clear();
    m_SkinName = other->m_SkinName;
    m_SkinVersion = other->m_SkinVersion;
    m_Author = other->m_Author;
    m_AuthorEMail = other->m_AuthorEMail;
    m_AuthorURL = other->m_AuthorURL;
    // Images are copied before the objects, so each object copy can bind to them when its
    // AfterLoad runs. Each copy is a new TvoBitmap carrying the original's name.
    for (int i = 0; i < other->m_Bitmaps.Count(); ++i) {
        const TvoBitmap* original = other->m_Bitmaps.GetImage(i);
        auto copy = std::make_unique<TvoBitmap>();
        copy->Assign(original);
        copy->SetName(original->Name());
        m_Bitmaps.Add(std::move(copy));
    }
    for (const auto& object : other->m_Objects) {
        // Each copy is bound to this source's image list before AfterLoad. A CreateCopy that
        // returns null is skipped, so this list can end up shorter than the source's.
        std::unique_ptr<TRvSkinObject> copy(object->CreateCopy(nullptr));
        if (copy != nullptr) {
            copy->SetBitmaps(&m_Bitmaps);
            copy->AfterLoad();
            m_Objects.push_back(std::move(copy));
        }
    }
    m_Fonts->Assign(*other->m_Fonts);
    m_Colors->Assign(*other->m_Colors);
    m_SysColors->Assign(*other->m_SysColors);
}

// --- Loading and saving -------------------------------------------------------------------------

void TRvSkinSource::ReadWith(const TRvSkinFilterClass& filterClass, vcl::TStream& stream) {
    // The filter is created before Clear. If creating it fails, the source still holds its old
    // skin; the source is attached to the filter before ReadSkin.
    std::unique_ptr<TRvSkinFilter> filter = filterClass.NewFilter();
    Clear();
    filter->SetSkinSource(this);
    filter->ReadSkin(stream);
}

// The filter class is chosen from the stream's contents. When none matches, the stream is still
// read with the default filter, unlike LoadFromFile, which then reads nothing.
void TRvSkinSource::LoadFromStream(vcl::TStream& stream) {
    const TRvSkinFilterClass* filterClass = GetThemeFilterBySign(stream);
    ReadWith(filterClass != nullptr ? *filterClass : DefaultFilter(), stream);
    CheckingObject();
}

// Always writes with the default filter, whatever filter the skin was read with.
void TRvSkinSource::SaveToStream(vcl::TStream& stream) {
    std::unique_ptr<TRvSkinFilter> filter = DefaultFilter().NewFilter();
    filter->SetSkinSource(this);
    filter->WriteSkin(stream);
}

// Returns with the source unchanged if the name is empty, if no file is found in either place, or
// if the name matches no filter class. Clear only runs once a filter class and the file are both
// found.
void TRvSkinSource::LoadFromFile(const std::string& fileName) {
    if (fileName.empty()) {
        return;
    }
    std::string name = fileName;
    // A bare name that is not in the working directory is looked for beside the executable.
    if (!FileExists(name) && !(name.size() > 1 && name[1] == ':')) {
        name = (ExecutableDirectory() / name).string();
    }
    if (!FileExists(name)) {
        return;
    }
    const TRvSkinFilterClass* filterClass = GetFilterByFileName(name);
    if (filterClass == nullptr) {
        return;
    }
    vcl::TFileStream file(name, vcl::fmOpenRead | vcl::fmShareDenyNone);
    // CheckingObject runs only after a read that actually happened; the early returns above skip
    // both the read and the check.
    ReadWith(*filterClass, file);
    CheckingObject();
}

void TRvSkinSource::SaveToFile(const std::string& fileName) {
    if (fileName.empty()) {
        return;
    }
    // Picks the filter from the target name and falls back to the default one. The filter is made
    // before the file is opened with fmCreate.
    const TRvSkinFilterClass* filterClass = GetFilterByFileName(fileName);
    std::unique_ptr<TRvSkinFilter> filter =
        (filterClass != nullptr ? *filterClass : DefaultFilter()).NewFilter();
    filter->SetSkinSource(this);
    vcl::TFileStream file(fileName, vcl::fmCreate);
    filter->WriteSkin(file);
}

// --- Objects ------------------------------------------------------------------------------------

void TRvSkinSource::Add(std::unique_ptr<TRvSkinObject> object) {
    // A null object is dropped silently. Objects are kept in the order they were added, and that
    // is the order every look-up scans.
    if (object != nullptr) {
        m_Objects.push_back(std::move(object));
    }
}

// Matches by address only. Ownership goes back to the caller, and the remaining objects keep their
// order. An object not in the list gives null and changes nothing.
std::unique_ptr<TRvSkinObject> TRvSkinSource::Remove(TRvSkinObject* object) {
    const auto it =
        std::ranges::find_if(m_Objects, [object](const auto& o) { return o.get() == object; });
    if (it == m_Objects.end()) {
        return nullptr;
    }
    std::unique_ptr<TRvSkinObject> removed = std::move(*it);
    m_Objects.erase(it);
    return removed;
}

TRvSkinObject* TRvSkinSource::GetObject(int index) const {
    if (index < 0 || index >= GetCount()) {
        return nullptr;
    }
    return m_Objects[static_cast<std::size_t>(index)].get();
}

TRvSkinObject* TRvSkinSource::GetObjectByKind(TRvKind kind) const {
    // Only top-level objects are checked; the first one of that kind in list order wins.
    for (const auto& object : m_Objects) {
        if (object->Kind() == kind) {
            return object.get();
        }
    }
    return nullptr;
}

namespace {

// Each part of the path names a descendant of what the part before it found; a part that finds
// nothing leaves the whole path unresolved, rather than answering with an object half-way.
TRvSkinObject* FindPath(TRvSkinObject& object, std::string_view path) {
    // Example: for "A\B", the first pass looks up "A" in object and the second looks up "B" in
    // what it found. A path with no backslash is a single FindObjectByName call on object.
    TRvSkinObject* found = &object;
    while (found != nullptr) {
        const std::size_t slash = path.find('\\');
        found = found->FindObjectByName(path.substr(0, slash));
        if (slash == std::string_view::npos) {
            break;
        }
        path = path.substr(slash + 1);
    }
    return found;
}

} // namespace

// Example "Form\Caption": the first top-level object named "Form\Caption" or "Form" (case ignored)
// decides. For "Form", FindPath(Form, "Caption") is returned even when it is null, and later
// objects are not tried. A name without a backslash matches top-level objects only.
TRvSkinObject* TRvSkinSource::GetObjectByName(std::string_view name) const {
    const std::size_t slash = name.find('\\');
    const std::string_view parent = name.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : name.substr(slash + 1);
    for (const auto& object : m_Objects) {
        if (vcl::SameText(object->Name(), name)) {
            return object.get();
        }
        if (slash != std::string_view::npos && vcl::SameText(object->Name(), parent)) {
            return FindPath(*object, rest);
        }
    }
    return nullptr;
}

// An object named "Form" is preferred over one of kind skForm, wherever it stands in the list.
// Null when there is neither.
TRvSkinObject* TRvSkinSource::GetForm() const {
    for (const auto& object : m_Objects) {
        if (vcl::SameText(object->Name(), "Form")) {
            return object.get();
        }
    }
    return GetObjectByKind(skForm);
}

void TRvSkinSource::ReplaceBitmap(TvoBitmap* oldImage, std::unique_ptr<TvoBitmap> newImage) {
    // Returns without change when either pointer is null, when the source has no images or no
    // objects, or when oldImage is not in the list. In every case newImage is destroyed when the
    // call returns, because the parameter owns it and it is never moved out.
    if (oldImage == nullptr || newImage == nullptr || m_Bitmaps.Count() == 0 || m_Objects.empty()) {
        return;
    }
    bool listed = false;
    for (int i = 0; i < m_Bitmaps.Count(); ++i) {
        // There is no break; once `listed` is true it stays true for the rest of the loop.
        listed = listed || m_Bitmaps.GetImage(i) == oldImage;
    }
    if (!listed) {
        return;
    }
    // The list cannot put another object in a slot, so the slot's image takes the new one's
    // pixels and flags under the old name; the new object goes.
    const std::string name = oldImage->Name();
    oldImage->Assign(newImage.get());
    oldImage->SetName(name);
    // Every object runs AfterLoad again, so each rebinds to the changed image.
    for (const auto& object : m_Objects) {
        object->AfterLoad();
    }
}

// The same delta goes to every image and every top-level object. The colour, system-colour and
// font tables are not shifted here.
void TRvSkinSource::ChangeSkinSourceHue(int delta) {
    for (int i = 0; i < m_Bitmaps.Count(); ++i) {
        m_Bitmaps.GetImage(i)->ChangeBitmapHue(delta);
    }
    for (const auto& object : m_Objects) {
        object->ChangeHue(delta);
    }
}

void TRvSkinSource::ChangeSkinSourceBrightness(int delta) {
    for (int i = 0; i < m_Bitmaps.Count(); ++i) {
        m_Bitmaps.GetImage(i)->ChangeBitmapBrightness(delta);
    }
    for (const auto& object : m_Objects) {
        object->ChangeBrightness(delta);
    }
}

// Runs after each load. For each top-level object, the object FindObjectByKind returns for
// skClient, if any, is set to unmasked.
void TRvSkinSource::CheckingObject() {
    for (const auto& object : m_Objects) {
        if (TRvSkinObject* client = object->FindObjectByKind(skClient)) {
            client->SetMasked(false);
        }
    }
}

} // namespace vo
