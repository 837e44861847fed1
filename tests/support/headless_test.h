// The base of tests that make windows on the headless screen: the screen chosen before each test,
// every form the test made freed after it, and the queue drained both times.
#pragma once

#include "platform/vcl/controls.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/graphics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace headless {

// A toolkit colour as the headless screen reports pixels: 0x00RRGGBB.
[[nodiscard]] std::uint32_t ScreenRgb(vcl::TColor color);

// Reads a description in its text form into `form`, as a form reads its stored one.
void ReadFormText(const std::string& text, vcl::TForm& form);

class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A form of that client size, not yet shown; the application owns it.
    static vcl::TForm* MakeForm(const std::string& caption, int clientWidth, int clientHeight);
    // The screen pixel at a point of the control's client area.
    [[nodiscard]] static std::uint32_t PixelAt(const vcl::TControl& control, int x, int y);
};

} // namespace headless
