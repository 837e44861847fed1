/*
 * Helpers for the theme store tests. Two free functions build the bytes a stored theme consists
 * of, and the EngineTest fixture gives every test the same registry state. SetUp checks the
 * registry is bare, registers the stream, file and built-in test classes and the engine's classes,
 * and then subscribes m_Heard. TearDown undoes this in reverse order: it destroys the components
 * m_Owner holds, unsubscribes, releases any current theme, unregisters the classes and deletes the
 * test's folder.
 */
#include "tests/theme/engine_fixture.h"

#include "platform/vcl/streams.h"
#include "skin/bitmap/Vo_utils.h"
#include "tests/theme/test_themes.h"

#include <filesystem>
#include <fstream>

namespace vo::test {

// The link pointer goes in the code field, as RecordingTarget records the WParam of
// SNM_LINKCHANGED.
Heard LinkChanged(const TvoCustomThemeLink* link) {
    return {SNM_LINKCHANGED, reinterpret_cast<win::WPARAM>(link)};
}

// The result of SaveToStream is dropped; the bytes the memory stream holds afterwards are copied
// out.
std::vector<std::uint8_t> StreamThemeBytes(const std::string& name) {
    TStreamThemeA theme;
    theme.SetThemeName(name);
    vcl::TMemoryStream stream;
    static_cast<void>(theme.SaveToStream(stream));
    const auto bytes = stream.Bytes();
    return {bytes.begin(), bytes.end()};
}

// Layout: the kind byte 2, the name as WriteString writes it, the payload length as a
// little-endian 32-bit word, then sizeHighWord as given, then the payload. With the default 0, a
// 5-byte payload gives the words 5 and 0.
std::vector<std::uint8_t> StoredEnvelope(const std::string& name,
                                         const std::vector<std::uint8_t>& payload,
                                         std::uint32_t sizeHighWord) {
    vcl::TMemoryStream stream;
    const std::uint8_t kind = 2;
    stream.WriteBuffer(&kind, 1);
    WriteString(stream, name);
    vcl::WriteLE<std::uint32_t>(stream, static_cast<std::uint32_t>(payload.size()));
    vcl::WriteLE<std::uint32_t>(stream, sizeHighWord);
    stream.WriteBuffer(payload.data(), static_cast<std::int64_t>(payload.size()));
    const auto bytes = stream.Bytes();
    return {bytes.begin(), bytes.end()};
}

// Any theme or class left over from an earlier test fails the test here, before anything is
// registered.
void EngineTest::SetUp() {
    ASSERT_EQ(CurrentTheme(), nullptr);
    ASSERT_EQ(ThemeManager().GetThemeCount(), 1);
    RegisterTheme(TStreamThemeA::StaticClass());
    RegisterTheme(TFileTheme::StaticClass());
    RegisterTheme(TBuiltInTheme::StaticClass());
    RegisterEngineClasses();
    AddThemeNotification(&m_Heard);
}

void EngineTest::TearDown() {
    // Lists made by NewList go first, while their theme classes are still registered and the
    // current theme still exists.
    m_Owner.DestroyComponents();
    RemoveThemeNotification(&m_Heard);
    if (CurrentTheme() != nullptr) {
        ReleaseTheme();
    }
    UnregisterTheme(TBuiltInTheme::StaticClass());
    UnregisterTheme(TFileTheme::StaticClass());
    UnregisterTheme(TStreamThemeA::StaticClass());
    // With the error_code overload a folder that was never made raises no exception.
    std::error_code error;
    std::filesystem::remove_all(ThemeFolder(), error);
}

// Each list is owned by m_Owner and destroyed in TearDown, so tests need not delete it; an empty
// name leaves that item with no theme set.
TVoThemeList* EngineTest::NewList(std::initializer_list<std::string> names) {
    auto* list = new TVoThemeList(&m_Owner);
    for (const std::string& name : names) {
        TVoThemeStream* item = list->Themes()->Add();
        if (!name.empty()) {
            TStreamThemeA theme;
            theme.SetThemeName(name);
            item->SetTheme(&theme);
        }
    }
    return list;
}

// The folder is named after the running test, for example vo_engine_EngineTest_Loads, so tests
// never share files. gtest's current_test_info is null outside a test, so this may only be called
// during one.
std::string EngineTest::ThemeFolder() const {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return (std::filesystem::temp_directory_path() /
            (std::string("vo_engine_") + info->test_suite_name() + "_" + info->name()))
        .string();
}

// Each call makes the folder if it is missing and writes the file anew.
std::string EngineTest::ThemeFilePath() const {
    std::filesystem::create_directories(ThemeFolder());
    const std::filesystem::path file = std::filesystem::path(ThemeFolder()) / "look.tsk";
    std::ofstream(file) << "test skin";
    return file.string();
}

} // namespace vo::test
