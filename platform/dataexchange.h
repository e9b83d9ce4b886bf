#pragma once

#include <cstdint>
#include <stdexcept>

#include <QString>

namespace platform {

class CDialog;
class TextField;

// Thrown by CDataExchange::Fail; UpdateData catches it.
struct DataExchangeFailed : std::runtime_error {
    DataExchangeFailed() : std::runtime_error("data exchange failed") {}
};

// One exchange between a dialog's controls and its members.
class CDataExchange {
public:
    CDataExchange(CDialog& dialog, bool saveAndValidate) : m_pDlgWnd(&dialog), m_bSaveAndValidate(saveAndValidate) {}

    // Remembers the edit control being exchanged, so Fail can return to it.
    TextField& PrepareEditCtrl(int id);
    // Gives the focus to the last prepared control with its text selected,
    // and abandons the exchange: the dialog stays open.
    [[noreturn]] void Fail();

    CDialog* m_pDlgWnd;
    bool m_bSaveAndValidate;

private:
    int m_idLastControl = 0;
};

// Binds a member field to control `id`: the window shows that field.
void DDX_Control(CDataExchange* pDX, int id, TextField& field);
// Whole text, no check and no length limit.
void DDX_Text(CDataExchange* pDX, int id, QString& value);
// An unsigned decimal number in the first 63 characters after optional
// white space; anything after the number is ignored. A field that does not
// begin with a number, or one beyond 32 bits, shows "Enter a positive
// integer." and fails.
void DDX_Text(CDataExchange* pDX, int id, std::uint32_t& value);

} // namespace platform
