/*
 * Checks the module calls against the running process: its own module handle, the executable's
 * path compared with /proc/self/exe, what happens when the path buffer is too small, and how a
 * registered window class is tied to the process module while the built-in edit class answers
 * under either module.
 */
#include "platform/win/controls/controls.h"
#include "platform/win/error.h"
#include "platform/win/messages.h"
#include "platform/win/system/module.h"
#include "platform/win/windowing/window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(ModuleTest, TheProcessModuleNamesTheExecutableAndCutsToTheBuffer) {
    const win::HMODULE self = win::GetModuleHandleA(nullptr);
    ASSERT_NE(self, nullptr);
    // A system library name does not resolve to a module here: the lookup returns null and sets
    // ERROR_MOD_NOT_FOUND.
    EXPECT_EQ(win::GetModuleHandleA("user32.dll"), nullptr);
    EXPECT_EQ(win::GetLastError(), win::ERROR_MOD_NOT_FOUND);

    const std::string expected = std::filesystem::read_symlink("/proc/self/exe").string();
    char path[4096] = {};
    EXPECT_EQ(win::GetModuleFileNameA(nullptr, path, sizeof path), expected.size());
    EXPECT_EQ(path, expected);
    EXPECT_EQ(win::GetModuleFileNameA(self, path, sizeof path), expected.size());

    // Six '#' bytes: the call fills all six, keeping five path characters plus the terminator. It
    // returns the buffer size rather than the path length and sets ERROR_INSUFFICIENT_BUFFER.
    char small[6] = {'#', '#', '#', '#', '#', '#'};
    // Cleared first so that the error read back can only come from the truncating call.
    win::SetLastError(0);
    EXPECT_EQ(win::GetModuleFileNameA(nullptr, small, sizeof small), sizeof small);
    EXPECT_EQ(win::GetLastError(), win::ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(std::string(small), expected.substr(0, 5));
}

win::LRESULT PlainProc(win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l) {
    return win::DefWindowProcA(h, m, w, l);
}

// A class registered without a module belongs to the process: a lookup without a module (which
// means the system's classes) misses it, one with the process's module finds it.
TEST(ModuleTest, ClassesBelongToTheProcessModuleAndTheSystemsToNone) {
    constexpr char kName[] = "ModuleTestClass";
    win::WNDCLASSA wc;
    wc.lpfnWndProc = PlainProc;
    wc.lpszClassName = kName;
    ASSERT_NE(win::RegisterClassA(&wc), 0);
    const win::HINSTANCE self = win::GetModuleHandleA(nullptr);

    win::WNDCLASSA found;
    EXPECT_EQ(win::GetClassInfoA(nullptr, kName, &found), win::FALSE);
    ASSERT_NE(win::GetClassInfoA(self, kName, &found), win::FALSE);
    EXPECT_EQ(found.hInstance, self);
    EXPECT_NE(win::GetClassInfoA(nullptr, win::WC_EDITA, &found), win::FALSE);
    EXPECT_NE(win::GetClassInfoA(self, win::WC_EDITA, &found), win::FALSE);

    // Unregistering with no module misses the class, just as the lookup did; only the process
    // module removes it.
    EXPECT_EQ(win::UnregisterClassA(kName, nullptr), win::FALSE);
    EXPECT_NE(win::UnregisterClassA(kName, self), win::FALSE);
}

} // namespace
