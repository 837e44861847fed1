// The main window as the face of its upgrade: pane lines through Print_Str_to_Memo, the emptied
// pane through Clean_Memo, and modal message boxes.
#pragma once

#include "firmware/upgrade_face.h"

class TForm1;

class TPaneFace final : public TUpgradeFace {
public:
    explicit TPaneFace(TForm1& form) : m_Form(form) {}

    void Print(const std::string& line) override;
    void Clear() override;
    void Message(const std::string& text) override;

private:
    TForm1& m_Form;
};
