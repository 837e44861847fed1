// Forms, the application object and the screen: top-level windows made from stored
// descriptions, the message loop with keyboard navigation and modal loops, and the process-wide
// Application and Screen objects.
#pragma once

#include "platform/vcl/controls.h"
#include "platform/vcl/graphics.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vcl {

enum class TFormBorderStyle : std::uint8_t {
    bsNone,
    bsSingle,
    bsSizeable,
    bsDialog,
    bsToolWindow,
    bsSizeToolWin
};
using TBorderStyle = TFormBorderStyle;
using enum TFormBorderStyle;

enum class TBorderIcon : std::uint8_t { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;
using enum TBorderIcon;

enum class TPosition : std::uint8_t {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter,
};
using enum TPosition;

enum class TWindowState : std::uint8_t { wsNormal, wsMinimized, wsMaximized };
using enum TWindowState;

enum class TCloseAction : std::uint8_t { caNone, caHide, caFree, caMinimize };
using enum TCloseAction;

using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;

using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;
using TCloseQueryEvent = std::function<void(TObject* sender, bool& canClose)>;

// Limits on a form's size; zero means no limit.
class TSizeConstraints : public TPersistent {
    VCL_DECLARE_CLASS(TSizeConstraints)
public:
    [[nodiscard]] int MinWidth() const { return m_MinWidth; }
    void SetMinWidth(int value) {
        m_MinWidth = value;
        Changed();
    }
    [[nodiscard]] int MinHeight() const { return m_MinHeight; }
    void SetMinHeight(int value) {
        m_MinHeight = value;
        Changed();
    }
    [[nodiscard]] int MaxWidth() const { return m_MaxWidth; }
    void SetMaxWidth(int value) {
        m_MaxWidth = value;
        Changed();
    }
    [[nodiscard]] int MaxHeight() const { return m_MaxHeight; }
    void SetMaxHeight(int value) {
        m_MaxHeight = value;
        Changed();
    }
    void SetOnChange(TNotifyEvent value) { m_OnChange = std::move(value); }
    // The size limited by the constraints.
    void Apply(int& width, int& height) const;

private:
    void Changed() {
        if (m_OnChange) {
            m_OnChange(this);
        }
    }
    int m_MinWidth = 0;
    int m_MinHeight = 0;
    int m_MaxWidth = 0;
    int m_MaxHeight = 0;
    TNotifyEvent m_OnChange;
};

class TCustomForm : public TScrollingWinControl {
    VCL_DECLARE_CLASS(TCustomForm)
public:
    explicit TCustomForm(TComponent* owner);
    ~TCustomForm() override;

    // Fills the form from the description embedded under its class name.
    void ReadFromResource();

    [[nodiscard]] TFormBorderStyle BorderStyle() const { return m_BorderStyle; }
    void SetBorderStyle(TFormBorderStyle value);
    [[nodiscard]] TBorderIcons BorderIcons() const { return m_BorderIcons; }
    void SetBorderIcons(TBorderIcons value);
    [[nodiscard]] TPosition Position() const { return m_Position; }
    void SetPosition(TPosition value) { m_Position = value; }
    [[nodiscard]] TWindowState WindowState() const { return m_WindowState; }
    void SetWindowState(TWindowState value);
    [[nodiscard]] bool AutoSize() const { return m_AutoSize; }
    void SetAutoSize(bool value);
    [[nodiscard]] TIcon* Icon() const { return m_Icon.get(); }
    void SetIcon(const TIcon* value) { m_Icon->Assign(value); }
    [[nodiscard]] TSizeConstraints* Constraints() const { return m_Constraints.get(); }
    [[nodiscard]] bool KeyPreview() const { return m_KeyPreview; }
    void SetKeyPreview(bool value) { m_KeyPreview = value; }

    void SetClientWidth(int value) override;
    void SetClientHeight(int value) override;
    [[nodiscard]] int StoredClientWidth() const { return ClientWidth(); }
    [[nodiscard]] int StoredClientHeight() const { return ClientHeight(); }

    [[nodiscard]] TWinControl* ActiveControl() const { return m_ActiveControl; }
    void SetActiveControl(TWinControl* control);
    void FocusControl(TWinControl* control);
    // Called when `control` got the focus; sends CM_EXIT, CM_ENTER and CM_FOCUSCHANGED.
    void SetFocusedControl(TWinControl* control);
    // Forgets the active control when it is `control` or inside it.
    void DefocusControl(TControl* control, bool removing);
    [[nodiscard]] bool Active() const { return m_Active; }

    [[nodiscard]] TModalResult ModalResult() const { return m_ModalResult; }
    void SetModalResult(TModalResult value) { m_ModalResult = value; }
    [[nodiscard]] bool Modal() const { return m_Modal; }
    virtual TModalResult ShowModal();
    void Close();
    [[nodiscard]] virtual bool CloseQuery();
    // Frees the form once the messages already waiting for it have been handled.
    void Release();
    void BringToFrontWindow();

    [[nodiscard]] const TNotifyEvent& OnCreate() const { return m_OnCreate; }
    void SetOnCreate(TNotifyEvent value) { m_OnCreate = std::move(value); }
    [[nodiscard]] const TNotifyEvent& OnDestroy() const { return m_OnDestroy; }
    void SetOnDestroy(TNotifyEvent value) { m_OnDestroy = std::move(value); }
    [[nodiscard]] const TNotifyEvent& OnShow() const { return m_OnShow; }
    void SetOnShow(TNotifyEvent value) { m_OnShow = std::move(value); }
    [[nodiscard]] const TNotifyEvent& OnHide() const { return m_OnHide; }
    void SetOnHide(TNotifyEvent value) { m_OnHide = std::move(value); }
    [[nodiscard]] const TNotifyEvent& OnActivate() const { return m_OnActivate; }
    void SetOnActivate(TNotifyEvent value) { m_OnActivate = std::move(value); }
    [[nodiscard]] const TNotifyEvent& OnDeactivate() const { return m_OnDeactivate; }
    void SetOnDeactivate(TNotifyEvent value) { m_OnDeactivate = std::move(value); }
    [[nodiscard]] const TCloseEvent& OnClose() const { return m_OnClose; }
    void SetOnClose(TCloseEvent value) { m_OnClose = std::move(value); }
    [[nodiscard]] const TCloseQueryEvent& OnCloseQuery() const { return m_OnCloseQuery; }
    void SetOnCloseQuery(TCloseQueryEvent value) { m_OnCloseQuery = std::move(value); }

    // Accepted in descriptions for compatibility; they do not change anything here.
    [[nodiscard]] bool OldCreateOrder() const { return m_OldCreateOrder; }
    void SetOldCreateOrder(bool value) { m_OldCreateOrder = value; }
    [[nodiscard]] int PixelsPerInch() const { return m_PixelsPerInch; }
    void SetPixelsPerInch(int value) { m_PixelsPerInch = value; }
    [[nodiscard]] int TextHeight() const { return m_TextHeight; }
    void SetTextHeight(int value) { m_TextHeight = value; }
    [[nodiscard]] bool Scaled() const { return m_Scaled; }
    void SetScaled(bool value) { m_Scaled = value; }

    // Reads the description, then scales the form once from the density it was laid out at
    // (PixelsPerInch, 96 when not given) to the screen's, when Scaled.
    void ReadState(TReader& reader) override;
    // Runs OnCreate; the application calls it once the description has been read.
    virtual void DoCreate();
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void Dispatch(TMessage& message) override;
    void GetChildren(const TGetChildProc& proc, TComponent* root) override;
    [[nodiscard]] bool HasParent() const override { return false; }

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void AlignControls(TControl* control, TRect& rect) override;
    // The form keeps its place on the screen; its size, constraints, font and children scale.
    void ChangeScale(int multiplier, int divider) override;
    virtual void DoClose(TCloseAction& action);
    virtual void DoShow();
    virtual void DoHide();
    // Sizes the form to fit its children when AutoSize is on.
    void AdjustSize();

private:
    void ApplyPosition();
    void ScaleToScreen();
    void ShowingChanged();
    void CMDialogKey(TMessage& message);
    void CloseModal();
    [[nodiscard]] bool DesignSizeApplied() const {
        return m_PendingClientWidth < 0 && m_PendingClientHeight < 0;
    }

    TFormBorderStyle m_BorderStyle = TFormBorderStyle::bsSizeable;
    TBorderIcons m_BorderIcons{biSystemMenu, biMinimize, biMaximize};
    TPosition m_Position = TPosition::poDesigned;
    TWindowState m_WindowState = TWindowState::wsNormal;
    bool m_AutoSize = false;
    bool m_AutoSizing = false;
    bool m_KeyPreview = false;
    std::unique_ptr<TIcon> m_Icon;
    std::unique_ptr<TSizeConstraints> m_Constraints;
    int m_PendingClientWidth = -1;
    int m_PendingClientHeight = -1;
    TWinControl* m_ActiveControl = nullptr;
    TWinControl* m_FocusedControl = nullptr;
    bool m_Active = false;
    TModalResult m_ModalResult = mrNone;
    bool m_Modal = false;
    bool m_Positioned = false;
    bool m_OldCreateOrder = false;
    int m_PixelsPerInch = 96;
    int m_TextHeight = 13;
    bool m_Scaled = true;
    TNotifyEvent m_OnCreate;
    TNotifyEvent m_OnDestroy;
    TNotifyEvent m_OnShow;
    TNotifyEvent m_OnHide;
    TNotifyEvent m_OnActivate;
    TNotifyEvent m_OnDeactivate;
    TCloseEvent m_OnClose;
    TCloseQueryEvent m_OnCloseQuery;
};

class TForm : public TCustomForm {
    VCL_DECLARE_CLASS(TForm)
public:
    explicit TForm(TComponent* owner) : TCustomForm(owner) {}
};

using TExceptionEvent = std::function<void(TObject* sender, const std::exception& error)>;

class TApplication : public TComponent {
    VCL_DECLARE_CLASS(TApplication)
public:
    explicit TApplication(TComponent* owner);
    ~TApplication() override;

    void Initialize();
    // Creates a form of class `formClass` owned by the application, points `reference` at it
    // before its description is read (so its creation handler can use the reference), reads
    // the description embedded under the class name and runs OnCreate. The first form made
    // this way becomes the main form.
    void CreateForm(const TMetaClass& formClass, void* reference);
    template <class T> void CreateForm(T** reference) { CreateForm(T::StaticClass(), reference); }
    // Shows the main form and handles messages until Terminate's quit request arrives.
    void Run();
    // Handles every waiting message and returns.
    void ProcessMessages();
    // Handles one message, or waits for one when none is waiting.
    void HandleMessage();
    void Terminate();
    [[nodiscard]] bool Terminated() const { return m_Terminated; }

    // Shows the exception being handled (call from a catch block) unless OnException takes it.
    void HandleException(TObject* sender);
    void ShowException(const std::exception& error);

    [[nodiscard]] std::string Title() const { return m_Title; }
    // The full path of the running executable; empty when the system cannot tell.
    [[nodiscard]] static std::string ExeName();
    void SetTitle(const std::string& value);
    [[nodiscard]] TIcon* Icon() const { return m_Icon.get(); }
    void SetIcon(const TIcon* value) { m_Icon->Assign(value); }
    [[nodiscard]] TCustomForm* MainForm() const { return m_MainForm; }
    [[nodiscard]] bool ShowMainForm() const { return m_ShowMainForm; }
    void SetShowMainForm(bool value) { m_ShowMainForm = value; }
    // The hidden window that stands for the application.
    [[nodiscard]] win::HWND Handle();

    void Minimize();
    void Restore();
    [[nodiscard]] bool Minimized() const { return m_Minimized; }
    [[nodiscard]] int ModalLevel() const { return m_ModalLevel; }

    [[nodiscard]] const TNotifyEvent& OnMinimize() const { return m_OnMinimize; }
    void SetOnMinimize(TNotifyEvent value) { m_OnMinimize = std::move(value); }
    [[nodiscard]] const TNotifyEvent& OnRestore() const { return m_OnRestore; }
    void SetOnRestore(TNotifyEvent value) { m_OnRestore = std::move(value); }
    [[nodiscard]] const TNotifyEvent& OnIdle() const { return m_OnIdle; }
    void SetOnIdle(TNotifyEvent value) { m_OnIdle = std::move(value); }
    [[nodiscard]] const TExceptionEvent& OnException() const { return m_OnException; }
    void SetOnException(TExceptionEvent value) { m_OnException = std::move(value); }

    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TCustomForm;
    bool ProcessMessage();
    bool IsKeyMsg(win::MSG& msg);
    bool HandleAppMessage(TMessage& message);

    std::unique_ptr<TUtilityWindow> m_Window;
    std::unique_ptr<TIcon> m_Icon;
    std::string m_Title;
    TCustomForm* m_MainForm = nullptr;
    bool m_Terminated = false;
    bool m_ShowMainForm = true;
    bool m_Minimized = false;
    int m_ModalLevel = 0;
    TNotifyEvent m_OnMinimize;
    TNotifyEvent m_OnRestore;
    TNotifyEvent m_OnIdle;
    TExceptionEvent m_OnException;
};

class TScreen : public TComponent {
    VCL_DECLARE_CLASS(TScreen)
public:
    explicit TScreen(TComponent* owner) : TComponent(owner) {}

    [[nodiscard]] int Width() const;
    [[nodiscard]] int Height() const;
    [[nodiscard]] TRect WorkAreaRect() const;
    [[nodiscard]] int WorkAreaWidth() const;
    [[nodiscard]] int WorkAreaHeight() const;
    // The screen's density in dots per inch (96 is the standard), as the platform learnt it.
    [[nodiscard]] int PixelsPerInch() const;

    [[nodiscard]] int FormCount() const { return static_cast<int>(m_Forms.size()); }
    [[nodiscard]] TCustomForm* Forms(int index) const;
    // The form that was activated last and is still shown, or null.
    [[nodiscard]] TCustomForm* ActiveForm() const { return m_ActiveForm; }
    [[nodiscard]] TWinControl* ActiveControl() const;

private:
    friend class TCustomForm;
    void AddForm(TCustomForm* form);
    void RemoveForm(TCustomForm* form);
    void SetActiveForm(TCustomForm* form);

    std::vector<TCustomForm*> m_Forms;
    TCustomForm* m_ActiveForm = nullptr;
};

// Registers the toolkit's form, control, timer and menu classes so that descriptions can name
// them; Initialize and CreateForm do it too.
void RegisterStandardClasses();

// Process-wide, valid from static initialisation to the end of the process. Their windows are
// made on first use, so the backend is chosen by then.
extern TApplication* Application;
extern TScreen* Screen;

} // namespace vcl
