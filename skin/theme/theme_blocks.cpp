// The stored blocks of the four tables. Entries are stored by position; a block that announces
// more entries than its table holds has the surplus read and dropped.
#include "skin/theme/theme_tables.h"

#include "platform/vcl/streams.h"
#include "skin/bitmap/Vo_utils.h"

#include <cstdint>

namespace vo {

namespace {

// Name, ":" and value, as three stream strings; answers the value.
std::string ReadEntry(vcl::TStream& stream) {
    (void)ReadString(stream);
    (void)ReadString(stream);
    return ReadString(stream);
}

void WriteEntry(vcl::TStream& stream, std::string_view name, std::string_view value) {
    WriteString(stream, name);
    WriteString(stream, ":");
    WriteString(stream, value);
}

// The one-byte "count - 1" that opens the colour, font and option blocks.
int ReadSmallCount(vcl::TStream& stream) {
    return vcl::ReadLE<std::uint8_t>(stream) + 1;
}

void WriteSmallCount(vcl::TStream& stream, int count) {
    vcl::WriteLE<std::uint8_t>(stream, static_cast<std::uint8_t>(count - 1));
}

} // namespace

void TvoThemeColors::LoadFromStream(vcl::TStream& stream) {
    const int count = ReadSmallCount(stream);
    for (int i = 0; i < count; ++i) {
        const vcl::TColor color = vcl::StringToColor(ReadEntry(stream));
        if (i < kThemeColorCount) {
            m_Colors[static_cast<size_t>(i)] = color;
        }
    }
}

void TvoThemeColors::SaveToStream(vcl::TStream& stream) const {
    WriteSmallCount(stream, kThemeColorCount);
    for (int i = 0; i < kThemeColorCount; ++i) {
        WriteEntry(stream, ThemeColorName(static_cast<TvoThemeColor>(i)),
                   vcl::ColorToString(m_Colors[static_cast<size_t>(i)]));
    }
}

void TvoThemeSysColors::LoadFromStream(vcl::TStream& stream) {
    // Every entry takes at least twelve bytes, so a huge count ends at the stream's end.
    const auto count = vcl::ReadLE<std::uint32_t>(stream);
    for (std::uint32_t i = 0; i < count; ++i) {
        const vcl::TColor color = vcl::StringToColor(ReadEntry(stream));
        if (i < kThemeSysColorCount) {
            m_Colors[i] = color;
        }
    }
}

void TvoThemeSysColors::SaveToStream(vcl::TStream& stream) const {
    vcl::WriteLE<std::uint32_t>(stream, kThemeSysColorCount);
    for (int row = 0; row < kThemeSysColorCount; ++row) {
        WriteEntry(stream, ThemeSysColorIdent(row),
                   vcl::ColorToString(m_Colors[static_cast<size_t>(row)]));
    }
}

void TvoThemeFonts::LoadFromStream(vcl::TStream& stream) {
    const int count = ReadSmallCount(stream);
    vcl::TFont surplus;
    for (int i = 0; i < count; ++i) {
        const std::string description = ReadEntry(stream);
        DescriptionToFont(description,
                          i < kThemeFontCount ? *m_Fonts[static_cast<size_t>(i)] : surplus);
    }
}

void TvoThemeFonts::SaveToStream(vcl::TStream& stream) const {
    WriteSmallCount(stream, kThemeFontCount);
    for (int i = 0; i < kThemeFontCount; ++i) {
        WriteEntry(stream, ThemeFontName(static_cast<TvoThemeFont>(i)),
                   FontToDescription(*m_Fonts[static_cast<size_t>(i)]));
    }
}

void TvoThemeOptions::LoadFromStream(vcl::TStream& stream) {
    const int count = ReadSmallCount(stream);
    for (int i = 0; i < count; ++i) {
        const bool value = vcl::ReadLE<std::uint8_t>(stream) != 0;
        if (i < kThemeOptionCount) {
            m_Options[static_cast<size_t>(i)] = value;
        }
    }
}

void TvoThemeOptions::SaveToStream(vcl::TStream& stream) const {
    WriteSmallCount(stream, kThemeOptionCount);
    for (bool value : m_Options) {
        vcl::WriteLE<std::uint8_t>(stream, value ? 1 : 0);
    }
}

} // namespace vo
