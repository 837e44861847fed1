// Layout of a skin object's children inside its bounds.
#include "skin/rv3/skin_object.h"

#include "platform/vcl/graphics.h"
#include "platform/win/gdi/dc.h"
#include "skin/bitmap/Vo_utils.h"

#include <vector>

namespace vo {
namespace {

// Width of a text in a font, measured on a context compatible with the screen.
int ScreenTextWidth(const std::string& text, const vcl::TFont* font) {
    if (text.empty()) {
        return 0;
    }
    const win::HDC dc = win::CreateCompatibleDC(nullptr);
    if (dc == nullptr) {
        return 0;
    }
    int width = 0;
    {
        vcl::TCanvas canvas;
        canvas.SetHandle(dc);
        canvas.SetFont(font);
        width = canvas.TextWidth(text);
        canvas.SetHandle(nullptr);
    }
    win::DeleteDC(dc);
    return width;
}

} // namespace

// The layout rules. Children are placed in passes over a remaining rectangle R that starts as
// the object's own bounds; passes 1 to 8 skip hidden children, the anchor pass moves them too.
// Within a pass children go in their order, except passes 5 and 6, which go in reverse.
//
//   pass  Align                     the child gets                         then R
//   1     saMostTop / saMostBottom  R's top / bottom strip, its own height  loses the strip
//   2     saMostLeft / saMostRight  R's left / right strip, its own width   loses the strip
//   3     saTop / saBottom          as in pass 1                            loses the strip
//   4     saLeft / saRight          as in pass 2                            loses the strip
//   5     saText                    width = its Text's width in its font on the screen plus its
//                                   two text margins; its position stays
//   6     saCenter                  its size, centred in R (div truncates toward zero)
//   7     saClient                  R
//   8     saAll                     (0, 0, own width, own height)
//   9     anchors; those that follow the change from the previous bounds (the bounds before
//         the last SetBoundsRect) do nothing while there is no previous width (height for
//         saBottomLeft), as in a fresh copy:
//         saTopRightAngle           its size at the top-right of (0, 0, own width, own height)
//         saTopLeft                 moved as the object's left and top moved
//         saTopRight                moved as the object's right edge and top moved
//         saBottomLeft              its top moved by the change of the object's height,
//                                   without a layout of its own
//         saBottomRight             moved by the change of the object's width and height
//
// saNone children keep their stored bounds. Every placement goes through the child's
// SetBoundsRect, which lays out the child's own children in turn; bounds are in the root's
// canvas coordinates, so saAll and saTopRightAngle fit only a parent at the canvas origin, as
// the root objects are.
void TRvSkinObject::Aligning() {
    std::vector<TRvSkinObject*> children;
    for (int i = 0; i < GetCount(); ++i) {
        if (TRvSkinObject* child = GetObject(i)) {
            children.push_back(child);
        }
    }
    if (children.empty()) {
        return;
    }
    TRect r = GetBoundsRect();
    auto dockVertical = [&](TRvAlign top, TRvAlign bottom) {
        for (TRvSkinObject* child : children) {
            if (!child->Visible()) {
                continue;
            }
            const int h = child->Height();
            if (child->Align() == top) {
                child->SetBoundsRect({r.left, r.top, r.right, r.top + h});
                r.top += h;
            } else if (child->Align() == bottom) {
                child->SetBoundsRect({r.left, r.bottom - h, r.right, r.bottom});
                r.bottom -= h;
            }
        }
    };
    auto dockHorizontal = [&](TRvAlign left, TRvAlign right) {
        for (TRvSkinObject* child : children) {
            if (!child->Visible()) {
                continue;
            }
            const int w = child->Width();
            if (child->Align() == left) {
                child->SetBoundsRect({r.left, r.top, r.left + w, r.bottom});
                r.left += w;
            } else if (child->Align() == right) {
                child->SetBoundsRect({r.right - w, r.top, r.right, r.bottom});
                r.right -= w;
            }
        }
    };
    dockVertical(saMostTop, saMostBottom);
    dockHorizontal(saMostLeft, saMostRight);
    dockVertical(saTop, saBottom);
    dockHorizontal(saLeft, saRight);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        TRvSkinObject* child = *it;
        if (child->Visible() && child->Align() == saText) {
            const int w = ScreenTextWidth(child->Text(), child->GetFont()) +
                          child->TextMarginLeft() + child->TextMarginRight();
            child->SetWidth(w);
        }
    }
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        TRvSkinObject* child = *it;
        if (child->Visible() && child->Align() == saCenter) {
            const int left = r.left + (r.right - r.left - child->Width()) / 2;
            const int top = r.top + (r.bottom - r.top - child->Height()) / 2;
            child->SetBoundsRect({left, top, left + child->Width(), top + child->Height()});
        }
    }
    for (TRvSkinObject* child : children) {
        if (child->Visible() && child->Align() == saClient) {
            child->SetBoundsRect(r);
        }
    }
    for (TRvSkinObject* child : children) {
        if (child->Visible() && child->Align() == saAll) {
            child->SetBoundsRect({0, 0, m_Width, m_Height});
        }
    }
    for (TRvSkinObject* child : children) {
        const int w = child->Width();
        const int h = child->Height();
        switch (child->Align()) {
        case saTopRightAngle:
            child->SetBoundsRect({m_Width - w, 0, m_Width, h});
            break;
        case saTopLeft:
            if (m_PrevWidth > 0) {
                const int left = m_Left + child->Left() - m_PrevLeft;
                const int top = m_Top + child->Top() - m_PrevTop;
                child->SetBoundsRect({left, top, left + w, top + h});
            }
            break;
        case saTopRight:
            if (m_PrevWidth > 0) {
                const int left = m_Left + m_Width + child->Left() - m_PrevLeft - m_PrevWidth;
                const int top = m_Top + child->Top() - m_PrevTop;
                child->SetBoundsRect({left, top, left + w, top + h});
            }
            break;
        case saBottomLeft:
            // Only the field moves: the child is not laid out again. Like the other anchors it
            // needs a previous size: a copy has none (Assign copies none), and laying out such a
            // parent where it stands would drop the child by the parent's height every time.
            if (m_PrevHeight > 0) {
                child->m_Top += m_Height - m_PrevHeight;
            }
            break;
        case saBottomRight:
            // Anchored to the bottom-right corner: it follows the change of width and height.
            if (m_PrevWidth > 0) {
                const int left = child->Left() + m_Width - m_PrevWidth;
                const int top = child->Top() + m_Height - m_PrevHeight;
                child->SetBoundsRect({left, top, left + w, top + h});
            }
            break;
        default:
            break;
        }
    }
}

void TRvSkinObject::AligningAll() {
    Aligning();
    for (int i = 0; i < GetCount(); ++i) {
        if (TRvSkinObject* child = GetObject(i)) {
            child->AligningAll();
        }
    }
}

} // namespace vo
