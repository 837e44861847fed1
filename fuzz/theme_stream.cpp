// Reads arbitrary bytes as a stored theme item's "ThemeStream" value. A value that reads is
// written, read into a fresh item and written again: both writings must agree, and the item's
// theme must load or be refused without harm. A small theme class that takes streams beginning
// with 'F' gives the old form and the payload something to load.
#include "platform/vcl/streams.h"
#include "platform/vcl/sysutils.h"
#include "skin/bitmap/Vo_utils.h"
#include "skin/theme/Vo_engine.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

class TFuzzTheme : public vo::TvoTheme {
    VO_DECLARE_THEME_CLASS(TFuzzTheme)
public:
    [[nodiscard]] static std::string GetThemeName() { return "Fuzz"; }
    [[nodiscard]] static vo::TvoThemeConfig GetThemeConfig() {
        return {false, true, false, "", ""};
    }
    [[nodiscard]] static bool CheckStream(vcl::TStream& stream) {
        char sign = 0;
        return stream.Read(&sign, 1) == 1 && sign == 'F';
    }
    bool LoadFromStream(vcl::TStream& stream) override {
        char sign = 0;
        stream.ReadBuffer(&sign, 1);
        SetThemeName(vo::ReadString(stream));
        return true;
    }
    bool SaveToStream(vcl::TStream& stream) override {
        stream.WriteBuffer("F", 1);
        vo::WriteString(stream, ThemeName());
        return true;
    }
};

const vo::TvoThemeClass& TFuzzTheme::StaticClass() {
    static const vo::TvoThemeClassOf<TFuzzTheme> meta("TFuzzTheme", &vo::TvoTheme::StaticClass());
    return meta;
}

void Write(const vo::TVoThemeStream& item, vcl::TMemoryStream& stream) {
    item.WriteThemeStream(stream);
    stream.SetPosition(0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = [] {
        vo::RegisterTheme(TFuzzTheme::StaticClass());
        return true;
    }();
    static_cast<void>(registered);

    vcl::TMemoryStream input;
    input.WriteBuffer(data, static_cast<std::int64_t>(size));
    input.SetPosition(0);
    vo::TVoThemeCollection themes(nullptr);
    vo::TVoThemeStream* item = themes.Add();
    try {
        item->ReadThemeStream(input);
        static_cast<void>(item->GetTheme());
    } catch (const vcl::Exception&) {
        return 0;
    }
    vcl::TMemoryStream first;
    Write(*item, first);
    vo::TVoThemeStream* again = themes.Add();
    again->ReadThemeStream(first);
    vcl::TMemoryStream second;
    Write(*again, second);
    if (first.Size() != second.Size() ||
        std::memcmp(first.Memory(), second.Memory(), static_cast<std::size_t>(first.Size())) != 0) {
        std::abort();
    }
    return 0;
}
