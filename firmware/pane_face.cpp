/*
 * Forwards each face call to the window's pane methods or to a modal message box.
 */
#include "firmware/pane_face.h"

#include "firmware/Unit1.h"
#include "platform/vcl/dialogs.h"

void TPaneFace::Print(const std::string& line) {
    m_Form.Print_Str_to_Memo(line);
}

void TPaneFace::Clear() {
    m_Form.Clean_Memo();
}

void TPaneFace::Message(const std::string& text) {
    vcl::ShowMessage(text);
}
