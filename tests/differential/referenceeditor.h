#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <QString>

#include "editorsnapshot.h"
#include "referencelanguages.h"

// The editor's item fields, flags, enable rules and item commands written
// as plainly as they are defined, over two ReferenceLanguages documents.
// Its walks remember every id they pass and stop at the first that comes
// round again, with no shortcut and nothing kept between walks.
class ReferenceEditor {
public:
    // Where the keyboard focus is, as far as Find item cares: at first no
    // window has it; a file opened puts it into the translated text.
    enum class Focus { Nowhere, MasterText, TranslatedText, Elsewhere };

    using Fields = ShownFields;
    using Flags = EditorFlags;

    // The files the two documents open and save.
    ReferenceEditor(std::string masterFile, std::string translationFile);

    // Opening a master first asks the close sequence's questions: whether to
    // save the master, and then, after that save, the translation.
    bool AsksToSaveMaster() const { return m_masterDirty; }
    bool AsksToSaveTranslationOnClose() const { return m_translationLoaded && m_translationDirty; }
    void SaveMaster() { Save(m_master, m_masterDirty); }
    void SaveTranslation() { Save(m_translation, m_translationDirty); }
    void OpenMaster();
    // Whether opening a translation first asks to save the current one.
    bool AsksToSaveTranslation() const { return m_translationDirty; }
    void OpenTranslation(bool saveFirst);

    // The rule of a command of the Items menu or a save command.
    bool IsEnabled(unsigned command);
    // A command without a dialog.
    void Run(unsigned command);
    // The dialog commands, confirmed with what the user typed; Find item
    // cancelled with no text.
    void GotoItem(std::uint32_t typed);
    void NewItem(std::uint32_t id, const QString& text);
    void FindItem(const QString* typed);

    // Typing reaches the translated field only while a translation is open
    // to store it in.
    bool CanType() const { return m_translatedFieldEditable; }
    void Type(const QString& text) { m_translatedField = text; }
    void SetFocus(Focus focus) { m_focus = focus; }
    // Whether Find item, when it runs, opens its dialog.
    bool FindsInADocument() const { return m_focus == Focus::MasterText || m_focus == Focus::TranslatedText; }

    Fields Shown() const;
    Flags FlagState() const { return {m_masterLoaded, m_translationLoaded, m_masterDirty, m_translationDirty}; }

private:
    using Accept = std::function<bool(int id)>;

    int CurrentItemId() const;
    void ShowItem(int id);
    void StoreTranslation();
    void Save(ReferenceLanguages& document, int& dirty);

    // The first id after `from` by `step` that `accept` takes, or -1.
    static int Walk(int from, const std::function<int(int)>& step, const Accept& accept);
    int NextUntranslatedId(int id);
    int PrevUntranslatedId(int id);
    int LastItemId();

    ReferenceLanguages m_master;
    ReferenceLanguages m_translation;
    std::string m_masterFile;
    std::string m_translationFile;
    QString m_itemIdField;
    QString m_masterField;
    QString m_translatedField;
    QString m_findText;
    Focus m_focus = Focus::Nowhere;
    int m_masterLoaded = 0;
    int m_translationLoaded = 0;
    int m_masterDirty = 0;
    int m_translationDirty = 0;
    bool m_translatedFieldEditable = false;
};
