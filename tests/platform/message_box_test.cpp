/*
 * Drives a modal message box from inside its own message loop. Run posts a private message to the
 * owner and then calls MessageBoxA. When the box's loop dispatches that message, the owner's
 * answer hook finds the box by its caption, records what it shows and whether the owner is
 * enabled, and then hands the box to the test's callback to press keys or click. Each test checks
 * the return value and the recorded state after MessageBoxA returns. The tests cover the answer of
 * each key and the close command, wrapping and centring on the owner, icons and caption hit
 * testing, layout at 192 dots per inch, and a destroyed owner.
 */
#include "control_test_support.h"

#include "platform/win/controls/dialog.h"
#include "platform/win/windowing/backend_host.h"
#include "platform/win/windowing/paint.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

using namespace win;
using control_test::ControlTest;

// Placed above WM_APP, so it cannot be mistaken for a system message; the answer hook acts only on
// this value.
constexpr UINT kDrive = WM_APP + 1;
// The dialog item id under which the tests find the box's text label, both to read its text and to
// measure it.
constexpr int kTextId = 0xFFFF;

// Runs the message box with `drive` called from inside its own message loop, where a person's
// input would arrive.
class MessageBoxTest : public ControlTest {
protected:
    // Returns whatever MessageBoxA returns. The hook installed here is how the test gets control
    // while MessageBoxA is still blocking; any message other than kDrive returns false and is left
    // alone.
    int Run(const char* text, const char* caption, UINT type, std::function<void(HWND box)> drive) {
        m_Answer = [this, caption, drive](UINT msg, WPARAM, LPARAM, LRESULT* result) {
            if (msg != kDrive) {
                return false;
            }
            // The lookup is by caption, so a test must not leave a window with the same caption
            // behind. If nothing is found, m_SeenBox stays null and drive is not called.
            const HWND box = automation::FindTopLevel(caption);
            m_SeenBox = box;
            // Read while the box is up, so the first test can tell that the owner was disabled
            // during the box and enabled again afterwards.
            m_OwnerEnabledWhileShown = IsWindowEnabled(m_Parent) != FALSE;
            if (box != nullptr) {
                m_ShownText = TextOf(GetDlgItem(box, kTextId));
                drive(box);
            }
            *result = 0;
            return true;
        };
        // Posted rather than sent, so the message waits in the queue until MessageBoxA's own loop
        // takes it, at which point the box exists. It must be posted before the call, because the
        // call does not return until the box is answered.
        PostMessageA(m_Parent, kDrive, 0, 0);
        return MessageBoxA(m_Parent, text, caption, type);
    }

    // A full key down and key up on the headless screen, which the box receives as keyboard input
    // while its loop runs.
    static void Press(unsigned key) {
        automation::Screen().KeyDown(key);
        automation::Screen().KeyUp(key);
    }

    // Filled in by the answer hook; tests read them only after Run returns.
    HWND m_SeenBox = nullptr;
    // Starts true, so a box that was never seen cannot pass the expectation that the owner was
    // disabled.
    bool m_OwnerEnabledWhileShown = true;
    std::string m_ShownText;
};

// Clicks the centre of the OK button with the pointer; for a button at {100, 200, 180, 226} the
// click lands at (140, 213).
TEST_F(MessageBoxTest, BlocksUntilOkIsClickedThenGivesTheOwnerBack) {
    const int result =
        Run("The phone was upgraded.", "Upgrade", MB_OK | MB_ICONINFORMATION, [](HWND box) {
            RECT ok{};
            GetWindowRect(GetDlgItem(box, IDOK), &ok);
            backend::HeadlessBackend& s = automation::Screen();
            s.MovePointer({(ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2});
            s.PressButton(backend::PointerButton::Left);
            s.ReleaseButton(backend::PointerButton::Left);
        });
    EXPECT_EQ(result, IDOK);
    // A hard stop, because the checks below are only meaningful once the box was actually found.
    ASSERT_NE(m_SeenBox, nullptr);
    EXPECT_EQ(m_ShownText, "The phone was upgraded.");
    EXPECT_FALSE(m_OwnerEnabledWhileShown);
    EXPECT_TRUE(IsWindowEnabled(m_Parent));
    // Once MessageBoxA returns, the box window is destroyed and no top-level window with its
    // caption remains.
    EXPECT_FALSE(IsWindow(m_SeenBox));
    EXPECT_EQ(automation::FindTopLevel("Upgrade"), nullptr);
}

// Each row shows a fresh box. After every row the caption must be gone, or the next row's lookup
// could find the stale box.
TEST_F(MessageBoxTest, KeysAndTheCloseCommandAnswerLikeTheInterface) {
    struct Case {
        UINT type;
        std::function<void(HWND)> act;
        int result;
    };
    // key makes an action that presses one virtual key; close posts the system close command to
    // the box itself.
    const auto key = [](unsigned vk) { return [vk](HWND) { Press(vk); }; };
    const auto close = [](HWND box) { PostMessageA(box, WM_SYSCOMMAND, SC_CLOSE, 0); };
    const Case cases[] = {
        {MB_OK, key(VK_RETURN), IDOK},
        {MB_OK, key(VK_ESCAPE), IDOK},
        {MB_OK, key(VK_SPACE), IDOK},
        {MB_OK, close, IDOK},
        {MB_OKCANCEL, key(VK_ESCAPE), IDCANCEL},
        {MB_OKCANCEL, close, IDCANCEL},
        {MB_OKCANCEL | MB_DEFBUTTON2, key(VK_RETURN), IDCANCEL},
        {MB_OKCANCEL,
         [](HWND) {
             // Tab moves the focus from the default OK onto Cancel, so Return then presses Cancel.
             Press(VK_TAB);
             Press(VK_RETURN);
         },
         IDCANCEL},
        {MB_YESNO, key(VK_RETURN), IDYES},
        // Without a Cancel button Escape does nothing; Tab and Space then answer No.
        {MB_YESNO,
         [](HWND) {
             // Escape is expected to be ignored here, so Tab and Space still have to act on a box
             // that is open.
             Press(VK_ESCAPE);
             Press(VK_TAB);
             Press(VK_SPACE);
         },
         IDNO},
    };
    for (const Case& c : cases) {
        // Types repeat across rows, so the printed type narrows a failure down but does not always
        // name the exact row.
        EXPECT_EQ(Run("Continue?", "Question", c.type, c.act), c.result) << "type " << c.type;
        EXPECT_EQ(automation::FindTopLevel("Question"), nullptr);
    }
}

// Sixty repetitions of "word " make a 300-character text. The owner is moved to 200,100 with size
// 900 x 600, so the box should centre on (650, 400).
TEST_F(MessageBoxTest, LongTextWrapsIntoATallerBoxCentredOnTheOwner) {
    std::string text;
    for (int i = 0; i < 60; ++i) {
        text += "word ";
    }
    MoveWindow(m_Parent, 200, 100, 900, 600, TRUE);
    RECT box{};
    RECT label{};
    // The rectangles are captured inside the callback, because the box is destroyed by the time
    // Run returns.
    Run(text.c_str(), "Long", MB_OK, [&](HWND hwnd) {
        GetWindowRect(hwnd, &box);
        GetWindowRect(GetDlgItem(hwnd, kTextId), &label);
        Press(VK_RETURN);
    });
    RECT owner{};
    GetWindowRect(m_Parent, &owner);
    EXPECT_EQ(m_ShownText, text);
    EXPECT_GT(label.bottom - label.top, 30); // more than two lines
    EXPECT_LT(box.right - box.left, 1280);
    // A tolerance of 1 covers the rounding when an odd width or height is halved.
    EXPECT_NEAR((box.left + box.right) / 2, (owner.left + owner.right) / 2, 1);
    EXPECT_NEAR((box.top + box.bottom) / 2, (owner.top + owner.bottom) / 2, 1);
}

// The body shows the icon the call asks for, drawn by the system icons, and nothing when it asks
// for none; the caption never shows a picture of its own, since nobody gave the box an icon.
TEST_F(MessageBoxTest, ShowsTheIconTheCallAsksForAndNoCaptionPicture) {
    constexpr int kIconId = 0x14;
    struct Case {
        const char* name;
        UINT type;
        COLORREF body; // at (8, 16) of the icon; 0 when there is no icon
    };
    const Case cases[] = {
        {"none", MB_OK, 0},
        {"information", MB_OK | MB_ICONINFORMATION, RGB(0x20, 0x50, 0xD0)},
        {"warning", MB_OK | MB_ICONWARNING, RGB(0xF0, 0xD0, 0x00)},
        {"error", MB_OK | MB_ICONERROR, RGB(0xE0, 0x20, 0x20)},
    };
    // Made once before the loop, so every case can write its screenshot there.
    std::filesystem::create_directories(VO_ARTIFACT_DIR);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These defaults stand when the box has no icon control, which is what the "none" row
        // expects.
        bool hasIcon = false;
        COLORREF body = 0;
        LRESULT captionStartHit = 0;
        Run("Upgrade Complete.", "Box", c.type, [&](HWND box) {
            // Forces an immediate paint of the frame and all children, so the sampled pixels come
            // from the box as it is drawn now.
            RedrawWindow(box, nullptr, nullptr,
                         RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
            RECT window{};
            GetWindowRect(box, &window);
            if (const HWND icon = GetDlgItem(box, kIconId); icon != nullptr) {
                hasIcon = true;
                RECT at{};
                GetWindowRect(icon, &at);
                // The icon's screen rectangle is shifted by the window origin to give window
                // coordinates, then moved 8 right and 16 down into the icon.
                const std::uint32_t argb = automation::WindowPixel(box, at.left - window.left + 8,
                                                                   at.top - window.top + 16);
                // Splits the 0xAARRGGBB pixel and repacks it as a COLORREF, which holds red in its
                // low byte; for example 0xFF2050D0 becomes RGB(0x20, 0x50, 0xD0).
                body = RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
            }
            // Where a caption icon would stand, the caption itself answers.
            POINT client{0, 0};
            ClientToScreen(box, &client);
            // The gap between the client origin and the window's left edge is taken as the border
            // width. For a window top of 100, client y of 130 and a border of 4, the probe row is
            // 100 + 34 / 2 = 117.
            const int frame = client.x - window.left;
            const int captionMiddle = window.top + (client.y - window.top + frame) / 2;
            // Hit testing takes screen coordinates packed with MAKELPARAM. The probe sits 4 pixels
            // inside the left border, where a caption icon would be.
            captionStartHit = SendMessageA(box, WM_NCHITTEST, 0,
                                           MAKELPARAM(window.left + frame + 4, captionMiddle));
            (void)automation::ScreenshotWindow(box, std::string(VO_ARTIFACT_DIR) + "/message_box_" +
                                                        c.name + ".png");
            Press(VK_RETURN);
        });
        // Ties the presence of an icon control to whether the row expects a colour, so the "none"
        // row demands no icon at all.
        EXPECT_EQ(hasIcon, c.body != 0);
        EXPECT_EQ(body, c.body);
        EXPECT_EQ(captionStartHit, HTCAPTION);
    }
}

// On a screen of 192 dots per inch the box is laid out and drawn at twice its lengths: the icon
// drawn at 64 pixels (its mark four pixels wide, not a blurred 32), the buttons 150 x 46, the
// text in a font twice as high.
class ScaledMessageBoxTest : public MessageBoxTest {
protected:
    // The screen's density can be chosen only once per process. A headless screen at 192 is
    // installed only if none exists, the test is skipped if another density is already in place,
    // and this happens before the base SetUp runs.
    void SetUp() override {
        if (backend_host::InstalledBackend() == nullptr) {
            ASSERT_TRUE(backend_host::UseBackend(std::make_unique<backend::HeadlessBackend>(
                backend::HeadlessBackend::kDefaultWidth, backend::HeadlessBackend::kDefaultHeight,
                kDensity)));
        } else if (backend_host::InstalledBackend()->PixelsPerInch() != kDensity) {
            GTEST_SKIP() << "another test chose the screen in this process";
        }
        MessageBoxTest::SetUp();
    }
    static constexpr int kDensity = 192;
};

TEST_F(ScaledMessageBoxTest, IsLaidOutAndDrawnAtTheScreensDensity) {
    constexpr int kIconId = 0x14;
    RECT window{};
    RECT icon{};
    RECT ok{};
    RECT label{};
    std::uint32_t markPixel = 0;
    std::uint32_t beside = 0;
    Run("Upgrade Complete.", "Scaled", MB_OK | MB_ICONINFORMATION, [&](HWND box) {
        RedrawWindow(box, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
        GetWindowRect(box, &window);
        GetWindowRect(GetDlgItem(box, kIconId), &icon);
        GetWindowRect(GetDlgItem(box, IDOK), &ok);
        GetWindowRect(GetDlgItem(box, kTextId), &label);
        // The information mark is the design's columns 15 and 16: 30 to 33 at twice the size.
        markPixel =
            automation::WindowPixel(box, icon.left - window.left + 30, icon.top - window.top + 40);
        // Two pixels to the left of the mark, in the icon's body, so a blurred or one-pixel-wide
        // mark would fail either this pixel or the one above.
        beside =
            automation::WindowPixel(box, icon.left - window.left + 28, icon.top - window.top + 40);
        std::filesystem::create_directories(VO_ARTIFACT_DIR);
        (void)automation::ScreenshotWindow(box, std::string(VO_ARTIFACT_DIR) +
                                                    "/message_box_information_2x.png");
        Press(VK_RETURN);
    });
    EXPECT_EQ(icon.right - icon.left, 64);
    EXPECT_EQ(icon.bottom - icon.top, 64);
    // The alpha byte is masked off, so only the colour is compared.
    EXPECT_EQ(markPixel & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(beside & 0xFFFFFF, 0x2050D0u);
    EXPECT_EQ(ok.right - ok.left, 150);
    EXPECT_EQ(ok.bottom - ok.top, 46);
    // One line of an 11-pixel font is 13 or 14 pixels at 96 dots per inch.
    EXPECT_GE(label.bottom - label.top, 24);
    EXPECT_EQ(label.left - icon.right, 24); // the margin between icon and text
}

// A window that is created and then destroyed leaves a handle that no longer names a window;
// MessageBoxA must then return 0 instead of showing a box.
TEST_F(MessageBoxTest, AnInvalidOwnerFails) {
    const HWND gone = MakeTopLevel(nullptr, WS_OVERLAPPED, {0, 0, 10, 10});
    DestroyWindow(gone);
    EXPECT_EQ(MessageBoxA(gone, "text", "caption", MB_OK), 0);
}

} // namespace
