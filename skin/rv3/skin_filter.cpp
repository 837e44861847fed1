// The four skin filters, their registry and the choice of a filter by sign or file name.
#include "skin/rv3/skin_filter.h"

#include "platform/vcl/sysutils.h"
#include "skin/rv3/payload.h"
#include "skin/rv3/skin_source.h"
#include "skin/rv3/zlib_streams.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace vo {
namespace {

// The four bytes that WriteSkin of the compressed filters writes right after the sign. ReadSkin
// reads four bytes at that place but never compares them with this value.
constexpr char kCompressionMark[4] = {'Q', 'M', 'L', 'Z'};

// The list is built on the first call and starts with the four built-in classes in the order
// Uncompressed, Compressed, UltraCompressed, MaxCompression. That order matters: the sign and
// file-name lookups return the first match, and GetDialogFilter3 lists entries in this order.
std::vector<const TRvSkinFilterClass*>& Registry() {
    static std::vector<const TRvSkinFilterClass*> classes{
        &TRvSkinFilterUncompressed::StaticClass(), &TRvSkinFilterCompressed::StaticClass(),
        &TRvSkinFilterUltraCompressed::StaticClass(), &TRvSkinFilterMaxCompression::StaticClass()};
    return classes;
}

// Starts at the Compressed class and is returned by reference so SetDefaultFilter can overwrite
// it. It is independent of the registry, so unregistering a class leaves it as the default.
const TRvSkinFilterClass*& DefaultFilterSlot() {
    static const TRvSkinFilterClass* filter = &TRvSkinFilterCompressed::StaticClass();
    return filter;
}

std::string Lower(std::string text) {
    // Works byte by byte in the C locale. The cast to unsigned char keeps tolower defined for
    // bytes above 127, but multibyte characters are not folded.
    std::ranges::transform(text, text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Puts the stream back where it was when it goes, also when an error interrupts.
class TPositionKeeper {
public:
    explicit TPositionKeeper(vcl::TStream& stream)
        : m_Stream(stream), m_Position(stream.Position()) {}
    // Swallowing the exception keeps it from leaving the destructor, which would terminate the
    // program if this runs during unwinding from another exception.
    ~TPositionKeeper() {
        try {
            m_Stream.SetPosition(m_Position);
        } catch (const vcl::Exception&) {
            // A stream that cannot seek back has nothing more to give anyway.
        }
    }
    // Copying is deleted so that no two keepers restore the same stream.
    TPositionKeeper(const TPositionKeeper&) = delete;
    TPositionKeeper& operator=(const TPositionKeeper&) = delete;

private:
    vcl::TStream& m_Stream;
    std::int64_t m_Position;
};

} // namespace

const TRvSkinFilterClass& TRvSkinFilter::StaticClass() {
    static const TRvSkinFilterClassOf<TRvSkinFilter> meta("TRvSkinFilter",
                                                          &vcl::TPersistent::StaticClass());
    return meta;
}

const TRvSkinFilterClass& TRvSkinFilterUncompressed::StaticClass() {
    static const TRvSkinFilterClassOf<TRvSkinFilterUncompressed> meta(
        "TRvSkinFilterUncompressed", &TRvSkinFilter::StaticClass());
    return meta;
}

const TRvSkinFilterClass& TRvSkinFilterCompressed::StaticClass() {
    static const TRvSkinFilterClassOf<TRvSkinFilterCompressed> meta("TRvSkinFilterCompressed",
                                                                    &TRvSkinFilter::StaticClass());
    return meta;
}

const TRvSkinFilterClass& TRvSkinFilterUltraCompressed::StaticClass() {
    static const TRvSkinFilterClassOf<TRvSkinFilterUltraCompressed> meta(
        "TRvSkinFilterUltraCompressed", &TRvSkinFilterCompressed::StaticClass());
    return meta;
}

// The metaclass parents follow the C++ inheritance: MaxCompression under UltraCompressed under
// Compressed, and Compressed and Uncompressed under TRvSkinFilter. Each is a function-local
// static, so it is built on first use whatever the order of static initialisation.
const TRvSkinFilterClass& TRvSkinFilterMaxCompression::StaticClass() {
    static const TRvSkinFilterClassOf<TRvSkinFilterMaxCompression> meta(
        "TRvSkinFilterMaxCompression", &TRvSkinFilterUltraCompressed::StaticClass());
    return meta;
}

// Differs from Compressed only by sign and by kZlibDefaultLevel instead of level 1. MaxCompression
// builds through this constructor and so deflates at the same level.
TRvSkinFilterUltraCompressed::TRvSkinFilterUltraCompressed(const TVoFilterSign& sign)
    : TRvSkinFilterCompressed(sign, kZlibDefaultLevel) {}

// --- Reading and writing ------------------------------------------------------------------------

void TRvSkinFilter::SkipSign(vcl::TStream& stream) const {
    // If fewer than five bytes arrive, or they differ from this filter's sign, the stream moves
    // back by the count actually read. For example, 3 bytes read at the end of the stream means a
    // seek of -3, so unsigned data is read from where it began.
    TVoFilterSign read{};
    const std::int64_t got = stream.Read(read.data(), static_cast<std::int64_t>(read.size()));
    if (got != static_cast<std::int64_t>(read.size()) || read != m_Sign) {
        stream.Seek(-got, vcl::soFromCurrent);
    }
}

void TRvSkinFilter::ReadSkinSource(vcl::TStream& stream) {
    // With no skin source attached nothing is read, and the stream stays just past the sign.
    if (m_SkinSource != nullptr) {
        ReadStandardPayload(stream, *m_SkinSource);
    }
}

void TRvSkinFilter::WriteSkinSource(vcl::TStream& stream) {
    if (m_SkinSource != nullptr) {
        WriteStandardPayload(stream, *m_SkinSource);
    }
}

void TRvSkinFilter::ReadSkin(vcl::TStream& stream) {
    // On reading the sign is optional, because SkipSign leaves unsigned data in place; on writing
    // it is always stamped.
    SkipSign(stream);
    ReadSkinSource(stream);
}

void TRvSkinFilter::WriteSkin(vcl::TStream& stream) {
    stream.WriteBuffer(m_Sign.data(), static_cast<std::int64_t>(m_Sign.size()));
    WriteSkinSource(stream);
}

void TRvSkinFilterCompressed::ReadSkin(vcl::TStream& stream) {
    // When the sign is absent, SkipSign rewinds and the payload's first four bytes are consumed as
    // the mark. The payload is read through the inflating wrapper by the virtual ReadSkinSource,
    // so MaxCompression changes the payload form inside the same zlib layer.
    SkipSign(stream);
    char mark[4];
    stream.ReadBuffer(mark, sizeof mark);
    TRvDecompressionStream inflated(stream);
    ReadSkinSource(inflated);
}

void TRvSkinFilterCompressed::WriteSkin(vcl::TStream& stream) {
    // Uses Sign() because m_Sign is private to the base class.
    stream.WriteBuffer(Sign().data(), static_cast<std::int64_t>(Sign().size()));
    stream.WriteBuffer(kCompressionMark, sizeof kCompressionMark);
    TRvCompressionStream deflated(stream, m_Level);
    WriteSkinSource(deflated);
    // Called after the payload so the zlib stream is completed before the wrapper goes out of
    // scope. An exception from WriteSkinSource skips this call.
    deflated.Finish();
}

// Keeps the sign and zlib layer of its ancestors and swaps in the maximum payload form. A null
// skin source reads or writes nothing.
void TRvSkinFilterMaxCompression::ReadSkinSource(vcl::TStream& stream) {
    if (SkinSource() != nullptr) {
        ReadMaximumPayload(stream, *SkinSource());
    }
}

void TRvSkinFilterMaxCompression::WriteSkinSource(vcl::TStream& stream) {
    if (SkinSource() != nullptr) {
        WriteMaximumPayload(stream, *SkinSource());
    }
}

// --- Registry -----------------------------------------------------------------------------------

void RegisterSkinFilter(const TRvSkinFilterClass& filterClass) {
    auto& classes = Registry();
    // A class registered twice is kept once. New classes go after the built-ins, so when two
    // classes share a sign or extension the earlier one wins.
    if (std::ranges::find(classes, &filterClass) == classes.end()) {
        classes.push_back(&filterClass);
    }
}

void UnregisterSkinFilter(const TRvSkinFilterClass& filterClass) {
    // Removes every copy of the pointer; a class that is not registered is a no-op. Built-in
    // classes can be removed as well.
    std::erase(Registry(), &filterClass);
}

const std::vector<const TRvSkinFilterClass*>& SkinFilters() {
    return Registry();
}

const TRvSkinFilterClass* GetThemeFilterBySign(vcl::TStream& stream) {
    // The keeper restores the position on each return, and also when Read throws.
    TPositionKeeper keep(stream);
    TVoFilterSign read{};
    if (stream.Read(read.data(), static_cast<std::int64_t>(read.size())) !=
        static_cast<std::int64_t>(read.size())) {
        return nullptr;
    }
    for (const TRvSkinFilterClass* cls : Registry()) {
        // A throwaway filter instance is built per class only to read its sign and is destroyed at
        // the end of the expression. For example, the bytes "_DCT" followed by a zero byte select
        // the Compressed class.
        if (cls->NewFilter()->Sign() == read) {
            return cls;
        }
    }
    return nullptr;
}

std::string GetDialogFilter3() {
    std::string result;
    for (const TRvSkinFilterClass* cls : Registry()) {
        const std::string ext = cls->GetFileExtension();
        // The separator goes only between entries, so an empty registry yields an empty string.
        // The built-ins give "Uncompressed Skin (*.uskn)|*.uskn|Compressed Skin
        // (*.dskn)|*.dskn|…".
        if (!result.empty()) {
            result += "|";
        }
        result += cls->GetFilterName() + " (*." + ext + ")|*." + ext;
    }
    return result;
}

const TRvSkinFilterClass* GetFilterByFileName(const std::string& fileName) {
    // extension() keeps the leading dot, so "Theme.DSKN" gives ".dskn" and matches Compressed. A
    // name without an extension gives "", which never equals "." plus an extension.
    // std::filesystem treats a name like ".dskn" as a stem, so it also has no extension.
    const std::string ext = Lower(std::filesystem::path(fileName).extension().string());
    for (const TRvSkinFilterClass* cls : Registry()) {
        if ("." + Lower(cls->GetFileExtension()) == ext) {
            return cls;
        }
    }
    return nullptr;
}

const TRvSkinFilterClass& DefaultFilter() {
    // Returns the last class set, even if it has since been unregistered.
    return *DefaultFilterSlot();
}

void SetDefaultFilter(const TRvSkinFilterClass& filterClass) {
    // Only the address is stored, so the class object must outlive its time as the default. The
    // StaticClass objects are function-local statics.
    DefaultFilterSlot() = &filterClass;
}

} // namespace vo
