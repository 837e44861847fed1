// What the theme store tests share: the theme classes they register, a subscriber that records
// what the registry tells it, and lists of stored test themes.
#pragma once

#include "skin/theme/Vo_engine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace vo::test {

struct Heard {
    win::UINT msg;
    win::WPARAM code; // the link itself for SNM_LINKCHANGED
    bool operator==(const Heard&) const = default;
};

inline constexpr Heard kBefore{SNM_THEMEMESSAGE, smBeforeChange};
inline constexpr Heard kAfter{SNM_THEMEMESSAGE, smAfterChange};
inline constexpr Heard kSet{SNM_THEMEMESSAGE, smThemeSet};
inline constexpr Heard kChanged{SNM_THEMEMESSAGE, smThemeChanged};
inline constexpr Heard kReleased{SNM_THEMEMESSAGE, smThemeReleased};
inline constexpr Heard kRepaint{SNM_THEMEMESSAGE, smRepaint};
[[nodiscard]] Heard LinkChanged(const TvoCustomThemeLink* link);

class RecordingTarget : public vcl::TObject, public TvoNotificationTarget {
public:
    void Dispatch(vcl::TMessage& message) override {
        Notes.push_back({message.Msg, message.WParam});
    }
    std::vector<Heard> Notes;
};

// The payload that a TStreamThemeA named `name` saves.
[[nodiscard]] std::vector<std::uint8_t> StreamThemeBytes(const std::string& name);
// A "ThemeStream" value of kind 2 holding `payload` under `name`.
[[nodiscard]] std::vector<std::uint8_t> StoredEnvelope(const std::string& name,
                                                       const std::vector<std::uint8_t>& payload,
                                                       std::uint32_t sizeHighWord = 0);

// Registers the stream, file and built-in test theme classes and the store's classes; every test
// starts and ends with no current theme.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A list owned by m_Owner with one item per name, each holding a TStreamThemeA of that name;
    // an empty name makes an empty item.
    TVoThemeList* NewList(std::initializer_list<std::string> names);
    // A file that the file test theme claims, made in a folder of the test's own.
    [[nodiscard]] std::string ThemeFilePath() const;
    [[nodiscard]] std::string ThemeFolder() const;

    vcl::TComponent m_Owner{nullptr};
    RecordingTarget m_Heard;
};

} // namespace vo::test
