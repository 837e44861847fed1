// Standard controls: the label (windowless text), the multi-line memo on the "EDIT" window class
// and the push button on the "BUTTON" window class.
#pragma once

#include "platform/vcl/controls.h"
#include "platform/vcl/string_list.h"

#include <memory>
#include <string>

namespace vcl {

// The label turns taRightJustify and taCenter into DT_RIGHT and DT_CENTER and adds no flag for
// taLeftJustify.
enum class TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };
using enum TAlignment;

enum class TTextLayout : std::uint8_t { tlTop, tlCenter, tlBottom };
using enum TTextLayout;

enum class TScrollStyle : std::uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };
using enum TScrollStyle;

enum class TEditBorderStyle : std::uint8_t { bsNone, bsSingle };

// A windowless control that draws its caption with DrawText on the canvas it is given. Setters
// that can change the text's extent call AdjustBounds as well as Invalidate. Setters that only
// change the look just invalidate.
class TCustomLabel : public TGraphicControl {
    VCL_DECLARE_CLASS(TCustomLabel)
public:
    explicit TCustomLabel(TComponent* owner);

    [[nodiscard]] bool AutoSize() const { return m_AutoSize; }
    void SetAutoSize(bool value);
    // Transparency is not stored in a field of its own. It is the absence of csOpaque in the
    // control style, so the property and the style flag cannot disagree.
    [[nodiscard]] bool Transparent() const { return !m_ControlStyle.Contains(csOpaque); }
    void SetTransparent(bool value);
    [[nodiscard]] bool WordWrap() const { return m_WordWrap; }
    void SetWordWrap(bool value);
    [[nodiscard]] TAlignment Alignment() const { return m_Alignment; }
    void SetAlignment(TAlignment value);
    [[nodiscard]] TTextLayout Layout() const { return m_Layout; }
    void SetLayout(TTextLayout value);
    [[nodiscard]] bool ShowAccelChar() const { return m_ShowAccelChar; }
    void SetShowAccelChar(bool value);

    void Dispatch(TMessage& message) override;
    // Overridden so that AdjustBounds runs once streaming ends, because AdjustBounds does nothing
    // while csLoading is set.
    void Loaded() override;

protected:
    void Paint() override;
    // Fits the bounds to the text when AutoSize is on.
    void AdjustBounds();

private:
    // TextFlags builds the DrawText flags from the wrap, alignment and accelerator settings. The
    // private DrawText both measures (with DT_CALCRECT, which rewrites rect) and paints.
    [[nodiscard]] win::UINT TextFlags() const;
    void DrawText(win::HDC dc, TRect& rect, win::UINT flags) const;

    // AutoSize starts on, so a new label resizes to fit its caption whenever one of its setters or
    // a text or font change calls AdjustBounds.
    bool m_AutoSize = true;
    bool m_WordWrap = false;
    bool m_ShowAccelChar = true;
    TAlignment m_Alignment = TAlignment::taLeftJustify;
    TTextLayout m_Layout = TTextLayout::tlTop;
};

class TLabel : public TCustomLabel {
    VCL_DECLARE_CLASS(TLabel)
public:
    explicit TLabel(TComponent* owner) : TCustomLabel(owner) {}
};

class TCustomMemo;

// The memo's lines, read from and written to its text (the window's text once it exists).
class TMemoStrings : public TStrings {
    VCL_DECLARE_CLASS(TMemoStrings)
public:
    explicit TMemoStrings(TCustomMemo& memo) : m_Memo(memo) {}

    [[nodiscard]] int Count() const override;
    [[nodiscard]] std::string Strings(int index) const override;
    void SetStrings(int index, const std::string& value) override;
    void Insert(int index, const std::string& value) override;
    void Delete(int index) override;
    void Clear() override;
    [[nodiscard]] std::string Text() const override;
    void SetText(const std::string& text) override;

protected:
    // Overridden so that beginning and ending an update can start and deliver the pending lines
    // described below.
    void SetUpdateState(bool updating) override;

private:
    [[nodiscard]] std::vector<std::string> Lines() const;
    void Store(const std::vector<std::string>& lines);

    // A reference, not ownership: the memo owns this object through m_Lines, so the strings never
    // outlive their memo.
    TCustomMemo& m_Memo;
    // While updating, changes collect here and reach the memo once at the end.
    std::unique_ptr<std::vector<std::string>> m_Pending;
};

// A windowed multi-line edit. Lines presents its text as a list through TMemoStrings, which is a
// friend so that it can reach the memo's private members.
class TCustomMemo : public TWinControl {
    VCL_DECLARE_CLASS(TCustomMemo)
public:
    explicit TCustomMemo(TComponent* owner);
    ~TCustomMemo() override;

    [[nodiscard]] TStrings* Lines() const { return m_Lines.get(); }
    // Hands the source to Assign on the memo's own list, so the pointer returned by Lines stays
    // the same object.
    void SetLines(const TStrings* value) { m_Lines->Assign(value); }
    [[nodiscard]] bool ReadOnly() const { return m_ReadOnly; }
    void SetReadOnly(bool value);
    [[nodiscard]] TScrollStyle ScrollBars() const { return m_ScrollBars; }
    void SetScrollBars(TScrollStyle value);
    [[nodiscard]] bool WordWrap() const { return m_WordWrap; }
    void SetWordWrap(bool value);
    [[nodiscard]] bool WantReturns() const { return m_WantReturns; }
    // Unlike most setters here, SetWantReturns and SetWantTabs only store the flag and touch no
    // window.
    void SetWantReturns(bool value) { m_WantReturns = value; }
    [[nodiscard]] bool WantTabs() const { return m_WantTabs; }
    void SetWantTabs(bool value) { m_WantTabs = value; }
    [[nodiscard]] TEditBorderStyle BorderStyle() const { return m_BorderStyle; }
    void SetBorderStyle(TEditBorderStyle value);
    [[nodiscard]] TAlignment Alignment() const { return m_Alignment; }
    void SetAlignment(TAlignment value);
    [[nodiscard]] int MaxLength() const { return m_MaxLength; }
    void SetMaxLength(int value);

    // Selection in characters (bytes of the UTF-8 text).
    [[nodiscard]] int SelStart();
    void SetSelStart(int value);
    [[nodiscard]] int SelLength();
    void SetSelLength(int value);
    [[nodiscard]] std::string SelText();
    void SelectAll();
    void ClearSelection();
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    // Goes through SetText with an empty string, so clearing takes the same path as any other text
    // change.
    void Clear() { SetText(""); }
    // Scrolls so that the caret is visible.
    void ScrollCaret();

    [[nodiscard]] const TNotifyEvent& OnChange() const { return m_OnChange; }
    void SetOnChange(TNotifyEvent value) { m_OnChange = std::move(value); }

    void Dispatch(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateHandleState() override;
    // Virtual hook for text changes; m_OnChange holds the handler that callers set.
    virtual void Change();

private:
    friend class TMemoStrings;
    TEditBorderStyle m_BorderStyle = TEditBorderStyle::bsSingle;
    std::unique_ptr<TMemoStrings> m_Lines;
    bool m_ReadOnly = false;
    TScrollStyle m_ScrollBars = TScrollStyle::ssNone;
    // Word wrap starts on, unlike the label, whose m_WordWrap starts off.
    bool m_WordWrap = true;
    bool m_WantReturns = true;
    bool m_WantTabs = false;
    TAlignment m_Alignment = TAlignment::taLeftJustify;
    int m_MaxLength = 0;
    TNotifyEvent m_OnChange;
};

class TMemo : public TCustomMemo {
    VCL_DECLARE_CLASS(TMemo)
public:
    explicit TMemo(TComponent* owner) : TCustomMemo(owner) {}
};

// A push button. m_Default is the published Default property, while m_Active records whether the
// window currently shows the default-button style; the two differ whenever focus is on another
// button.
class TButton : public TWinControl {
    VCL_DECLARE_CLASS(TButton)
public:
    explicit TButton(TComponent* owner);

    [[nodiscard]] bool Default() const { return m_Default; }
    void SetDefault(bool value);
    [[nodiscard]] bool Cancel() const { return m_Cancel; }
    void SetCancel(bool value) { m_Cancel = value; }
    [[nodiscard]] int ModalResult() const { return m_ModalResult; }
    // A nonzero value is handed to the parent form when the button is clicked.
    void SetModalResult(int value) { m_ModalResult = value; }

    void Click() override;
    void Dispatch(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    // Changes m_Active and, only if the window exists, sends the matching style to it.
    void SetButtonStyle(bool active);

private:
    bool m_Default = false;
    bool m_Cancel = false;
    // Starts false to match the BS_PUSHBUTTON style that CreateParams picks for a button that is
    // not the default.
    bool m_Active = false;
    int m_ModalResult = 0;
};

// A captioned, etched frame around a group of controls; a container, painted by the toolkit.
class TCustomGroupBox : public TCustomControl {
    VCL_DECLARE_CLASS(TCustomGroupBox)
public:
    explicit TCustomGroupBox(TComponent* owner);
    void Dispatch(TMessage& message) override;

protected:
    // Draws the frame and caption itself on the control's canvas.
    void Paint() override;
};

class TGroupBox : public TCustomGroupBox {
    VCL_DECLARE_CLASS(TGroupBox)
public:
    explicit TGroupBox(TComponent* owner) : TCustomGroupBox(owner) {}
};

} // namespace vcl
