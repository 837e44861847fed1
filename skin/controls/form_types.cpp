/*
 * Builds the published descriptions of the frame's enumerations and option objects, and implements
 * the option setters and Assign. Each StaticClass builds its metaclass once, in a function-local
 * static, listing each property with its getter, setter and default; the defaults equal the
 * header's member initialisers. Blending and Shadow report changes through the callback given at
 * construction, from their setters when a value really changes and from Assign. The other option
 * objects have no callback.
 */
#include "skin/controls/form_types.h"

#include <algorithm>

namespace vo {

// A function-local static, built on the first call and returned by reference for the life of the
// process; the other enum infos below work the same way.
const vcl::TEnumInfo& BorderIconEnumInfo() {
    static const vcl::TEnumInfo info{"TVoBorderIcon",
                                     {"qbiClose", "qbiSystemMenu", "qbiMinimize", "qbiMaximize",
                                      "qbiHelp", "qbiRollup", "qbiTray", "qbiTop", "qbiCustom"}};
    return info;
}

// The names are listed in the declaration order of TVoBorderStyle, and each list below likewise
// follows its own enum.
const vcl::TEnumInfo& BorderStyleEnumInfo() {
    static const vcl::TEnumInfo info{
        "TVoBorderStyle", {"qbsNone", "qbsBorder", "qbsStandard", "qbsDialog", "qbsToolWindow"}};
    return info;
}

const vcl::TEnumInfo& WindowStateEnumInfo() {
    static const vcl::TEnumInfo info{
        "TVoWindowState", {"qwsNormal", "qwsMaximized", "qwsMinimized", "qwsRollup", "qwsTray"}};
    return info;
}

const vcl::TEnumInfo& FormPerformanceEnumInfo() {
    static const vcl::TEnumInfo info{
        "TVoFormPerformance",
        {"qmfpNoBuffer", "qmfpSharedBuffer", "qmfpPersistentBuffer", "qmfpDoubleBuffer"}};
    return info;
}

const vcl::TEnumInfo& FormDragModeEnumInfo() {
    static const vcl::TEnumInfo info{"TVoFormDragMode",
                                     {"qfdmBorder", "qfdmFullDrag", "qfdmSystemSettings"}};
    return info;
}

const vcl::TEnumInfo& DirectionEnumInfo() {
    static const vcl::TEnumInfo info{
        "TVoDirection", {"qdNone", "qdNoRotate", "qdRotate90", "qdRotate180", "qdRotate270"}};
    return info;
}

// --- TVoBlending ---

const vcl::TMetaClass& TVoBlending::StaticClass() {
    static const vcl::TClassOf<TVoBlending> meta(
        "TVoBlending", &vcl::TPersistent::StaticClass(), [](vcl::TPublisher<TVoBlending>& p) {
            p.Bool("Enabled", &TVoBlending::Enabled, &TVoBlending::SetEnabled).Default(0);
            p.Integer("Value", &TVoBlending::Value, &TVoBlending::SetValue).Default(150);
        });
    return meta;
}

// Notifies only on a real change, so setting the current value again calls nothing.
void TVoBlending::SetEnabled(bool value) {
    if (value != m_Enabled) {
        m_Enabled = value;
        Changed();
    }
}

void TVoBlending::SetValue(int value) {
    // Clamped before the comparison: 300 becomes 255, and setting 300 while the value is already
    // 255 fires no change.
    value = std::clamp(value, 0, 255);
    if (value != m_Value) {
        m_Value = value;
        Changed();
    }
}

void TVoBlending::Assign(const vcl::TPersistent* source) {
    // Copies the fields directly, skipping the setters' checks, and notifies once even when
    // nothing differs; any other source goes to the base class.
    if (const auto* other = dynamic_cast<const TVoBlending*>(source)) {
        m_Enabled = other->m_Enabled;
        m_Value = other->m_Value;
        Changed();
        return;
    }
    vcl::TPersistent::Assign(source);
}

void TVoBlending::Changed() {
    // An option object built without a callback holds an empty function, so nothing is called.
    if (m_OnChange) {
        m_OnChange();
    }
}

// --- TVoShadow ---

const vcl::TMetaClass& TVoShadow::StaticClass() {
    static const vcl::TClassOf<TVoShadow> meta(
        "TVoShadow", &vcl::TPersistent::StaticClass(), [](vcl::TPublisher<TVoShadow>& p) {
            p.Bool("Enabled", &TVoShadow::Enabled, &TVoShadow::SetEnabled).Default(0);
            p.Integer("Size", &TVoShadow::Size, &TVoShadow::SetSize).Default(4);
        });
    return meta;
}

void TVoShadow::SetEnabled(bool value) {
    if (value != m_Enabled) {
        m_Enabled = value;
        Changed();
    }
}

void TVoShadow::SetSize(int value) {
    // Only the upper bound is enforced: 25 becomes 20, while 0 or a negative size is kept as given
    // and also turns Enabled off.
    value = std::min(value, kMaxSize);
    if (value <= 0) {
        m_Enabled = false;
    }
    // Enabled was already cleared above, so Changed fires only when the size itself differs.
    if (value != m_Size) {
        m_Size = value;
        Changed();
    }
}

void TVoShadow::Assign(const vcl::TPersistent* source) {
    // Like TVoBlending::Assign, a direct copy followed by one notification with no check for a
    // difference.
    if (const auto* other = dynamic_cast<const TVoShadow*>(source)) {
        m_Enabled = other->m_Enabled;
        m_Size = other->m_Size;
        Changed();
        return;
    }
    vcl::TPersistent::Assign(source);
}

void TVoShadow::Changed() {
    if (m_OnChange) {
        m_OnChange();
    }
}

// --- TVoGravitation ---

const vcl::TMetaClass& TVoGravitation::StaticClass() {
    static const vcl::TClassOf<TVoGravitation> meta(
        "TVoGravitation", &vcl::TPersistent::StaticClass(), [](vcl::TPublisher<TVoGravitation>& p) {
            // Gravitation starts enabled and snapping to the desktop. Kind is not published, so it
            // comes only from SetKind or Assign.
            p.Bool("Enabled", &TVoGravitation::Enabled, &TVoGravitation::SetEnabled).Default(1);
            p.Integer("Size", &TVoGravitation::Size, &TVoGravitation::SetSize).Default(20);
            p.Bool("SnapToForms", &TVoGravitation::SnapToForms, &TVoGravitation::SetSnapToForms)
                .Default(0);
            p.Bool("SnapToDesktop", &TVoGravitation::SnapToDesktop,
                   &TVoGravitation::SetSnapToDesktop)
                .Default(1);
            p.Bool("OwnedForm", &TVoGravitation::OwnedForm, &TVoGravitation::SetOwnedForm)
                .Default(0);
        });
    return meta;
}

void TVoGravitation::SetSize(int value) {
    // No change callback here: 0 becomes 1 and 80 becomes 50.
    m_Size = std::clamp(value, 1, 50);
}

void TVoGravitation::Assign(const vcl::TPersistent* source) {
    if (const auto* other = dynamic_cast<const TVoGravitation*>(source)) {
        m_Enabled = other->m_Enabled;
        m_Kind = other->m_Kind;
        m_Size = other->m_Size;
        return;
    }
    vcl::TPersistent::Assign(source);
}

// --- TVoDragging ---

const vcl::TMetaClass& TVoDragging::StaticClass() {
    static const vcl::TClassOf<TVoDragging> meta(
        "TVoDragging", &vcl::TPersistent::StaticClass(), [](vcl::TPublisher<TVoDragging>& p) {
            // DragMode is published through its enum info, with its default qfdmFullDrag given as
            // an int.
            p.Bool("Moveable", &TVoDragging::Moveable, &TVoDragging::SetMoveable).Default(1);
            p.Bool("Sizeable", &TVoDragging::Sizeable, &TVoDragging::SetSizeable).Default(1);
            p.Enum("DragMode", FormDragModeEnumInfo(), &TVoDragging::DragMode,
                   &TVoDragging::SetDragMode)
                .Default(static_cast<int>(qfdmFullDrag));
        });
    return meta;
}

void TVoDragging::Assign(const vcl::TPersistent* source) {
    // Copies all three fields; like the other objects without a callback, it announces no change.
    if (const auto* other = dynamic_cast<const TVoDragging*>(source)) {
        m_Moveable = other->m_Moveable;
        m_Sizeable = other->m_Sizeable;
        m_DragMode = other->m_DragMode;
        return;
    }
    vcl::TPersistent::Assign(source);
}

// --- TVoAnimation ---

const vcl::TMetaClass& TVoAnimation::StaticClass() {
    static const vcl::TClassOf<TVoAnimation> meta(
        "TVoAnimation", &vcl::TPersistent::StaticClass(), [](vcl::TPublisher<TVoAnimation>& p) {
            p.Enum("Direction", DirectionEnumInfo(), &TVoAnimation::Direction,
                   &TVoAnimation::SetDirection)
                .Default(static_cast<int>(qdNone));
            // EffectKind has no default; it is written only when it differs from kRandomEffect,
            // its initial value.
            p.String("EffectKind", &TVoAnimation::EffectKind, &TVoAnimation::SetEffectKind)
                .Stored([](const vcl::TObject& o) {
                    return static_cast<const TVoAnimation&>(o).EffectKind() != kRandomEffect;
                });
            p.Bool("Enabled", &TVoAnimation::Enabled, &TVoAnimation::SetEnabled).Default(0);
            p.Integer("Resolution", &TVoAnimation::Resolution, &TVoAnimation::SetResolution)
                .Default(1);
            p.Integer("TileCount", &TVoAnimation::TileCount, &TVoAnimation::SetTileCount)
                .Default(1);
            p.Integer("Time", &TVoAnimation::Time, &TVoAnimation::SetTime).Default(400);
        });
    return meta;
}

void TVoAnimation::Assign(const vcl::TPersistent* source) {
    if (const auto* other = dynamic_cast<const TVoAnimation*>(source)) {
        m_Direction = other->m_Direction;
        m_EffectKind = other->m_EffectKind;
        m_Enabled = other->m_Enabled;
        m_Resolution = other->m_Resolution;
        m_TileCount = other->m_TileCount;
        m_Time = other->m_Time;
        return;
    }
    vcl::TPersistent::Assign(source);
}

// --- TVoPopupMenuOptions ---

const vcl::TMetaClass& TVoPopupMenuOptions::StaticClass() {
    using O = TVoPopupMenuOptions;
    static const vcl::TClassOf<O> meta(
        "TVoPopupMenuOptions", &vcl::TPersistent::StaticClass(), [](vcl::TPublisher<O>& p) {
            // Alignment uses the platform's popup alignment enum info, with paLeft as its default;
            // ShowImages defaults to on.
            p.Enum("Alignment", vcl::PopupAlignmentEnumInfo(), &O::Alignment, &O::SetAlignment)
                .Default(static_cast<int>(vcl::paLeft));
            p.Bool("ShowImages", &O::ShowImages, &O::SetShowImages).Default(1);
        });
    return meta;
}

void TVoPopupMenuOptions::Assign(const vcl::TPersistent* source) {
    // Copies both fields directly; nothing is notified.
    if (const auto* other = dynamic_cast<const TVoPopupMenuOptions*>(source)) {
        m_Alignment = other->m_Alignment;
        m_ShowImages = other->m_ShowImages;
        return;
    }
    vcl::TPersistent::Assign(source);
}

} // namespace vo
