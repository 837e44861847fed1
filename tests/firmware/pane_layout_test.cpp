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
#include "tests/support/edit_lines.h"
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
    while (heading < lineCount && edit_lines::DisplayLine(pane, heading) != introduction.front()) {
        ++heading;
    }
    ASSERT_LT(heading, lineCount) << "no introduction heading in the pane";
    EXPECT_EQ(heading, 1) << "the row of triangles wrapped";
    for (std::size_t i = 1; i < introduction.size(); ++i) {
        EXPECT_EQ(edit_lines::DisplayLine(pane, heading + static_cast<int>(i)), introduction[i])
            << "display line " << heading + static_cast<int>(i);
    }

    form->Free();
    vcl::testing::RunUntilIdle();
}

} // namespace
