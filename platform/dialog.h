#pragma once

#include <map>
#include <memory>
#include <optional>

#include "wnd.h"

namespace platform {

class CDataExchange;
class TextField;

// A dialog built from a numbered template. Its edit controls' texts live in
// text fields, so data exchange, OK and Cancel run the same with or without
// a window; DoModal hands the run to the installed user interface.
class CDialog : public CWnd {
public:
    explicit CDialog(unsigned templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    virtual int DoModal();
    // Creates the window for a modeless run and shows it; false when the
    // template, or the menu it names, is missing.
    bool Create();
    void EndDialog(int result);
    // The result EndDialog gave, or nothing while the run goes on.
    std::optional<int> EndResult() const { return m_endResult; }
    // Clears the end of a former run before a new one starts.
    void BeginRun() { m_endResult.reset(); }

    // Copies members to controls (false) or controls to members with
    // validation (true); false when a field failed and the dialog stays open.
    bool UpdateData(bool saveAndValidate = true);

    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* pDX);
    // The window was destroyed; a modeless dialog may delete itself here.
    virtual void PostNcDestroy();
    bool DestroyWindow();

    void OnClose() override;
    // The dialog's standard keyboard handling: Escape, Enter, the system
    // menu and close keys. A dialog that pre-translates keys of its own ends
    // with this.
    bool PreTranslateMessage(const KeyMessage& message) override;

    unsigned TemplateId() const { return m_templateId; }

    // The text of edit control `id`: a member attached by data exchange, or
    // a field of the dialog's own.
    TextField& ControlField(int id);
    void AttachField(int id, TextField& field);

    // Keyboard focus by control id; headless the dialog only remembers it.
    void GotoDlgCtrl(int id);
    // The focused control's id, 0 for a window that is no control of this
    // dialog, nothing when no window has the focus.
    std::optional<int> FocusedControlId() const;
    QWidget* GetDlgItem(int id) const;

    bool OnCmdMsg(unsigned id, CmdRequest request, CCmdUI* state) override;

    static const HandlerMap& ClassHandlerMap();

protected:
    const HandlerMap& GetHandlerMap() const override { return ClassHandlerMap(); }

private:
    unsigned m_templateId;
    std::optional<int> m_endResult;
    std::map<int, TextField*> m_attached;
    std::map<int, std::unique_ptr<TextField>> m_ownFields;
    std::optional<int> m_headlessFocus;
};

} // namespace platform
