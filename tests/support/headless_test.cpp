/*
 * Helpers for tests on the headless screen: turning toolkit colours into the screen's pixel form,
 * reading a form from its text description, and a fixture that frees every form after each test
 * and drains the queue.
 */
#include "tests/support/headless_test.h"

#include "platform/vcl/filer.h"
#include "platform/vcl/object_text.h"
#include "platform/vcl/streams.h"
#include "platform/vcl/testing/testing.h"
#include "platform/win/automation/automation.h"
#include "platform/win/types.h"

namespace headless {

std::uint32_t ScreenRgb(vcl::TColor color) {
    const win::COLORREF c = vcl::ColorToRGB(color);
    // Example: a colour whose RGB is red 0x12, green 0x34, blue 0x56 gives 0x00123456.
    return (static_cast<std::uint32_t>(win::GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(win::GetGValue(c)) << 8) | win::GetBValue(c);
}

void ReadFormText(const std::string& text, vcl::TForm& form) {
    const std::vector<std::uint8_t> binary = vcl::ObjectTextToBinary(text);
    vcl::TMemoryStream stream;
    stream.WriteBuffer(binary.data(), static_cast<std::int64_t>(binary.size()));
    stream.SetPosition(0);
    vcl::ReadComponentRes(stream, form);
}

void HeadlessTest::SetUp() {
    vcl::testing::UseHeadlessScreen();
    vcl::testing::RunUntilIdle();
}

void HeadlessTest::TearDown() {
    // Frees the last form each time; the loop ends only because freeing a form takes it off the
    // screen's list.
    while (vcl::Screen->FormCount() > 0) {
        vcl::Screen->Forms(vcl::Screen->FormCount() - 1)->Free();
    }
    vcl::testing::RunUntilIdle();
}

vcl::TForm* HeadlessTest::MakeForm(const std::string& caption, int clientWidth, int clientHeight) {
    auto* form = new vcl::TForm(vcl::Application); // owned by the application
    form->SetCaption(caption);
    form->SetBounds(40, 40, 100, 100);
    form->SetClientWidth(clientWidth);
    form->SetClientHeight(clientHeight);
    return form;
}

std::uint32_t HeadlessTest::PixelAt(const vcl::TControl& control, int x, int y) {
    const vcl::TPoint screen = control.ClientToScreen({x, y});
    return automation::ScreenPixel(screen);
}

} // namespace headless
