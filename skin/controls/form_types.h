// The vocabulary of the skinned form frame: its border kinds and caption buttons, its window
// states and buffering, the option objects for translucency, shadow, snapping, dragging and the
// show animation, and the private messages the frame posts to itself.
#pragma once

#include "platform/vcl/menus.h"
#include "platform/vcl/persistent.h"
#include "platform/vcl/sets.h"
#include "platform/vcl/typinfo.h"
#include "platform/win/types.h"
#include "skin/theme/caption_buttons.h"

#include <cstdint>
#include <functional>
#include <string>

namespace vo {

using TVoBorderIcons = vcl::TSet<TVoBorderIcon>;
// Close, system menu, minimize, maximize, roll-up and tray (set value 111).
inline constexpr TVoBorderIcons kDefaultBorderIcons{qbiClose,    qbiSystemMenu, qbiMinimize,
                                                    qbiMaximize, qbiRollup,     qbiTray};

enum class TVoBorderStyle : std::uint8_t {
    qbsNone,
    qbsBorder,
    qbsStandard,
    qbsDialog,
    qbsToolWindow
};
using enum TVoBorderStyle;

enum class TVoWindowState : std::uint8_t {
    qwsNormal,
    qwsMaximized,
    qwsMinimized,
    qwsRollup,
    qwsTray
};
using enum TVoWindowState;

enum class TVoFormPerformance : std::uint8_t {
    qmfpNoBuffer,
    qmfpSharedBuffer,
    qmfpPersistentBuffer,
    qmfpDoubleBuffer
};
using enum TVoFormPerformance;

enum class TVoFormDragMode : std::uint8_t { qfdmBorder, qfdmFullDrag, qfdmSystemSettings };
using enum TVoFormDragMode;

enum class TVoDirection : std::uint8_t { qdNone, qdNoRotate, qdRotate90, qdRotate180, qdRotate270 };
using enum TVoDirection;

enum class TVoGravitationKind : std::uint8_t { qgkDock, qgkSite };
using enum TVoGravitationKind;

[[nodiscard]] const vcl::TEnumInfo& BorderIconEnumInfo();
[[nodiscard]] const vcl::TEnumInfo& BorderStyleEnumInfo();
[[nodiscard]] const vcl::TEnumInfo& WindowStateEnumInfo();
[[nodiscard]] const vcl::TEnumInfo& FormPerformanceEnumInfo();
[[nodiscard]] const vcl::TEnumInfo& FormDragModeEnumInfo();
[[nodiscard]] const vcl::TEnumInfo& DirectionEnumInfo();

// Messages the frame sends or posts to its own window.
inline constexpr win::UINT kTrayCallbackMessage = 1388;
// Repaints the frame; WParam kCaptionStyleBack also puts the caption style bits back.
inline constexpr win::UINT kRepaintFrameMessage = 1389;
inline constexpr win::UINT kMaximizeMessage = 1390;
// Runs the initial window state given in the form file; WParam is the state.
inline constexpr win::UINT kStartActionMessage = 1391;
inline constexpr win::WPARAM kCaptionStyleBack = 13;
// Asks a window to paint its frame and background into a DC: WParam the offset (x low, y high
// 16 bits), LParam the DC; answered 1.
inline constexpr win::UINT kPaintToBitmapMessage = 45512;
// Sent before a window goes to the notification area; an answer of 1 cancels.
inline constexpr win::UINT kMinToTrayQueryMessage = 17684;

// Called by an option object when one of its values changed.
using TVoOptionChange = std::function<void()>;

// Window translucency; off on this platform, kept for the form file.
class TVoBlending : public vcl::TPersistent {
    VCL_DECLARE_CLASS(TVoBlending)
public:
    explicit TVoBlending(TVoOptionChange onChange = {}) : m_OnChange(std::move(onChange)) {}
    [[nodiscard]] bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool value);
    // Clamped to 0..255.
    [[nodiscard]] int Value() const { return m_Value; }
    void SetValue(int value);
    void Assign(const vcl::TPersistent* source) override;

private:
    void Changed();
    TVoOptionChange m_OnChange;
    bool m_Enabled = false;
    int m_Value = 150;
};

// A drop shadow right and below the window.
class TVoShadow : public vcl::TPersistent {
    VCL_DECLARE_CLASS(TVoShadow)
public:
    static constexpr int kMaxSize = 20;
    explicit TVoShadow(TVoOptionChange onChange = {}) : m_OnChange(std::move(onChange)) {}
    [[nodiscard]] bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool value);
    // A size of 0 or less also turns the shadow off; capped at kMaxSize.
    [[nodiscard]] int Size() const { return m_Size; }
    void SetSize(int value);
    void Assign(const vcl::TPersistent* source) override;

private:
    void Changed();
    TVoOptionChange m_OnChange;
    bool m_Enabled = false;
    int m_Size = 4;
};

// Snapping to the edges of the work area and of other forms.
class TVoGravitation : public vcl::TPersistent {
    VCL_DECLARE_CLASS(TVoGravitation)
public:
    [[nodiscard]] bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool value) { m_Enabled = value; }
    // Clamped to 1..50: the snapping distance in pixels.
    [[nodiscard]] int Size() const { return m_Size; }
    void SetSize(int value);
    [[nodiscard]] bool SnapToForms() const { return m_SnapToForms; }
    void SetSnapToForms(bool value) { m_SnapToForms = value; }
    [[nodiscard]] bool SnapToDesktop() const { return m_SnapToDesktop; }
    void SetSnapToDesktop(bool value) { m_SnapToDesktop = value; }
    [[nodiscard]] bool OwnedForm() const { return m_OwnedForm; }
    void SetOwnedForm(bool value) { m_OwnedForm = value; }
    [[nodiscard]] TVoGravitationKind Kind() const { return m_Kind; }
    void SetKind(TVoGravitationKind value) { m_Kind = value; }
    void Assign(const vcl::TPersistent* source) override;

private:
    bool m_Enabled = true;
    int m_Size = 20;
    bool m_SnapToForms = false;
    bool m_SnapToDesktop = true;
    bool m_OwnedForm = false;
    TVoGravitationKind m_Kind = qgkDock;
};

// Whether and how the frame moves and sizes the window.
class TVoDragging : public vcl::TPersistent {
    VCL_DECLARE_CLASS(TVoDragging)
public:
    [[nodiscard]] bool Moveable() const { return m_Moveable; }
    void SetMoveable(bool value) { m_Moveable = value; }
    [[nodiscard]] bool Sizeable() const { return m_Sizeable; }
    void SetSizeable(bool value) { m_Sizeable = value; }
    [[nodiscard]] TVoFormDragMode DragMode() const { return m_DragMode; }
    void SetDragMode(TVoFormDragMode value) { m_DragMode = value; }
    void Assign(const vcl::TPersistent* source) override;

private:
    bool m_Moveable = true;
    bool m_Sizeable = true;
    TVoFormDragMode m_DragMode = qfdmFullDrag;
};

// The transition played when the window is shown; no effect is played on this platform.
class TVoAnimation : public vcl::TPersistent {
    VCL_DECLARE_CLASS(TVoAnimation)
public:
    static constexpr const char* kRandomEffect = "[ RANDOM ] - Random selection";
    [[nodiscard]] TVoDirection Direction() const { return m_Direction; }
    void SetDirection(TVoDirection value) { m_Direction = value; }
    [[nodiscard]] const std::string& EffectKind() const { return m_EffectKind; }
    void SetEffectKind(const std::string& value) { m_EffectKind = value; }
    [[nodiscard]] bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool value) { m_Enabled = value; }
    [[nodiscard]] int Resolution() const { return m_Resolution; }
    void SetResolution(int value) { m_Resolution = value; }
    [[nodiscard]] int TileCount() const { return m_TileCount; }
    void SetTileCount(int value) { m_TileCount = value; }
    [[nodiscard]] int Time() const { return m_Time; }
    void SetTime(int value) { m_Time = value; }
    void Assign(const vcl::TPersistent* source) override;

private:
    TVoDirection m_Direction = qdNone;
    std::string m_EffectKind = kRandomEffect;
    bool m_Enabled = false;
    int m_Resolution = 1;
    int m_TileCount = 1;
    int m_Time = 400;
};

// How the frame's built-in menu pops up: on which side of its point it lies, and whether its
// items show their pictures.
class TVoPopupMenuOptions : public vcl::TPersistent {
    VCL_DECLARE_CLASS(TVoPopupMenuOptions)
public:
    [[nodiscard]] vcl::TPopupAlignment Alignment() const { return m_Alignment; }
    void SetAlignment(vcl::TPopupAlignment value) { m_Alignment = value; }
    [[nodiscard]] bool ShowImages() const { return m_ShowImages; }
    void SetShowImages(bool value) { m_ShowImages = value; }
    void Assign(const vcl::TPersistent* source) override;

private:
    vcl::TPopupAlignment m_Alignment = vcl::paLeft;
    bool m_ShowImages = true;
};

} // namespace vo
