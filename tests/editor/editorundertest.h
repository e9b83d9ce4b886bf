#pragma once

#include <ostream>
#include <string>

#include "parlendodlg.h"
#include "resource.h"

// The editor with its fields bound to their control ids, as the window binds
// them, and its flags readable by the tests.
class EditorUnderTest : public CParlendoDlg {
public:
    struct Flags {
        int masterLoaded = 0;
        int translationLoaded = 0;
        int masterDirty = 0;
        int translationDirty = 0;
        bool operator==(const Flags&) const = default;
    };

    // What the three item fields show.
    struct Item {
        std::string id;
        std::string master;
        std::string translated;
        bool operator==(const Item&) const = default;
    };

    EditorUnderTest() { UpdateData(false); }

    Flags FlagState() const { return {m_masterLoaded, m_translationLoaded, m_masterDirty, m_translationDirty}; }
    Item ShownItem() { return {Text(IDC_ITEM_ID), Text(IDC_MASTER_TEXT), Text(IDC_TRANSLATED_TEXT)}; }
    std::string Text(int controlId) { return ControlField(controlId).GetWindowText().toStdString(); }
};

inline std::ostream& operator<<(std::ostream& out, const EditorUnderTest::Flags& flags)
{
    return out << "{masterLoaded " << flags.masterLoaded << ", translationLoaded " << flags.translationLoaded
               << ", masterDirty " << flags.masterDirty << ", translationDirty " << flags.translationDirty << "}";
}

inline std::ostream& operator<<(std::ostream& out, const EditorUnderTest::Item& item)
{
    return out << "{\"" << item.id << "\", \"" << item.master << "\", \"" << item.translated << "\"}";
}
