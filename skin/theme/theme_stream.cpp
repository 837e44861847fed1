// TVoThemeStream: one stored theme of a theme list and its "ThemeStream" envelope.
//
// The envelope (integers little-endian):
//   kind   1 byte   0 empty item, nothing follows; 2 stored theme; 1 old form: a theme class's
//                   own stream follows directly and is converted to kind 2 when read
//   name   4 + L    (kind 2) display name, a 32-bit byte count and 8-bit text
//   size   8        (kind 2) payload byte count N in the low 32 bits; the high 32 bits mean
//                   nothing and are ignored
//   data   N        (kind 2) what the theme class's SaveToStream wrote
#include "skin/theme/Vo_engine.h"

#include "platform/vcl/filer.h"
#include "platform/vcl/sysutils.h"
#include "skin/bitmap/Vo_utils.h"

#include <cstdint>

namespace vo {

namespace {

constexpr std::uint8_t kEmptyItem = 0;
constexpr std::uint8_t kOldFormItem = 1;
constexpr std::uint8_t kStoredItem = 2;

std::unique_ptr<vcl::TMemoryStream> CopyOf(const vcl::TMemoryStream& source) {
    auto copy = std::make_unique<vcl::TMemoryStream>();
    const std::span<const std::uint8_t> bytes = source.Bytes();
    copy->WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    return copy;
}

} // namespace

const vcl::TMetaClass& TVoThemeStream::StaticClass() {
    static const vcl::TClassOf<TVoThemeStream> meta(
        "TVoThemeStream", &vcl::TCollectionItem::StaticClass(),
        [](vcl::TPublisher<TVoThemeStream>& p) {
            p.String("ThemeStore", &TVoThemeStream::ThemeStore, &TVoThemeStream::SetThemeStore);
            p.Integer("Tag", &TVoThemeStream::Tag, &TVoThemeStream::SetTag).Default(0);
            p.Integer("Scale", &TVoThemeStream::Scale, &TVoThemeStream::SetScale).Default(1);
        });
    return meta;
}

TVoThemeStream::TVoThemeStream(vcl::TCollection* collection)
    : vcl::TCollectionItem(collection), m_Stream(std::make_unique<vcl::TMemoryStream>()) {}

TVoThemeStream::~TVoThemeStream() = default;

std::unique_ptr<TvoTheme> TVoThemeStream::GetTheme() {
    if (m_Stream->Size() == 0) {
        return nullptr;
    }
    m_Stream->SetPosition(0);
    return LoadThemeFromStream(*m_Stream);
}

void TVoThemeStream::SetTheme(TvoTheme* theme) {
    if (theme == nullptr) {
        return;
    }
    StoreTheme(*theme);
    if (m_OnChange) {
        m_OnChange(this);
    }
}

void TVoThemeStream::StoreTheme(TvoTheme& theme) {
    auto payload = std::make_unique<vcl::TMemoryStream>();
    SaveThemeToStream(&theme, *payload);
    m_Stream = std::move(payload);
    m_ThemeStore = theme.ThemeName();
}

void TVoThemeStream::Assign(const vcl::TPersistent* source) {
    const auto* other = dynamic_cast<const TVoThemeStream*>(source);
    if (other == nullptr) {
        vcl::TCollectionItem::Assign(source);
        return;
    }
    if (other == this) {
        return;
    }
    m_Stream = CopyOf(*other->m_Stream);
    m_ThemeStore = other->m_ThemeStore;
    m_Tag = other->m_Tag;
    m_Scale = other->m_Scale;
}

void TVoThemeStream::DefineProperties(vcl::TFiler& filer) {
    vcl::TCollectionItem::DefineProperties(filer);
    filer.DefineBinaryProperty(
        "ThemeStream", [this](vcl::TStream& stream) { ReadThemeStream(stream); },
        [this](vcl::TStream& stream) { WriteThemeStream(stream); }, true);
}

void TVoThemeStream::WriteThemeStream(vcl::TStream& stream) const {
    const std::span<const std::uint8_t> payload = m_Stream->Bytes();
    const std::uint8_t kind = payload.empty() ? kEmptyItem : kStoredItem;
    stream.WriteBuffer(&kind, 1);
    if (kind == kEmptyItem) {
        return;
    }
    WriteString(stream, m_ThemeStore);
    vcl::WriteLE<std::uint32_t>(stream, static_cast<std::uint32_t>(payload.size()));
    vcl::WriteLE<std::uint32_t>(stream, 0);
    stream.WriteBuffer(payload.data(), static_cast<std::int64_t>(payload.size()));
}

void TVoThemeStream::ReadThemeStream(vcl::TStream& stream) {
    std::uint8_t kind = 0;
    stream.ReadBuffer(&kind, 1);
    if (kind == kOldFormItem) {
        ReadOldForm(stream);
        return;
    }
    if (kind != kStoredItem) {
        return; // an empty item, or a kind this reader does not know: the item stays as it was
    }
    std::string name = ReadString(stream);
    const auto size = vcl::ReadLE<std::uint32_t>(stream);
    static_cast<void>(vcl::ReadLE<std::uint32_t>(stream));
    // The size is untrusted: nothing is allocated for bytes the value does not hold.
    if (size > vcl::BytesLeft(stream)) {
        throw vcl::EReadError("Theme " + name + " announces " + std::to_string(size) +
                              " bytes but holds " + std::to_string(vcl::BytesLeft(stream)));
    }
    auto payload = std::make_unique<vcl::TMemoryStream>();
    payload->SetSize(size);
    stream.ReadBuffer(payload->Memory(), size);
    m_Stream = std::move(payload);
    m_ThemeStore = std::move(name);
}

// The old form holds a theme class's own stream; it is kept as that class saves it now.
void TVoThemeStream::ReadOldForm(vcl::TStream& stream) {
    std::unique_ptr<TvoTheme> theme = LoadThemeFromStream(stream);
    if (theme == nullptr) {
        return;
    }
    StoreTheme(*theme);
    m_Theme = std::move(theme);
}

} // namespace vo
