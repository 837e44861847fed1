// TRvSkinSource: a loaded skin, with its header strings, images, top-level skin objects and the
// colour, system-colour and font tables.
#pragma once

#include "platform/vcl/component.h"
#include "skin/bitmap/Vo_bitmap.h"
#include "skin/rv3/skin_object.h"
#include "skin/theme/theme_tables.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vo {

class TRvSkinFilterClass;

class TRvSkinSource : public vcl::TComponent {
    VCL_DECLARE_CLASS(TRvSkinSource)
public:
    explicit TRvSkinSource(vcl::TComponent* owner);
    ~TRvSkinSource() override;

    [[nodiscard]] const std::string& SkinName() const { return m_SkinName; }
    void SetSkinName(const std::string& value) { m_SkinName = value; }
    [[nodiscard]] const std::string& SkinVersion() const { return m_SkinVersion; }
    void SetSkinVersion(const std::string& value) { m_SkinVersion = value; }
    [[nodiscard]] const std::string& Author() const { return m_Author; }
    void SetAuthor(const std::string& value) { m_Author = value; }
    [[nodiscard]] const std::string& AuthorEMail() const { return m_AuthorEMail; }
    void SetAuthorEMail(const std::string& value) { m_AuthorEMail = value; }
    [[nodiscard]] const std::string& AuthorURL() const { return m_AuthorURL; }
    void SetAuthorURL(const std::string& value) { m_AuthorURL = value; }

    [[nodiscard]] TvoBitmapList& Bitmaps() { return m_Bitmaps; }
    [[nodiscard]] TvoThemeColors& Colors() { return *m_Colors; }
    [[nodiscard]] TvoThemeSysColors& SysColors() { return *m_SysColors; }
    [[nodiscard]] TvoThemeFonts& Fonts() { return *m_Fonts; }

    // Frees the images and the top-level objects; header strings and tables stay.
    void Clear();
    void Assign(const vcl::TPersistent* source) override;

    virtual void LoadFromStream(vcl::TStream& stream);
    virtual void SaveToStream(vcl::TStream& stream);
    virtual void LoadFromFile(const std::string& fileName);
    virtual void SaveToFile(const std::string& fileName);

    void FillColorsAndFonts();
    // Takes ownership / gives it back; neither frees.
    void Add(std::unique_ptr<TRvSkinObject> object);
    [[nodiscard]] std::unique_ptr<TRvSkinObject> Remove(TRvSkinObject* object);
    // Null outside 0 .. GetCount() - 1.
    [[nodiscard]] TRvSkinObject* GetObject(int index) const;
    [[nodiscard]] int GetCount() const { return static_cast<int>(m_Objects.size()); }
    [[nodiscard]] TRvSkinObject* GetObjectByKind(TRvKind kind) const;
    // "Parent\Child" looks for Child inside the top-level Parent; names ignore case.
    [[nodiscard]] TRvSkinObject* GetObjectByName(std::string_view name) const;
    [[nodiscard]] TRvSkinObject* GetForm() const;
    // `newImage` takes the old one's name and place, the objects bind again, the old is freed.
    void ReplaceBitmap(TvoBitmap* oldImage, std::unique_ptr<TvoBitmap> newImage);
    void ChangeSkinSourceHue(int delta);
    void ChangeSkinSourceBrightness(int delta);
    // The client part of every top-level object is not masked.
    void CheckingObject();

private:
    // Steps 2 and 3 of loading: a filter of that class reads the stream into the cleared source.
    void ReadWith(const TRvSkinFilterClass& filterClass, vcl::TStream& stream);

    std::string m_SkinName = "Stylist Theme";
    std::string m_SkinVersion = "6.0";
    std::string m_Author;
    std::string m_AuthorEMail;
    std::string m_AuthorURL;
    TvoBitmapList m_Bitmaps;
    std::vector<std::unique_ptr<TRvSkinObject>> m_Objects;
    std::unique_ptr<TvoThemeColors> m_Colors;
    std::unique_ptr<TvoThemeSysColors> m_SysColors;
    std::unique_ptr<TvoThemeFonts> m_Fonts;
};

// The font an object draws with in a state: its current font, then the state fonts of the
// active, active-bitmap and text classes.
void FillFont(vcl::TFont& font, const TRvSkinObject& object, TRvState state);

} // namespace vo
