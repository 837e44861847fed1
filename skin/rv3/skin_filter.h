// Skin filters: each reads and writes a skin source in one stored form and stamps a five-byte
// sign in front of it, by which it is found again on reading.
#pragma once

#include "platform/vcl/persistent.h"
#include "platform/vcl/streams.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace vo {

class TRvSkinSource;
class TRvSkinFilter;

// Four letters and a zero byte.
using TVoFilterSign = std::array<char, 5>;

// The metaclass of filter classes: the virtual constructor and the class operations.
class TRvSkinFilterClass : public vcl::TMetaClass {
public:
    using vcl::TMetaClass::TMetaClass;
    [[nodiscard]] virtual std::unique_ptr<TRvSkinFilter> NewFilter() const = 0;
    [[nodiscard]] virtual std::string GetFileExtension() const = 0;
    [[nodiscard]] virtual std::string GetFilterName() const = 0;
};

template <class T> class TRvSkinFilterClassOf : public vcl::TClassOf<T, TRvSkinFilterClass> {
public:
    using vcl::TClassOf<T, TRvSkinFilterClass>::TClassOf;
    [[nodiscard]] std::unique_ptr<TRvSkinFilter> NewFilter() const override {
        return std::make_unique<T>();
    }
    [[nodiscard]] std::string GetFileExtension() const override { return T::GetFileExtension(); }
    [[nodiscard]] std::string GetFilterName() const override { return T::GetFilterName(); }
};

#define VO_DECLARE_FILTER_CLASS(ClassName_)                                                        \
public:                                                                                            \
    static const ::vo::TRvSkinFilterClass& StaticClass();                                          \
    [[nodiscard]] const ::vcl::TMetaClass& ClassType() const override {                            \
        return StaticClass();                                                                      \
    }

class TRvSkinFilter : public vcl::TPersistent {
    VO_DECLARE_FILTER_CLASS(TRvSkinFilter)
public:
    TRvSkinFilter() : TRvSkinFilter({'0', '0', '0', '0', '\0'}) {}

    [[nodiscard]] const TVoFilterSign& Sign() const { return m_Sign; }
    [[nodiscard]] TRvSkinSource* SkinSource() const { return m_SkinSource; }
    void SetSkinSource(TRvSkinSource* source) { m_SkinSource = source; }

    [[nodiscard]] static std::string GetFileExtension() { return ""; }
    [[nodiscard]] static std::string GetFilterName() { return ""; }

    // The payload alone.
    virtual void ReadSkinSource(vcl::TStream& stream);
    virtual void WriteSkinSource(vcl::TStream& stream);
    // The sign, the compression layer and the payload.
    virtual void ReadSkin(vcl::TStream& stream);
    virtual void WriteSkin(vcl::TStream& stream);

protected:
    explicit TRvSkinFilter(const TVoFilterSign& sign) : m_Sign(sign) {}
    // Steps over the sign when it is there, otherwise leaves the position where it was.
    void SkipSign(vcl::TStream& stream) const;

private:
    TVoFilterSign m_Sign;
    TRvSkinSource* m_SkinSource = nullptr;
};

class TRvSkinFilterUncompressed : public TRvSkinFilter {
    VO_DECLARE_FILTER_CLASS(TRvSkinFilterUncompressed)
public:
    TRvSkinFilterUncompressed() : TRvSkinFilter({'_', 'U', 'C', 'T', '\0'}) {}
    [[nodiscard]] static std::string GetFileExtension() { return "uskn"; }
    [[nodiscard]] static std::string GetFilterName() { return "Uncompressed Skin"; }
};

// "QMLZ" and a zlib stream of the payload, deflated at the filter's level.
class TRvSkinFilterCompressed : public TRvSkinFilter {
    VO_DECLARE_FILTER_CLASS(TRvSkinFilterCompressed)
public:
    TRvSkinFilterCompressed() : TRvSkinFilterCompressed({'_', 'D', 'C', 'T', '\0'}, 1) {}
    [[nodiscard]] static std::string GetFileExtension() { return "dskn"; }
    [[nodiscard]] static std::string GetFilterName() { return "Compressed Skin"; }

    void ReadSkin(vcl::TStream& stream) override;
    void WriteSkin(vcl::TStream& stream) override;

protected:
    TRvSkinFilterCompressed(const TVoFilterSign& sign, int level)
        : TRvSkinFilter(sign), m_Level(level) {}

private:
    int m_Level;
};

class TRvSkinFilterUltraCompressed : public TRvSkinFilterCompressed {
    VO_DECLARE_FILTER_CLASS(TRvSkinFilterUltraCompressed)
public:
    TRvSkinFilterUltraCompressed() : TRvSkinFilterUltraCompressed({'_', 'T', 'C', 'T', '\0'}) {}
    [[nodiscard]] static std::string GetFileExtension() { return "xskn"; }
    [[nodiscard]] static std::string GetFilterName() { return "Ultra Compressed Skin"; }

protected:
    explicit TRvSkinFilterUltraCompressed(const TVoFilterSign& sign);
};

// Raw images with their two flags and binary object records.
class TRvSkinFilterMaxCompression : public TRvSkinFilterUltraCompressed {
    VO_DECLARE_FILTER_CLASS(TRvSkinFilterMaxCompression)
public:
    TRvSkinFilterMaxCompression() : TRvSkinFilterUltraCompressed({'_', 'M', 'C', 'T', '\0'}) {}
    [[nodiscard]] static std::string GetFileExtension() { return "mskn"; }
    [[nodiscard]] static std::string GetFilterName() { return "Maximum Compressed"; }

    void ReadSkinSource(vcl::TStream& stream) override;
    void WriteSkinSource(vcl::TStream& stream) override;
};

void RegisterSkinFilter(const TRvSkinFilterClass& filterClass);
void UnregisterSkinFilter(const TRvSkinFilterClass& filterClass);
[[nodiscard]] const std::vector<const TRvSkinFilterClass*>& SkinFilters();
// The filter class whose sign starts at the stream's position, or null; the position is the
// same afterwards, also when reading fails.
[[nodiscard]] const TRvSkinFilterClass* GetThemeFilterBySign(vcl::TStream& stream);
// "Name (*.ext)|*.ext" for every registered filter, joined by "|".
[[nodiscard]] std::string GetDialogFilter3();
// The first registered filter whose extension is the file name's, ignoring case; or null.
[[nodiscard]] const TRvSkinFilterClass* GetFilterByFileName(const std::string& fileName);
[[nodiscard]] const TRvSkinFilterClass& DefaultFilter();
void SetDefaultFilter(const TRvSkinFilterClass& filterClass);

} // namespace vo
