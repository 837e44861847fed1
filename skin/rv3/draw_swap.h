// Puts an object's colour and font back when a draw that swapped others in is over, also when
// drawing fails.
#pragma once

#include "skin/rv3/skin_object.h"

namespace vo {

class TRvDrawSwap {
public:
    explicit TRvDrawSwap(TRvSkinObject& object) : m_Object(object), m_Color(object.Color()) {
        m_Font.Assign(object.Font());
    }
    ~TRvDrawSwap() {
        m_Object.SetColor(m_Color);
        m_Object.Font()->Assign(&m_Font);
    }
    TRvDrawSwap(const TRvDrawSwap&) = delete;
    TRvDrawSwap& operator=(const TRvDrawSwap&) = delete;

    void Use(TColor color, const vcl::TFont* font) {
        m_Object.SetColor(color);
        m_Object.Font()->Assign(font);
    }
    void Use(const vcl::TFont* font) { m_Object.Font()->Assign(font); }

private:
    TRvSkinObject& m_Object;
    TColor m_Color;
    vcl::TFont m_Font;
};

} // namespace vo
