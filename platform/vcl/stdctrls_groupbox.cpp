/*
 * Implements the group box, which draws its own etched frame and caption on its canvas and
 * repaints whenever its text changes. The frame's top edge is lowered by half the font height so
 * that the line runs through the middle of the caption.
 */
#include "platform/vcl/graphics.h"
#include "platform/vcl/stdctrls.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/gdi/user_draw.h"
#include "platform/win/text/text.h"

namespace vcl {

const TMetaClass& TCustomGroupBox::StaticClass() {
    static const TClassOf<TCustomGroupBox> meta(
        "TCustomGroupBox", &TCustomControl::StaticClass(), [](TPublisher<TCustomGroupBox>& p) {
            p.String("Caption", &TCustomGroupBox::Caption, &TCustomGroupBox::SetCaption);
        });
    return meta;
}

const TMetaClass& TGroupBox::StaticClass() {
    static const TClassOf<TGroupBox> meta("TGroupBox", &TCustomGroupBox::StaticClass());
    return meta;
}

TCustomGroupBox::TCustomGroupBox(TComponent* owner) : TCustomControl(owner) {
    // csAcceptsControls makes it a container for child controls; csOpaque means the box fills its
    // own background.
    m_ControlStyle = TControlStyle{csAcceptsControls, csSetCaption, csOpaque, csDoubleClicks};
    SetBounds(0, 0, 185, 105);
}

void TCustomGroupBox::Dispatch(TMessage& message) {
    // Invalidating does not stop the message here; the base class still handles it.
    if (message.Msg == CM_TEXTCHANGED) {
        Invalidate();
    }
    TCustomControl::Dispatch(message);
}

void TCustomGroupBox::Paint() {
    TCanvas& canvas = *Canvas();
    canvas.Font()->Assign(Font());
    const int textHeight = canvas.TextHeight("0");
    TRect frame = ClientRect();
    // Example: a text height of 16 moves the frame's top down 8 pixels.
    frame.top += textHeight / 2;
    win::DrawEdge(canvas.Handle(), &frame, win::EDGE_ETCHED, win::BF_RECT);
    const std::string caption = Caption();
    if (caption.empty()) {
        return;
    }
    // The caption interrupts the frame's top line on the group's own background.
    TRect text{8, 0, 8 + canvas.TextWidth(caption) + 4, textHeight};
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(Color());
    canvas.FillRect(text);
    // A clear brush stops TextOut from painting a second background over the patch that was just
    // filled.
    canvas.Brush()->SetStyle(bsClear);
    canvas.TextOut(text.left + 2, 0, caption);
}

} // namespace vcl
