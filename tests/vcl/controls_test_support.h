// The form and the small recording classes the control, form and dialog tests share, and a
// fixture that runs on the headless screen and leaves no window behind.
#pragma once

#include "platform/vcl/comctrls.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/stdctrls.h"
#include "platform/vcl/testing/testing.h"
#include "tests/support/headless_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vcl_controls_test {

namespace vt = vcl::testing;

// Records its Loaded call, and what it could see then, in its form's log.
class TLoggedLabel : public vcl::TLabel {
    VCL_DECLARE_CLASS(TLoggedLabel)
public:
    explicit TLoggedLabel(vcl::TComponent* owner) : TLabel(owner) {}
    void Loaded() override;
};

class TLoggedButton : public vcl::TButton {
    VCL_DECLARE_CLASS(TLoggedButton)
public:
    explicit TLoggedButton(vcl::TComponent* owner) : TButton(owner) {}
    void Loaded() override;
};

// The form of data/controls_form.dfm.
class TControlsTestForm : public vcl::TForm {
    VCL_DECLARE_CLASS(TControlsTestForm)
public:
    explicit TControlsTestForm(vcl::TComponent* owner) : TForm(owner) {}

    void FormCreate(vcl::TObject* sender);
    void Button_DownloadClick(vcl::TObject* sender);
    void Button_Exit_SystemClick(vcl::TObject* sender);
    void MenuClick(vcl::TObject* sender);
    void Loaded() override;

    [[nodiscard]] vcl::TMemo* Memo() const;
    [[nodiscard]] vcl::TProgressBar* Progress() const;
    [[nodiscard]] vcl::TButton* Download() const;
    [[nodiscard]] vcl::TButton* Exit() const;

    std::vector<std::string> LoadLog;
    std::vector<std::string> Events;
    // Runs inside the Upgrade click handler when set.
    std::function<void()> OnDownload;
};

void RegisterTestControls();

using headless::ScreenRgb;

// The test controls registered before each test.
class HeadlessTest : public headless::HeadlessTest {
protected:
    void SetUp() override;
    // A plain form of the given client size, not yet shown.
    static vcl::TForm* NewForm(int clientWidth = 300, int clientHeight = 200) {
        return MakeForm("Test form", clientWidth, clientHeight);
    }
};

} // namespace vcl_controls_test
