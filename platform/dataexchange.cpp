/*
 * Copies values between a dialog's text fields and variables, in the direction m_bSaveAndValidate
 * gives. A text exchange first calls PrepareEditCtrl, which records the control, so that Fail can
 * put the focus there before it throws. The exception leaves DoDataExchange at once: later fields
 * are not read, while variables saved by earlier calls keep their new values.
 */
#include "dataexchange.h"

#include <limits>
#include <optional>

#include "dialog.h"
#include "textfield.h"
#include "winapp.h"

namespace platform {

namespace {

// The longest text a number field is read from, as the platform reads it.
constexpr qsizetype kNumberFieldLength = 63;

// For example, "  42abc" gives 42, while "", "abc" and "-5" give nothing, because a sign is not a
// digit.
std::optional<std::uint32_t> ReadUnsigned(const QString& text)
{
    const QString head = text.left(kNumberFieldLength);
    qsizetype at = 0;
    while (at < head.size() && head[at].isSpace())
        ++at;
    std::uint64_t value = 0;
    const qsizetype firstDigit = at;
    for (; at < head.size() && head[at] >= QLatin1Char('0') && head[at] <= QLatin1Char('9'); ++at) {
        value = value * 10 + static_cast<std::uint64_t>(head[at].unicode() - '0');
        // Checking after each digit keeps the 64-bit value from overflowing: it never exceeds
        // 4294967295 * 10 + 9. So 4294967295 is accepted and 4294967296 is refused.
        if (value > std::numeric_limits<std::uint32_t>::max())
            return std::nullopt;
    }
    if (at == firstDigit)
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

} // namespace

TextField& CDataExchange::PrepareEditCtrl(int id)
{
    m_idLastControl = id;
    return m_pDlgWnd->ControlField(id);
}

void CDataExchange::Fail()
{
    m_pDlgWnd->GotoDlgCtrl(m_idLastControl);
    throw DataExchangeFailed();
}

void DDX_Control(CDataExchange* pDX, int id, TextField& field)
{
    pDX->m_pDlgWnd->AttachField(id, field);
}

void DDX_Text(CDataExchange* pDX, int id, QString& value)
{
    TextField& field = pDX->PrepareEditCtrl(id);
    if (pDX->m_bSaveAndValidate)
        value = field.GetWindowText();
    else
        field.SetWindowText(value);
}

void DDX_Text(CDataExchange* pDX, int id, std::uint32_t& value)
{
    TextField& field = pDX->PrepareEditCtrl(id);
    if (!pDX->m_bSaveAndValidate) {
        field.SetWindowText(QString::number(value));
        return;
    }
    const std::optional<std::uint32_t> number = ReadUnsigned(field.GetWindowText());
    if (!number) {
        AfxMessageBox(QStringLiteral("Enter a positive integer."), MB_OK | MB_ICONWARNING);
        pDX->Fail();
    }
    // Reached only with a number, since Fail does not return; on bad input `value` stays as it
    // was.
    value = *number;
}

} // namespace platform
