// What the frame's window-state tests share: a form read from a description with a "Aqua" frame
// (through a theme link, as the application has it), and the screen points of its parts.
#pragma once

#include "platform/vcl/filer.h"
#include "platform/vcl/object_text.h"
#include "platform/win/automation/automation.h"
#include "platform/win/menus/menu.h"
#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/window.h"
#include "skin/rv3/Theme_rv3.h"
#include "skin/theme/Vo_engine.h"
#include "tests/controls/controls_fixture.h"
#include "tests/support/window_rect.h"

#include <cctype>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace vo::controls_test {

// The popup menu's window while one is shown, else null.
inline win::HWND MenuWindow() {
    const win::HWND menu = win::FindWindowA("#32768", nullptr);
    return menu != nullptr && win::IsWindowVisible(menu) != 0 ? menu : nullptr;
}

// A script step: once a popup menu is shown, keeps its screen rectangle and ends it.
inline std::function<bool()> RecordAndEndMenu(TRect& menu) {
    return [&menu] {
        const win::HWND hwnd = MenuWindow();
        if (hwnd == nullptr) {
            return false;
        }
        win::GetWindowRect(hwnd, &menu);
        win::EndMenu();
        return true;
    };
}

class FormStatesTest : public HeadlessTest {
protected:
    static constexpr const char* kAquaFile = VO_AQUA_SKIN;
    static constexpr TRect kStart{120, 90, 520, 390};

    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_TRUE(std::filesystem::exists(kAquaFile)) << kAquaFile;
        RegisterEngineClasses();
        RegisterControlClasses();
        RegisterRv3Theme();
        automation::Screen().SetTrayAvailable(true);
    }

    void TearDown() override {
        HeadlessTest::TearDown();
        automation::Screen().SetTrayAvailable(true);
    }

    // `frameProperties` are extra lines of the frame's object.
    TVoForm* ReadForm(const std::string& frameProperties = "", const TRect& bounds = kStart) {
        m_Form = ReadFormAt("States test", bounds, frameProperties);
        m_Frame = dynamic_cast<TVoForm*>(m_Form->FindComponent("VoForm1"));
        EXPECT_NE(m_Frame, nullptr);
        if (m_Frame != nullptr) {
            EXPECT_TRUE(m_Frame->Defined()) << "Aqua draws the frame";
        }
        return m_Frame;
    }

    // A further shown form with a frame "VoForm1" through its own link to "Aqua".
    static vcl::TForm* ReadFormAt(const std::string& caption, const TRect& bounds,
                                  const std::string& frameProperties = "") {
        // Forms are named after their captions, so that several can stand side by side.
        std::string name;
        for (const char ch : caption) {
            if (std::isalnum(static_cast<unsigned char>(ch)) != 0) {
                name += ch;
            }
        }
        const std::string text = "object " + name +
                                 "Form: TForm\n"
                                 "  Left = " +
                                 std::to_string(bounds.left) +
                                 "\n  Top = " + std::to_string(bounds.top) +
                                 "\n  Width = " + std::to_string(bounds.right - bounds.left) +
                                 "\n  Height = " + std::to_string(bounds.bottom - bounds.top) +
                                 "\n  Caption = '" + caption +
                                 "'\n"
                                 "  object VoThemeLink1: TVoThemeLink\n"
                                 "    ThemeFile = '" +
                                 std::string(kAquaFile) +
                                 "'\n  end\n"
                                 "  object VoForm1: TVoForm\n"
                                 "    ThemeLink = VoThemeLink1\n" +
                                 frameProperties + "  end\nend\n";
        auto* form = new vcl::TForm(vcl::Application); // owned by the application
        headless::ReadFormText(text, *form);
        form->Show();
        vcl::testing::RunUntilIdle();
        return form;
    }

    [[nodiscard]] win::HWND Hwnd() const { return m_Form->Handle(); }

    [[nodiscard]] TRect WindowRect() const { return wintest::WindowRectOf(Hwnd()); }

    [[nodiscard]] win::POINT ScreenOf(TPoint window) const {
        const TRect r = WindowRect();
        return {r.left + window.x, r.top + window.y};
    }

    [[nodiscard]] win::POINT ButtonPoint(TVoBorderIcon icon) const {
        const TRect b = m_Frame->GetCaptionButtonRect(icon);
        EXPECT_LT(b.left, b.right) << "the button is drawn";
        return ScreenOf({(b.left + b.right) / 2, (b.top + b.bottom) / 2});
    }

    // A point of the frame that hit-tests as `part`, searched along a line of the window.
    [[nodiscard]] std::optional<TPoint> PartPoint(TvoWindowHitTest part, bool alongRow,
                                                  int at) const {
        const TRect r = WindowRect();
        const int length = alongRow ? r.right - r.left : r.bottom - r.top;
        for (int i = 0; i < length; ++i) {
            const TPoint p = alongRow ? TPoint{i, at} : TPoint{at, i};
            if (m_Frame->GetHitTest(p.x, p.y) == part) {
                return p;
            }
        }
        return std::nullopt;
    }

    // A caption point between the buttons' area and the left.
    [[nodiscard]] win::POINT CaptionPoint() const {
        const TRect cb = m_Frame->GetClientBounds();
        const auto p = PartPoint(qwhtCaption, true, cb.top / 2);
        EXPECT_TRUE(p.has_value());
        return ScreenOf(p.value_or(TPoint{}));
    }

    [[nodiscard]] int InsetsHeight() const {
        const TRect cb = m_Frame->GetClientBounds();
        return cb.top + (m_Frame->FrameHeight() - cb.bottom);
    }

    vcl::TForm* m_Form = nullptr;
    TVoForm* m_Frame = nullptr;
};

} // namespace vo::controls_test
