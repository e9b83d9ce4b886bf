#pragma once

#include <string>

#include "editorsnapshot.h"
#include "parlendodlg.h"
#include "resource.h"

// The editor with its fields bound to their control ids, as the window binds
// them, and its flags readable by the tests.
class EditorUnderTest : public CParlendoDlg {
public:
    using Flags = EditorFlags;
    using Item = ShownFields;

    EditorUnderTest() { UpdateData(false); }

    Flags FlagState() const { return {m_masterLoaded, m_translationLoaded, m_masterDirty, m_translationDirty}; }
    Item ShownItem() { return {Text(IDC_ITEM_ID), Text(IDC_MASTER_TEXT), Text(IDC_TRANSLATED_TEXT)}; }
    std::string Text(int controlId) { return ControlField(controlId).GetWindowText().toStdString(); }
};
