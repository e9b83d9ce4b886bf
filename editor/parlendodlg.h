#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <QIcon>
#include <QString>

#include "accelerators.h"
#include "dialogexx.h"
#include "masterwalkindex.h"
#include "textfield.h"
#include "walkcache.h"
#include "xmllanguages.h"

// The editor: owns the master and the translated language document, shows
// one master item at a time with its translation, and runs every command of
// the editor's menus, keys and buttons. It works the same with or without a
// window; headless its fields are plain text slots.
class CParlendoDlg : public CDialogExx {
public:
    explicit CParlendoDlg(platform::CWnd* parent = nullptr);
    ~CParlendoDlg() override;

    // The id in the Current item ID field, or -1 when no item is current.
    int CurrentItemId();
    // Shows `id` with its master and translated text; a negative id clears
    // the item fields, and an id without master text changes nothing.
    void ShowItem(int id);
    // Puts the translated text field into the translation under the current id.
    void StoreTranslation();

    // The close sequence: offers to save each changed document, then ends
    // the run. A save that fails or is declined keeps the window open.
    void OnClose() override;
    // A command that ran out of memory ends with its failure message.
    void OnMemoryShortage(unsigned id) override;
    // Enter and Escape must never end the editor.
    void OnOK() override;
    void OnCancel() override;

    // Loads the key table, adds the About entry to the system menu and sets
    // the window's icons.
    bool OnInitDialog() override;
    // Offers every key to the key table first. A plain Enter that matched is
    // finished there, so it steps to the next item and types no line break.
    bool PreTranslateMessage(const platform::KeyMessage& message) override;
    // The About entry of the system menu; the rest is the system's own.
    void OnSysCommand(unsigned id, long param) override;
    // Brings the master walk index up to date while the translator pauses,
    // so that no key press pays for reading a changed document into it.
    bool OnKickIdle(int count) override;

    static const platform::HandlerMap& ClassHandlerMap();

protected:
    const platform::HandlerMap& GetHandlerMap() const override { return ClassHandlerMap(); }
    void DoDataExchange(platform::CDataExchange* pDX) override;

    QIcon m_hIcon;
    const platform::AcceleratorTable* m_hAccel = nullptr;
    // The last text confirmed in the Find item dialog.
    QString m_findText;
    platform::TextField m_itemIdField;
    platform::TextField m_masterTextField;
    platform::TextField m_translatedTextField;
    XMLLanguages m_translation;
    XMLLanguages m_master;
    int m_masterLoaded = 0;
    int m_translationLoaded = 0;
    int m_masterDirty = 0;
    int m_translationDirty = 0;
    platform::TextField m_masterPathField;
    platform::TextField m_translatedPathField;

private:
    // What the three item fields show.
    struct ItemFields {
        QString id;
        QString master;
        QString translated;
        // What a screen reader hears the translated text field holds.
        QString description;
    };
    // What StoreTranslation puts into the translation, under the current id.
    struct PendingStore {
        int id;
        std::string bytes;
    };

    // What ShowItem(id) shows from these documents: empty fields for a
    // negative id, nothing (the fields stay) when the master has no text.
    static std::optional<ItemFields> FieldsOf(int id, const XMLLanguages& master, const XMLLanguages& translation);
    // The same from the texts the two documents have, or will have, for `id`.
    static std::optional<ItemFields> FieldsOf(int id, std::string_view masterText, std::string_view translatedText);
    // Fills the item fields; headless this cannot fail.
    void Show(const ItemFields& fields);
    // StoreTranslation in two halves: what it would store, or nothing
    // without a current item, and the store itself.
    std::optional<PendingStore> TranslationToStore();
    void Store(std::optional<PendingStore> pending);
    // The flag a store sets.
    void TranslationStored();
    // The translated text of `id` once `pending` is stored.
    std::string_view TranslatedTextAfter(const std::optional<PendingStore>& pending, int id) const;
    // StoreTranslation, then ShowItem(id): all of it, or when memory runs
    // short, none.
    void StoreAndShow(int id);

    // File commands.
    void OnNewTranslated();
    void OnOpenMaster();
    void OnOpenTranslated();
    void OnSaveMaster();
    void OnSaveTranslated();

    // Item navigation.
    void OnFirstItem();
    void OnLastItem();
    void OnPreviousItem();
    void OnNextItem();
    void OnPreviousUntranslated();
    void OnNextUntranslated();
    void OnGotoItem();

    // Item maintenance and search.
    void OnNewItem();
    void OnDeleteItem();
    void OnFindItem();
    void OnUpdateFindItem(platform::CCmdUI* state);

    // Enable rules, shared by the commands that have the same one.
    bool IsMasterLoaded();
    bool IsMasterDirty();
    bool IsTranslationDirty();
    bool HasCurrentItem();
    bool HasPreviousItem();
    bool HasNextItem();
    bool HasPreviousUntranslated();
    bool HasNextUntranslated();
    // The update handler of every command whose rule is one of the above.
    template <bool (CParlendoDlg::*rule)()>
    void EnableWhen(platform::CCmdUI* state);

    int LastItemId();
    int NextUntranslatedId(int id);
    int PrevUntranslatedId(int id);
    bool IsUntranslated(int id);
    // The document Find item searches: the one whose text field has the
    // focus, or none.
    XMLLanguages* SearchedDocument();

    // Store, sort, write, clear the flag; a failed write is reported and the
    // flag stays set, so the work can still be saved later. A file another
    // program changed is written over only when the user says so.
    bool SaveMaster();
    bool SaveTranslation();
    bool SaveSorted(XMLLanguages& document, int& dirty);
    // Asked before another translated file replaces the document; false when
    // the user chose to save and the save did not happen.
    bool OfferToSaveTranslation();
    // The close sequence's questions, asked also before another master
    // replaces both documents; false as above.
    bool OfferToSaveChanges();
    // Whether `fileName` is the file of the open master or translation, by
    // the file it reaches on disk rather than by its spelling.
    bool IsOpenMaster(const std::string& fileName) const;
    bool IsOpenTranslation(const std::string& fileName) const;

    // Every refresh of the Items drop-down runs both untranslated walks:
    // the index answers them at once, and a master it does not serve is
    // walked only once per key press. The commands that open or change a
    // document bring the index up to date before they end.
    MasterWalkIndex m_masterWalks{m_master, m_translation};
    WalkCache m_nextUntranslated{m_master, m_translation};
    WalkCache m_prevUntranslated{m_master, m_translation};
};
