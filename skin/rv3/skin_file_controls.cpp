// The control elements of TVoSkinFile: hint, label, panel, button, check, splitter, scroll bar,
// progress bar, track bar, header, status bar, edit, group box and memo.
#include "skin/rv3/Theme_rv3.h"

#include "platform/win/gdi/user_draw.h"
#include "skin/bitmap/Vo_utils.h"
#include "skin/rv3/skin_file_draw.h"
#include "skin/rv3/skin_file_states.h"

namespace vo {

namespace {

// Maps the skin's nine text alignments onto the theme's; taBottomRight and any value outside the
// nine give qtxaBottomRight.
TvoTextAlign TextAlignOf(TRvTextAlign align) {
    switch (align) {
    case taTopLeft:
        return qtxaTopLeft;
    case taTopCenter:
        return qtxaTopCenter;
    case taTopRight:
        return qtxaTopRight;
    case taLeft:
        return qtxaMiddleLeft;
    case taCenter:
        return qtxaMiddleCenter;
    case taRight:
        return qtxaMiddleRight;
    case taBottomLeft:
        return qtxaBottomLeft;
    case taBottomCenter:
        return qtxaBottomCenter;
    case taBottomRight:
    default:
        return qtxaBottomRight;
    }
}

// The four spin subclasses, the ones ButtonDraw overlays with an arrow glyph.
bool IsSpin(TvoButtonSubclass sc) {
    return sc == qbscSpinUp || sc == qbscSpinDown || sc == qbscSpinLeft || sc == qbscSpinRight;
}

// Scroll arrow glyph for a spin subclass; anything not up, down or left gets the right arrow, so
// ButtonDraw calls it only after IsSpin.
win::UINT ScrollArrowOf(TvoButtonSubclass sc) {
    switch (sc) {
    case qbscSpinUp:
        return win::DFCS_SCROLLUP;
    case qbscSpinDown:
        return win::DFCS_SCROLLDOWN;
    case qbscSpinLeft:
        return win::DFCS_SCROLLLEFT;
    default:
        return win::DFCS_SCROLLRIGHT;
    }
}

// A missing object counts as not masked, so the transparency tests below answer false instead of
// dereferencing null.
bool MaskedOf(const TRvSkinObject* object) {
    return object != nullptr && object->Masked();
}

} // namespace

// --- Hint and label -----------------------------------------------------------------------------

bool TVoSkinFile::IsHintDefined(TvoHintSubclass, const std::string&) {
    // Hints and labels are always reported defined; HintDraw has its own look when the skin has no
    // hint object.
    return true;
}

TRect TVoSkinFile::HintGetClientRect(TvoHintSubclass, TCanvas&, const TvoHintInfo& info,
                                     const std::string&) {
    const TRect& r = info.Rect;
    // Inset 4 pixels left and right and 3 top and bottom: 0,0,80,20 gives 4,3,76,17.
    return {r.left + 4, r.top + 3, r.right - 4, r.bottom - 3};
}

// Without a "Hint" object the hint keeps the look of a plain tooltip (the toolkit's application
// shows hints in the tooltip colour).
void TVoSkinFile::HintDraw(TvoHintSubclass, TCanvas& canvas, const TvoHintInfo& info,
                           const std::string&) {
    if (TRvSkinObject* hint = Slot(kSlotHint)) {
        DrawPart(hint, canvas, info.Rect);
        return;
    }
    // The fallback fills the rect with the tooltip background colour and outlines it in gray with
    // FrameRect.
    FillSolid(canvas, info.Rect, vcl::clInfoBk);
    canvas.Brush()->SetColor(vcl::clGray);
    canvas.FrameRect(info.Rect);
}

bool TVoSkinFile::IsLabelDefined(TvoLabelSubclass, const std::string&) {
    return true;
}

// --- Panel --------------------------------------------------------------------------------------

bool TVoSkinFile::IsPanelDefined(TvoPanelSubclass sc, const std::string& obj) {
    // A named object makes any subclass defined; the container slot serves only the plain panel
    // subclass.
    return Named(obj) != nullptr || (sc == qpscPanel && Slot(kSlotContainer) != nullptr);
}

TRect TVoSkinFile::PanelGetClientRect(TvoPanelSubclass, const TvoPanelInfo& info,
                                      const std::string& obj) {
    // Only the "Panel" part of the container is used; with none, the rect is returned unchanged.
    TRvSkinObject* panel = FindPart(ResolveNoFallback(obj, kSlotContainer), "Panel");
    if (panel == nullptr) {
        return info.Rect;
    }
    // The part's bounds are set to the rect before its margins are applied, and stay set after the
    // call.
    panel->SetBoundsRect(info.Rect);
    return InsetByMargins(info.Rect, *panel);
}

void TVoSkinFile::PanelDraw(TvoPanelSubclass, TCanvas& canvas, const TvoPanelInfo& info,
                            const std::string& obj) {
    // Draws the same "Panel" part whose margins PanelGetClientRect applies, over the whole rect.
    DrawPart(FindPart(ResolveNoFallback(obj, kSlotContainer), "Panel"), canvas, info.Rect);
}

// --- Button -------------------------------------------------------------------------------------

bool TVoSkinFile::IsButtonDefined(TvoButtonSubclass sc, const std::string& obj) {
    // A named object counts for any subclass; the button slot serves plain buttons and the spin
    // button slot serves up and down spins.
    return Named(obj) != nullptr || (sc == qbscButton && Slot(kSlotButton) != nullptr) ||
           ((sc == qbscSpinUp || sc == qbscSpinDown) && Slot(kSlotSpinButton) != nullptr);
}

// A named object wins for every subclass; otherwise each subclass has its slot, left and right
// spins use the scroll bar slot, and other subclasses get null.
TRvSkinObject* TVoSkinFile::ButtonObject(TvoButtonSubclass sc, const std::string& obj) const {
    if (TRvSkinObject* named = Named(obj)) {
        return named;
    }
    switch (sc) {
    case qbscButton:
        return Slot(kSlotButton);
    case qbscSpinUp:
    case qbscSpinDown:
        return Slot(kSlotSpinButton);
    case qbscSpinLeft:
    case qbscSpinRight:
        return Slot(kSlotScrollBar);
    default:
        return nullptr;
    }
}

bool TVoSkinFile::IsButtonTransparent(TvoButtonSubclass sc, const std::string& obj) {
    // Transparency follows the mask of the "Face" part; without it the button is not transparent.
    return MaskedOf(FindPart(ButtonObject(sc, obj), "Face"));
}

void TVoSkinFile::ButtonDraw(TvoButtonSubclass sc, TCanvas& canvas, const TvoButtonInfo& info,
                             const std::string& obj) {
    TRvSkinObject* object = ButtonObject(sc, obj);
    // The "Face" part replaces the object when present.
    if (TRvSkinObject* face = FindPart(object, "Face")) {
        object = face;
    }
    // Left and right spins then look for "LeftButton" or "RightButton" inside that face or object;
    // when absent nothing is drawn.
    if (sc == qbscSpinLeft) {
        object = FindPart(object, "LeftButton");
    } else if (sc == qbscSpinRight) {
        object = FindPart(object, "RightButton");
    }
    if (object == nullptr) {
        return;
    }
    const TRvState state = SkinState(info.DrawState);
    DrawPart(object, canvas, info.Rect, state);
    if (IsSpin(sc)) {
        TRect arrow = info.Rect;
        // When pressed the arrow moves one pixel right and down, so 0,0,16,16 becomes 1,1,17,17.
        if (state == ssPressed) {
            arrow = {arrow.left + 1, arrow.top + 1, arrow.right + 1, arrow.bottom + 1};
        }
        // The arrow glyph is drawn over the skin part in the theme's border colour.
        DrawFrameControlGlyph(canvas.Handle(), arrow, win::DFC_SCROLL, ScrollArrowOf(sc),
                              Colors()->GetColor(qtcBorder));
    }
}

void TVoSkinFile::ButtonDrawText(TvoButtonSubclass sc, TCanvas& canvas, const TvoButtonInfo& info,
                                 const TvoTextInfo& text, const std::string& obj) {
    TRvSkinObject* named = Named(obj);
    // Without a named object the base theme places the text.
    if (named == nullptr) {
        TvoTheme::ButtonDrawText(sc, canvas, info, text, obj);
        return;
    }
    TvoTextInfo placed = text;
    // A named text object supplies its own alignment; other named objects keep the alignment
    // passed in.
    if (const auto* textObject = dynamic_cast<const TRvTextObject*>(named)) {
        placed.Align = TextAlignOf(textObject->TextAlign());
    }
    DrawThemeText(canvas, placed);
}

// --- Check --------------------------------------------------------------------------------------

bool TVoSkinFile::IsCheckDefined(TvoCheckSubclass sc, const std::string& obj) {
    // A named object, or the slot for this subclass, makes any check subclass defined.
    return Named(obj) != nullptr || Slot(CheckSlot(sc)) != nullptr;
}

int TVoSkinFile::CheckSlot(TvoCheckSubclass sc) {
    // Check boxes use the check box slot; every other subclass uses the radio button slot.
    return sc == qcscCheckBox ? kSlotCheckbox : kSlotRadioButton;
}

// The draw states come in groups of five (normal, hot, pressed, disabled, focused) for checked,
// unchecked and mixed. A state whose part the object lacks, and a mixed radio button, show the
// whole object as it is stored.
void TVoSkinFile::CheckDraw(TvoCheckSubclass sc, TCanvas& canvas, const TvoCheckInfo& info,
                            const std::string& obj) {
    // Part names by group: 0 checked, 1 unchecked, 2 mixed; the state order matches the five
    // states within a group.
    static constexpr const char* kParts[] = {"Checked", "Unchecked", "Mixed"};
    static constexpr TRvState kStates[] = {ssNormal, ssHot, ssPressed, ssDisabled, ssFocused};
    TRvSkinObject* object = Resolve(obj, CheckSlot(sc));
    if (object == nullptr) {
        return;
    }
    // DrawState value 7 gives part 7 / 5 = 1, "Unchecked", drawn in kStates[7 % 5] = ssPressed;
    // value 12 gives part 2, "Mixed", also ssPressed.
    const int index = static_cast<int>(info.DrawState);
    const int part = index / 5;
    TRvSkinObject* child = nullptr;
    // Mixed is looked up only for check boxes; radio buttons in group 2 leave child null.
    if (part < 2 || sc == qcscCheckBox) {
        child = FindPart(object, kParts[part]);
    }
    if (child == nullptr) {
        // Missing part: the whole object is centred in ssNormal.
        DrawPartCentred(object, canvas, info.Rect, ssNormal);
        return;
    }
    DrawPartCentred(child, canvas, info.Rect, kStates[index % 5]);
}

TSize TVoSkinFile::CheckGetSize(TvoCheckSubclass sc, const std::string& obj) {
    // The size is that of the "Checked" part; without it the base theme's size.
    if (const TRvSkinObject* checked = FindPart(Resolve(obj, CheckSlot(sc)), "Checked")) {
        return {checked->Width(), checked->Height()};
    }
    return TvoTheme::CheckGetSize(sc, obj);
}

// --- Splitter -----------------------------------------------------------------------------------

bool TVoSkinFile::IsSplitterDefined(TvoSplitterSubclass sc, const std::string&) {
    // Only the plain splitter subclass is skinned, by the splitter slot.
    return sc == qsscSplitter && Slot(kSlotSplitter) != nullptr;
}

void TVoSkinFile::SplitterDraw(TvoSplitterSubclass, TCanvas& canvas, const TvoSplitterInfo& info,
                               const std::string&) {
    // The whole splitter slot object is drawn, not a child part, with no draw state.
    DrawPart(Slot(kSlotSplitter), canvas, info.Rect);
}

// --- Scroll -------------------------------------------------------------------------------------

bool TVoSkinFile::IsScrollDefined(TvoScrollSubclass sc, const std::string& obj) {
    // A named object makes any subclass defined; the scroll bar slot serves only the scroll bar
    // subclass.
    return Named(obj) != nullptr || (sc == qsscScrollBar && Slot(kSlotScrollBar) != nullptr);
}

bool TVoSkinFile::IsScrollTransparent(TvoScrollSubclass sc, const std::string&) {
    // Only scroll bars can be transparent, by the slot object's mask; obj is ignored.
    return sc == qsscScrollBar && MaskedOf(Slot(kSlotScrollBar));
}

void TVoSkinFile::ScrollDraw(TvoScrollSubclass, TCanvas& canvas, const TvoScrollInfo& info,
                             const std::string& obj) {
    // The frame comes from the scroll box object's "Frame", while buttons and areas come from the
    // scroll bar object.
    DrawPart(ResolveChild(obj, kSlotScrollBox, "Frame"), canvas, info.Rect);
}

void TVoSkinFile::ScrollDrawButton(TvoScrollSubclass, TCanvas& canvas,
                                   const TvoScrollButtonInfo& info, const std::string& obj) {
    // Each button class maps to one part of the scroll bar object; other classes return without
    // drawing.
    const char* name = nullptr;
    switch (info.ButtonClass) {
    case qsbcUp:
        name = "TopButton";
        break;
    case qsbcDown:
        name = "BottomButton";
        break;
    case qsbcLeft:
        name = "LeftButton";
        break;
    case qsbcRight:
        name = "RightButton";
        break;
    case qsbcHorzSlider:
        name = "HorzSlider";
        break;
    case qsbcVertSlider:
        name = "VertSlider";
        break;
    default:
        return;
    }
    DrawPart(FindPart(Resolve(obj, kSlotScrollBar), name), canvas, info.Rect,
             SkinState(info.DrawState));
}

void TVoSkinFile::ScrollDrawArea(TvoScrollSubclass, TCanvas& canvas, const TvoScrollAreaInfo& info,
                                 const std::string& obj) {
    // Horizontal areas draw "HorzFrame"; any other area class draws "VertFrame".
    const char* name = info.AreaClass == qsacHorizontal ? "HorzFrame" : "VertFrame";
    DrawPart(FindPart(Resolve(obj, kSlotScrollBar), name), canvas, info.Rect,
             SkinState(info.DrawState));
}

// --- Progress -----------------------------------------------------------------------------------

bool TVoSkinFile::IsProgressDefined(TvoProgressSubclass sc, const std::string& obj) {
    return Named(obj) != nullptr || (sc == qpscProgressBar && Slot(kSlotProgressBar) != nullptr);
}

bool TVoSkinFile::IsProgressTransparent(TvoProgressSubclass sc, const std::string& obj) {
    // Transparency comes from the progress bar's "Frame" part, and only for the progress bar
    // subclass.
    return sc == qpscProgressBar && MaskedOf(FindPart(Resolve(obj, kSlotProgressBar), "Frame"));
}

void TVoSkinFile::ProgressDraw(TvoProgressSubclass, TCanvas& canvas, const TvoProgressInfo& info,
                               const std::string& obj) {
    TRvSkinObject* object = Resolve(obj, kSlotProgressBar);
    TRvSkinObject* part = nullptr;
    // Each part tries its direction's name before the generic one; solid fills fall back to the
    // chunk names when no solid part exists, and a part not listed leaves part null.
    switch (info.Part) {
    case qppBarVert:
        part = FindFirstPart(object, {"FrameVert", "Frame"});
        break;
    case qppBarHorz:
        part = FindFirstPart(object, {"FrameHorz", "Frame"});
        break;
    case qppChunkVert:
        part = FindFirstPart(object, {"BarVert", "Bar"});
        break;
    case qppChunkHorz:
        part = FindFirstPart(object, {"BarHorz", "Bar"});
        break;
    case qppSolidVert:
        part = FindFirstPart(object, {"SolidVert", "Solid", "BarVert", "Bar"});
        break;
    case qppSolidHorz:
        part = FindFirstPart(object, {"SolidHorz", "Solid", "BarHorz", "Bar"});
        break;
    }
    DrawPart(part, canvas, info.Rect);
}

// --- Track --------------------------------------------------------------------------------------

bool TVoSkinFile::IsTrackDefined(TvoTrackSubclass sc, const std::string& obj) {
    // A named object counts for any subclass; the track bar slot serves track bars and range bars.
    return Named(obj) != nullptr ||
           ((sc == qtscTrackBar || sc == qtscRangeBar) && Slot(kSlotTrackBar) != nullptr);
}

// The track as a whole draws nothing; TrackBarDraw and TrackDrawThumb draw all of it.
void TVoSkinFile::TrackDraw(TvoTrackSubclass, TCanvas&, const TvoTrackInfo&, const std::string&) {}

void TVoSkinFile::TrackBarDraw(TvoTrackSubclass, TCanvas& canvas, const TvoTrackBarInfo& info,
                               const std::string& obj) {
    const char* track = info.BarClass == qtbcVertical ? "TrackVert" : "TrackHorz";
    // The direction's track name is tried before the generic "Track".
    DrawPart(FindFirstPart(Resolve(obj, kSlotTrackBar), {track, "Track"}), canvas, info.Rect,
             SkinState(info.DrawState));
}

void TVoSkinFile::TrackDrawThumb(TvoTrackSubclass, TCanvas& canvas, const TvoTrackThumbInfo& info,
                                 const std::string& obj) {
    // Indexed directly by ThumbClass, so this order must follow that enumeration: value 3 picks
    // "ThumbHorzBoth".
    static constexpr const char* kThumbs[] = {"ThumbVertBoth", "ThumbVertRight",  "ThumbVertLeft",
                                              "ThumbHorzBoth", "ThumbHorzBottom", "ThumbHorzTop"};
    const bool vertical = info.ThumbClass == qtbmVertBoth || info.ThumbClass == qtbmVertRight ||
                          info.ThumbClass == qtbmVertLeft;
    // The exact thumb name is tried first, then the direction's "ThumbVert" or "ThumbHorz", then
    // "Thumb"; the thumb is centred at its own size.
    TRvSkinObject* thumb =
        FindFirstPart(Resolve(obj, kSlotTrackBar), {kThumbs[static_cast<int>(info.ThumbClass)],
                                                    vertical ? "ThumbVert" : "ThumbHorz", "Thumb"});
    DrawPartCentred(thumb, canvas, info.Rect, SkinState(info.DrawState));
}

// --- Header -------------------------------------------------------------------------------------

bool TVoSkinFile::IsHeaderDefined(TvoHeaderSubclass sc, const std::string&) {
    return sc == qhscHeader && Slot(kSlotHeader) != nullptr;
}

void TVoSkinFile::HeaderDraw(TvoHeaderSubclass sc, TCanvas& canvas, const TvoHeaderInfo& info,
                             const std::string& obj) {
    // The header slot's "Frame" is drawn when present; otherwise the base theme draws the header.
    if (TRvSkinObject* frame = FindPart(Slot(kSlotHeader), "Frame")) {
        DrawPart(frame, canvas, info.Rect);
        return;
    }
    TvoTheme::HeaderDraw(sc, canvas, info, obj);
}

void TVoSkinFile::HeaderDrawSection(TvoHeaderSubclass, TCanvas& canvas,
                                    const TvoHeaderSectionInfo& info, const std::string&) {
    // First and last sections try their own part before the generic "Section".
    const char* first = info.SectionState == qhssFirst  ? "SectionFirst"
                        : info.SectionState == qhssLast ? "SectionLast"
                                                        : "Section";
    TRvSkinObject* section = FindFirstPart(Slot(kSlotHeader), {first, "Section"});
    if (section == nullptr) {
        return;
    }
    // The section object is placed and given its state before Draw; the shared object keeps the
    // last section's bounds and state.
    section->SetBoundsRect(info.Rect);
    section->SetState(SkinState(info.DrawState));
    section->Draw(canvas, TRect{0, 0, 0, 0});
}

// --- Status -------------------------------------------------------------------------------------

bool TVoSkinFile::IsStatusDefined(TvoStatusSubclass sc, const std::string&) {
    return sc == qsscStatusBar && Slot(kSlotStatusBar) != nullptr;
}

void TVoSkinFile::StatusDraw(TvoStatusSubclass, TCanvas& canvas, const TvoStatusInfo& info,
                             const std::string&) {
    // Draws the status bar slot's "Frame"; obj is ignored.
    DrawPart(FindPart(Slot(kSlotStatusBar), "Frame"), canvas, info.Rect);
}

void TVoSkinFile::StatusDrawPanel(TvoStatusSubclass, TCanvas& canvas,
                                  const TvoStatusPanelInfo& info, const std::string&) {
    TRect rect = info.Rect;
    // Normal panels and gripper panels draw "Panel"; the gripper itself draws "Gripper".
    const char* name = "Panel";
    if (info.PanelClass == qspcGripperPanel) {
        // A gripper panel's rect grows 7 pixels to the right: right 200 becomes 207.
        rect.right += 7;
    } else if (info.PanelClass == qspcGripper) {
        name = "Gripper";
    }
    DrawPart(FindPart(Slot(kSlotStatusBar), name), canvas, rect, ssNormal);
}

void TVoSkinFile::StatusDrawText(TvoStatusSubclass sc, TCanvas& canvas,
                                 const TvoStatusPanelInfo& info, const TvoTextInfo& text,
                                 const std::string& obj) {
    TvoTextInfo placed = text;
    // The panel's text margins shrink the rect on the left, right and top; the bottom is kept. A
    // left margin of 3 moves left 10 to 13.
    if (const TRvSkinObject* panel = FindPart(ResolveNoFallback(obj, kSlotStatusBar), "Panel")) {
        placed.Rect.left += panel->TextMarginLeft();
        placed.Rect.right -= panel->TextMarginRight();
        placed.Rect.top += panel->TextMarginTop();
    }
    TvoTheme::StatusDrawText(sc, canvas, info, placed, obj);
}

// --- Edit ---------------------------------------------------------------------------------------

bool TVoSkinFile::IsEditDefined(TvoEditSubclass sc, const std::string&) {
    // Plain edits need the edit slot; left and right combo boxes need the combo box slot; other
    // subclasses are not skinned.
    if (sc == qescEdit) {
        return Slot(kSlotEdit) != nullptr;
    }
    return (sc == qescComboBoxLeft || sc == qescComboBoxRight) && Slot(kSlotComboBox) != nullptr;
}

TRect TVoSkinFile::EditGetClientRect(TvoEditSubclass, TCanvas&, const TvoEditInfo& info,
                                     const std::string&) {
    const TRect& r = info.Rect;
    // Fixed 4-pixel inset on every side.
    return {r.left + 4, r.top + 4, r.right - 4, r.bottom - 4};
}

void TVoSkinFile::EditDraw(TvoEditSubclass, TCanvas& canvas, const TvoEditInfo& info,
                           const std::string&) {
    // Selection fills with the theme's edit selection colour and draws no skin part.
    if (info.DrawState == qedsSelection) {
        FillSolid(canvas, info.Rect, Colors()->GetColor(qtcEditSelection));
        return;
    }
    DrawPart(FindPart(Slot(kSlotEdit), "Frame"), canvas, info.Rect, SkinState(info.DrawState));
}

void TVoSkinFile::EditDrawButton(TvoEditSubclass, TCanvas& canvas, const TvoEditButtonInfo& info,
                                 const std::string&) {
    // Up-down buttons are not drawn here.
    if (info.ButtonClass == qebcUpDown) {
        return;
    }
    // Drop-down buttons take the combo box's "Button", every other class the edit's.
    TRvSkinObject* owner = info.ButtonClass == qebcDropDown ? Slot(kSlotComboBox) : Slot(kSlotEdit);
    DrawPart(FindPart(owner, "Button"), canvas, info.Rect, SkinState(info.DrawState));
}

// --- Group --------------------------------------------------------------------------------------

bool TVoSkinFile::IsGroupDefined(TvoGroupSubclass sc, const std::string&) {
    return sc == qgscGroupBox && Slot(kSlotGroupBox) != nullptr;
}

bool TVoSkinFile::IsGroupTransparent(TvoGroupSubclass, const std::string&) {
    // Transparency follows the mask of the group box slot's "Frame" part.
    return MaskedOf(FindPart(Slot(kSlotGroupBox), "Frame"));
}

void TVoSkinFile::GroupDraw(TvoGroupSubclass, TCanvas& canvas, const TvoGroupInfo& info,
                            const std::string&) {
    TRvSkinObject* group = Slot(kSlotGroupBox);
    // Without a "Frame" part the whole group box object is drawn; without the object nothing is
    // drawn.
    TRvSkinObject* frame = FindPart(group, "Frame");
    if (frame == nullptr) {
        frame = group;
    }
    if (frame == nullptr) {
        return;
    }
    // The frame drawing runs inside DrawSparing, which is handed the caption rect together with
    // it.
    DrawSparing(canvas, info.CaptionRect,
                [&] { DrawPart(frame, canvas, info.Rect, SkinState(info.DrawState)); });
}

// --- Memo ---------------------------------------------------------------------------------------

bool TVoSkinFile::IsMemoDefined(TvoMemoSubclass sc, const std::string&) {
    // Memos reuse the edit slot; only the memo subclass is skinned.
    return sc == qmscMemo && Slot(kSlotEdit) != nullptr;
}

TRect TVoSkinFile::MemoGetClientRect(TvoMemoSubclass, TCanvas&, const TvoMemoInfo& info,
                                     const std::string&) {
    const TRect& r = info.Rect;
    return {r.left + 4, r.top + 4, r.right - 4, r.bottom - 4};
}

void TVoSkinFile::MemoDraw(TvoMemoSubclass, TCanvas& canvas, const TvoMemoInfo& info,
                           const std::string&) {
    // The edit's "Frame" is drawn in the memo's own draw state.
    DrawPart(FindPart(Slot(kSlotEdit), "Frame"), canvas, info.Rect, SkinState(info.DrawState));
}

} // namespace vo
