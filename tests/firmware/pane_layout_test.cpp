// The main window's pane as a person sees it: each line of the introduction on one display line,
// none wrapped by a face wider than the one the pane was laid out for.
#include "app/application.h"
#include "firmware/Unit1.h"
#include "firmware/image.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/stdctrls.h"
#include "platform/vcl/testing/testing.h"
#include "platform/win/controls/controls.h"
#include "platform/win/windowing/message_queue.h"
#include "tests/support/main_form_pane.h"
#include "tests/support/scratch_dir.h"
#include "tools/make-image/image_maker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The display line `index` of an edit window, as EM_GETLINE copies it.
std::string DisplayLine(win::HWND edit, int index) {
    const auto start =
        win::SendMessageA(edit, win::EM_LINEINDEX, static_cast<win::WPARAM>(index), 0);
    const auto length =
        win::SendMessageA(edit, win::EM_LINELENGTH, static_cast<win::WPARAM>(start), 0);
    std::string line(static_cast<std::size_t>(std::max<win::LRESULT>(length, 1)) + 1, '\0');
    // EM_GETLINE takes the buffer's size in its first word.
    const auto size = static_cast<win::WORD>(line.size());
    std::memcpy(line.data(), &size, sizeof size);
    const auto copied = win::SendMessageA(edit, win::EM_GETLINE, static_cast<win::WPARAM>(index),
                                          reinterpret_cast<win::LPARAM>(line.data()));
    line.resize(static_cast<std::size_t>(copied));
    return line;
}

TEST(PaneLayoutTest, TheIntroductionShowsEachOfItsLinesUnwrapped) {
    // The start-up test reads the image under its fixed name from the working directory.
    const scratch::TScratchDir dir("pane-layout");
    ASSERT_TRUE(dir.Made());
    const scratch::TWorkingDirectory inDir(dir.Path());
    {
        const auto image = makeimage::MakeImage(makeimage::kMinimumSize, 1);
        ASSERT_TRUE(image.has_value());
        std::ofstream out(kFixedImageFileName, std::ios::binary);
        out.write(reinterpret_cast<const char*>(image->data()),
                  static_cast<std::streamsize>(image->size()));
    }

    vcl::testing::UseHeadlessScreen();
    PrepareApplication();
    TForm1* form = nullptr;
    vcl::Application->CreateForm(TForm1::StaticClass(), &form);
    ASSERT_NE(form, nullptr);
    form->Show();
    vcl::testing::RunUntilIdle();

    const win::HWND pane = form->mReceive->Handle();
    // The heading and the five lines under it, as the description stores them.
    const std::vector<std::string>& stored = vo::memo_pane::MainFormPane().lines;
    ASSERT_GE(stored.size(), 7U);
    ASSERT_EQ(stored[1], "\xE2\x97\x8FIntroduction:");
    const std::vector<std::string> introduction(stored.begin() + 1, stored.begin() + 7);
    // The row of triangles above the heading is a rule across the pane: one display line.
    const auto lineCount = win::SendMessageA(pane, win::EM_GETLINECOUNT, 0, 0);
    int heading = 0;
    while (heading < lineCount && DisplayLine(pane, heading) != introduction.front()) {
        ++heading;
    }
    ASSERT_LT(heading, lineCount) << "no introduction heading in the pane";
    EXPECT_EQ(heading, 1) << "the row of triangles wrapped";
    for (std::size_t i = 1; i < introduction.size(); ++i) {
        EXPECT_EQ(DisplayLine(pane, heading + static_cast<int>(i)), introduction[i])
            << "display line " << heading + static_cast<int>(i);
    }

    form->Free();
    vcl::testing::RunUntilIdle();
}

} // namespace
