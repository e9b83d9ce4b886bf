#include "parlendodlg.h"

#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include <QFile>

#include "ansipath.h"
#include "cmdui.h"
#include "commandids.h"
#include "dataexchange.h"
#include "filedialog.h"
#include "fileidentity.h"
#include "finddlg.h"
#include "gotoitemdlg.h"
#include "itemsearch.h"
#include "itemtextmatcher.h"
#include "itemwalk.h"
#include "memoryshortage.h"
#include "menu.h"
#include "newitemdlg.h"
#include "resource.h"
#include "resourceloaders.h"
#include "textconversion.h"
#include "winapp.h"

using platform::AfxMessageBox;
using platform::CCmdUI;
using platform::IDOK;
using platform::IDYES;
using platform::MB_OK;
using platform::MB_YESNO;

namespace {

platform::CFileDialog LanguageFileDialog(bool open, platform::CWnd* parent)
{
    const unsigned flags =
        platform::OFN_HIDEREADONLY | (open ? platform::OFN_FILEMUSTEXIST : platform::OFN_OVERWRITEPROMPT);
    return platform::CFileDialog(open, QStringLiteral("lng"), QStringLiteral("*.lng"), flags,
                                 QStringLiteral("Language Files (*.lng)|*.lng|All Files (*.*)|*.*||"), parent);
}

// How a screen reader is told which item is shown: "Item 20: Twenty". A
// long master text is cut short there, and its line breaks read as spaces.
QString ItemDescription(int id, const QString& masterText)
{
    constexpr qsizetype kToldLength = 200;
    QString told = masterText.left(kToldLength);
    if (!told.isEmpty() && told.back().isHighSurrogate())
        told.chop(1);
    told.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    if (masterText.size() > kToldLength)
        told += QChar(0x2026);
    return QStringLiteral("Item ") + QString::number(id) + QStringLiteral(": ") + told;
}

bool AskYes(const char* question)
{
    return AfxMessageBox(QString::fromLatin1(question), MB_YESNO) == static_cast<int>(IDYES);
}

constexpr char kCreateFailed[] = "Failed to create file!";
constexpr char kMasterLoadFailed[] = "Failed to load file!";
constexpr char kTranslationLoadFailed[] = "Failed to Load file!";
constexpr char kSaveFailed[] = "Failed to save file!";

void Warn(const char* message, const QString& detail = {})
{
    AfxMessageBox(QString::fromLatin1(message), MB_OK, detail);
}

// Which file, and what the system said, so that the user can mend it.
QString FileDetail(const std::string& fileName, const std::string& reason)
{
    QString detail = QFile::decodeName(fileName.c_str());
    if (!reason.empty())
        detail += QLatin1Char('\n') + QString::fromLocal8Bit(reason);
    return detail;
}

constexpr const char* kUnconfirmed = "The file was written but could not be confirmed on disk!";

bool IsUnconfirmed(const XMLLanguages& document)
{
    return document.WriteOutcome() == FileReplacementResult::Outcome::Unconfirmed;
}

bool WriteOrWarn(XMLLanguages& document)
{
    if (!document.Save()) {
        Warn(kSaveFailed, FileDetail(document.SaveTarget(), document.WriteFailure()));
        return false;
    }
    if (!IsUnconfirmed(document))
        return true;
    // The file holds the work, but a power cut could still take it: the
    // work stays unsaved, so that a save can try again.
    Warn(kUnconfirmed, FileDetail(document.SaveTarget(), document.WriteFailure())
                           + QStringLiteral("\nThe work stays marked unsaved: save again to confirm it."));
    return false;
}

// The failure message of a command that ran out of memory: the one it
// gives when its file cannot be used, or that memory ran short.
QString MemoryShortageMessage(unsigned command)
{
    switch (command) {
    case ID_FILE_NEWTRANSLATED:
    case IDC_NEW_TRANSLATED:
        return QString::fromLatin1(kCreateFailed);
    case ID_FILE_OPENMASTER:
    case IDC_OPEN_MASTER:
        return QString::fromLatin1(kMasterLoadFailed);
    case ID_FILE_OPENTRANSLATED:
    case IDC_OPEN_TRANSLATED:
        return QString::fromLatin1(kTranslationLoadFailed);
    case ID_FILE_SAVEMASTER:
    case ID_FILE_SAVETRANSLATED:
        return QString::fromLatin1(kSaveFailed);
    default:
        return platform::MemoryShortageText();
    }
}

} // namespace

CParlendoDlg::CParlendoDlg(platform::CWnd* parent)
    : CDialogExx(IDD_PARLENDO_DIALOG, parent),
      m_hIcon(platform::LoadIcon(IDR_MAINFRAME))
{
    // Nothing can be typed until there is a translated file to type into.
    m_translatedTextField.SetReadOnly(true);
    // Typing is a change of the translation: otherwise a text typed and then
    // saved or closed on at once would be silently lost.
    m_translatedTextField.SetEditListener([this] {
        if (m_translationLoaded)
            m_translationDirty = 1;
    });
}

CParlendoDlg::~CParlendoDlg() = default;

template <bool (CParlendoDlg::*rule)()>
void CParlendoDlg::EnableWhen(CCmdUI* state)
{
    state->Enable((this->*rule)());
}

const platform::HandlerMap& CParlendoDlg::ClassHandlerMap()
{
    using Editor = CParlendoDlg;
    // Each command, followed by its enable rule where it has one; the three
    // buttons run the same handlers, ungated.
    static const platform::HandlerMap map =
        platform::HandlerMap(&CDialogExx::ClassHandlerMap())
            .Command(ID_FILE_NEWTRANSLATED, &Editor::OnNewTranslated)
            .Command(IDC_NEW_TRANSLATED, &Editor::OnNewTranslated)
            .Command(ID_FILE_OPENMASTER, &Editor::OnOpenMaster)
            .Command(IDC_OPEN_MASTER, &Editor::OnOpenMaster)
            .Command(ID_FILE_OPENTRANSLATED, &Editor::OnOpenTranslated)
            .Command(IDC_OPEN_TRANSLATED, &Editor::OnOpenTranslated)
            .Command(ID_FILE_SAVEMASTER, &Editor::OnSaveMaster)
            .Update(ID_FILE_SAVEMASTER, &Editor::EnableWhen<&Editor::IsMasterDirty>)
            .Command(ID_FILE_SAVETRANSLATED, &Editor::OnSaveTranslated)
            .Update(ID_FILE_SAVETRANSLATED, &Editor::EnableWhen<&Editor::IsTranslationDirty>)
            .Command(ID_FILE_EXIT, &Editor::OnClose)
            .Command(ID_ITEMS_NEWITEM, &Editor::OnNewItem)
            .Update(ID_ITEMS_NEWITEM, &Editor::EnableWhen<&Editor::IsMasterLoaded>)
            .Command(ID_ITEMS_DELETEITEM, &Editor::OnDeleteItem)
            .Update(ID_ITEMS_DELETEITEM, &Editor::EnableWhen<&Editor::HasCurrentItem>)
            .Command(ID_ITEMS_FIRSTITEM, &Editor::OnFirstItem)
            .Update(ID_ITEMS_FIRSTITEM, &Editor::EnableWhen<&Editor::IsMasterLoaded>)
            .Command(ID_ITEMS_LASTITEM, &Editor::OnLastItem)
            .Update(ID_ITEMS_LASTITEM, &Editor::EnableWhen<&Editor::IsMasterLoaded>)
            .Command(ID_ITEMS_PREVIOUSITEM, &Editor::OnPreviousItem)
            .Update(ID_ITEMS_PREVIOUSITEM, &Editor::EnableWhen<&Editor::HasPreviousItem>)
            .Command(ID_ITEMS_NEXTITEM, &Editor::OnNextItem)
            .Update(ID_ITEMS_NEXTITEM, &Editor::EnableWhen<&Editor::HasNextItem>)
            .Command(ID_ITEMS_PREVIOUSUNTRANSLATED, &Editor::OnPreviousUntranslated)
            .Update(ID_ITEMS_PREVIOUSUNTRANSLATED, &Editor::EnableWhen<&Editor::HasPreviousUntranslated>)
            .Command(ID_ITEMS_NEXTUNTRANSLATED, &Editor::OnNextUntranslated)
            .Update(ID_ITEMS_NEXTUNTRANSLATED, &Editor::EnableWhen<&Editor::HasNextUntranslated>)
            .Command(ID_ITEMS_FINDITEM, &Editor::OnFindItem)
            .Update(ID_ITEMS_FINDITEM, &Editor::OnUpdateFindItem)
            .Command(ID_ITEMS_GOTOITEM, &Editor::OnGotoItem)
            .Update(ID_ITEMS_GOTOITEM, &Editor::EnableWhen<&Editor::IsMasterLoaded>);
    return map;
}

void CParlendoDlg::DoDataExchange(platform::CDataExchange* pDX)
{
    CDialogExx::DoDataExchange(pDX);
    platform::DDX_Control(pDX, IDC_ITEM_ID, m_itemIdField);
    platform::DDX_Control(pDX, IDC_MASTER_TEXT, m_masterTextField);
    platform::DDX_Control(pDX, IDC_TRANSLATED_TEXT, m_translatedTextField);
    platform::DDX_Control(pDX, IDC_MASTER_PATH, m_masterPathField);
    platform::DDX_Control(pDX, IDC_TRANSLATED_PATH, m_translatedPathField);
}

int CParlendoDlg::CurrentItemId()
{
    const QString text = m_itemIdField.GetWindowText();
    if (text.isEmpty())
        return -1;
    return ReadItemId(text.toStdString().c_str());
}

void CParlendoDlg::ShowItem(int id)
{
    if (const std::optional<ItemFields> fields = FieldsOf(id, m_master, m_translation))
        Show(*fields);
}

std::optional<CParlendoDlg::ItemFields> CParlendoDlg::FieldsOf(int id, const XMLLanguages& master,
                                                               const XMLLanguages& translation)
{
    return FieldsOf(id, master.ItemTextView(id), translation.ItemTextView(id));
}

std::optional<CParlendoDlg::ItemFields> CParlendoDlg::FieldsOf(int id, std::string_view masterText,
                                                               std::string_view translatedText)
{
    if (id < 0)
        return ItemFields{};
    if (masterText.empty())
        return std::nullopt;
    const QString shownMaster = FromUtf8(std::string(masterText));
    return ItemFields{QString::number(id), shownMaster, FromUtf8(std::string(translatedText)),
                      ItemDescription(id, shownMaster)};
}

void CParlendoDlg::Show(const ItemFields& fields)
{
    m_itemIdField.SetWindowText(fields.id);
    m_masterTextField.SetWindowText(fields.master);
    m_translatedTextField.SetWindowText(fields.translated);
    // The focus stays in the translated text: a screen reader hears there
    // which item it now holds.
    m_translatedTextField.Describe(fields.description);
}

void CParlendoDlg::StoreTranslation()
{
    Store(TranslationToStore());
}

std::optional<CParlendoDlg::PendingStore> CParlendoDlg::TranslationToStore()
{
    const int id = CurrentItemId();
    if (id < 0)
        return std::nullopt;
    // A text stored as it was shown keeps the bytes it was read with, also
    // where they are not UTF-8 and would not survive the way through UTF-16.
    const QString text = m_translatedTextField.GetWindowText();
    std::string bytes = m_translation.ItemText(id);
    if (text != FromUtf8(bytes))
        bytes = ToUtf8(text);
    return PendingStore{id, std::move(bytes)};
}

void CParlendoDlg::Store(std::optional<PendingStore> pending)
{
    if (!pending)
        return;
    m_translation.PutItem(pending->id, std::move(pending->bytes));
    TranslationStored();
}

void CParlendoDlg::TranslationStored()
{
    if (m_translationLoaded)
        m_translationDirty = 1;
}

std::string_view CParlendoDlg::TranslatedTextAfter(const std::optional<PendingStore>& pending, int id) const
{
    return pending && pending->id == id ? m_translation.TextAfterPut(id, pending->bytes)
                                        : m_translation.ItemTextView(id);
}

void CParlendoDlg::StoreAndShow(int id)
{
    // Everything is read before the store, the one change, so that memory
    // running short leaves the documents and the fields as they were.
    std::optional<PendingStore> pending = TranslationToStore();
    const std::optional<ItemFields> fields = FieldsOf(id, m_master.ItemTextView(id), TranslatedTextAfter(pending, id));
    Store(std::move(pending));
    if (fields)
        Show(*fields);
}

void CParlendoDlg::OnClose()
{
    if (OfferToSaveChanges())
        CDialog::OnCancel();
}

void CParlendoDlg::OnOK() {}

void CParlendoDlg::OnMemoryShortage(unsigned id)
{
    AfxMessageBox(MemoryShortageMessage(id), MB_OK, platform::MemoryShortageDetail());
}

bool CParlendoDlg::OnKickIdle(int count)
{
    if (count == 0)
        m_masterWalks.Follow();
    return CDialogExx::OnKickIdle(count);
}

void CParlendoDlg::OnCancel() {}

bool CParlendoDlg::OnInitDialog()
{
    CDialogExx::OnInitDialog();

    m_hAccel = platform::LoadAccelerators(IDR_ACCELERATOR);
    if (!m_hAccel)
        platform::PlainMessageBox(this, QStringLiteral("The accelerator table was not loaded"),
                                  platform::AfxGetAppName(), MB_OK);

    if (platform::Menu* systemMenu = GetSystemMenu()) {
        const std::optional<QString> about = platform::LoadString(IDS_ABOUTBOX);
        if (about && !about->isEmpty()) {
            systemMenu->AppendSeparator();
            systemMenu->AppendItem(IDM_ABOUTBOX, *about);
        }
    }

    SetIcon(m_hIcon, true);
    SetIcon(m_hIcon, false);
    return true;
}

bool CParlendoDlg::PreTranslateMessage(const platform::KeyMessage& message)
{
    const bool matched = m_hAccel && platform::TranslateAccelerator(*this, m_hAccel, message);
    if (matched && (message.key == Qt::Key_Return || message.key == Qt::Key_Enter))
        return true;
    return CDialogExx::PreTranslateMessage(message);
}

void CParlendoDlg::OnSysCommand(unsigned id, long param)
{
    // The About box belongs to the application, which answers the About
    // command the editor does not handle itself.
    if ((id & platform::kSystemCommandMask) == IDM_ABOUTBOX) {
        OnCommand(ID_HELP_ABOUT, true);
        return;
    }
    CDialogExx::OnSysCommand(id, param);
}

void CParlendoDlg::OnNewTranslated()
{
    if (!OfferToSaveTranslation())
        return;
    platform::CFileDialog dialog = LanguageFileDialog(false, this);
    if (dialog.DoModal() != static_cast<int>(IDOK))
        return;
    const std::string name = ToAnsiPath(dialog.GetPathName());
    // The master is never given up for an empty translation.
    if (IsOpenMaster(name)) {
        Warn(kCreateFailed);
        return;
    }
    const bool replacesOwnFile = IsOpenTranslation(name);
    const QString fileName = dialog.GetFileName();
    // The old file stays until the new one is written in its place.
    if (!m_translation.CreateNew(name)) {
        // Written over but not reopened, or torn: the document's own file
        // no longer holds its work, by our hand; only the document does.
        if (replacesOwnFile && m_translation.SaveTargetChanged()) {
            m_translation.AcceptSaveTargetAsIs();
            m_translationDirty = 1;
        }
        Warn(kCreateFailed, FileDetail(name, m_translation.WriteFailure()));
        return;
    }
    if (IsUnconfirmed(m_translation))
        Warn(kUnconfirmed, FileDetail(name, m_translation.WriteFailure()));
    m_translatedPathField.SetWindowText(fileName);
    m_translationLoaded = 1;
    m_translationDirty = 0;
    m_translatedTextField.SetReadOnly(false);
    // After a file is chosen the keyboard goes where the translator types.
    GotoDlgCtrl(IDC_TRANSLATED_TEXT);
    m_masterWalks.Follow();
}

void CParlendoDlg::OnOpenMaster()
{
    // The open translation counts as closed afterwards: its work is offered
    // for saving as closing the window offers it.
    if (!OfferToSaveChanges())
        return;
    platform::CFileDialog dialog = LanguageFileDialog(true, this);
    if (dialog.DoModal() != static_cast<int>(IDOK))
        return;
    const std::string name = ToAnsiPath(dialog.GetPathName());
    // Read, sorted and shown aside first, and taken only when nothing is
    // left that could fail.
    XMLLanguages opened;
    // One file cannot be both: each save would overwrite the other's work.
    if (IsOpenTranslation(name)) {
        Warn(kMasterLoadFailed, FileDetail(name, "the file is open as the translation"));
        return;
    }
    if (!opened.Open(name)) {
        Warn(kMasterLoadFailed, FileDetail(name, opened.OpenFailure()));
        return;
    }
    opened.SortById();
    const std::optional<ItemFields> first = FieldsOf(opened.FirstItemId(), opened, m_translation);
    const QString fileName = dialog.GetFileName();
    m_master.TakeOpenedFrom(opened);
    m_masterPathField.SetWindowText(fileName);
    m_masterLoaded = 1;
    m_translationLoaded = 0;
    m_translationDirty = 0;
    m_masterDirty = 0;
    if (first)
        Show(*first);
    // With no translation open nothing typed could ever be saved.
    m_translatedTextField.SetReadOnly(true);
    GotoDlgCtrl(IDC_TRANSLATED_TEXT);
    // Read into the walk index now, as part of the open, not on the first key.
    m_masterWalks.Follow();
}

void CParlendoDlg::OnOpenTranslated()
{
    if (!OfferToSaveTranslation())
        return;
    platform::CFileDialog dialog = LanguageFileDialog(true, this);
    if (dialog.DoModal() != static_cast<int>(IDOK))
        return;
    const std::string name = ToAnsiPath(dialog.GetPathName());
    XMLLanguages opened;
    if (IsOpenMaster(name)) {
        Warn(kTranslationLoadFailed, FileDetail(name, "the file is open as the master"));
        return;
    }
    if (!opened.Open(name)) {
        Warn(kTranslationLoadFailed, FileDetail(name, opened.OpenFailure()));
        return;
    }
    opened.SortById();
    const std::optional<ItemFields> current = FieldsOf(CurrentItemId(), m_master, opened);
    const QString fileName = dialog.GetFileName();
    m_translation.TakeOpenedFrom(opened);
    m_translatedPathField.SetWindowText(fileName);
    m_translationLoaded = 1;
    m_translationDirty = 0;
    if (current)
        Show(*current);
    m_translatedTextField.SetReadOnly(false);
    GotoDlgCtrl(IDC_TRANSLATED_TEXT);
    m_masterWalks.Follow();
}

void CParlendoDlg::OnSaveMaster()
{
    SaveMaster();
}

void CParlendoDlg::OnSaveTranslated()
{
    SaveTranslation();
}

void CParlendoDlg::OnFirstItem()
{
    if (!m_masterLoaded)
        return;
    const int first = m_master.FirstItemId();
    if (first < 0)
        return;
    StoreAndShow(first);
}

void CParlendoDlg::OnLastItem()
{
    if (!m_masterLoaded)
        return;
    const int last = LastItemId();
    if (last < 0)
        return;
    StoreAndShow(last);
}

void CParlendoDlg::OnPreviousItem()
{
    const int current = CurrentItemId();
    if (!m_masterLoaded || current < 0)
        return;
    const int previous = m_master.PrevItemId(current);
    if (previous >= 0)
        StoreAndShow(previous);
    else
        StoreTranslation();
}

void CParlendoDlg::OnNextItem()
{
    const int current = CurrentItemId();
    if (!m_masterLoaded || current < 0)
        return;
    const int next = m_master.NextItemId(current);
    if (next >= 0)
        StoreAndShow(next);
    else
        StoreTranslation();
}

void CParlendoDlg::OnPreviousUntranslated()
{
    // No guard: the enable rule runs the same walk and keeps a fruitless
    // command from running. The walk never tests the item it starts from,
    // the one the store changes.
    StoreAndShow(PrevUntranslatedId(CurrentItemId()));
}

void CParlendoDlg::OnNextUntranslated()
{
    StoreAndShow(NextUntranslatedId(CurrentItemId()));
}

void CParlendoDlg::OnGotoItem()
{
    CGotoItemDlg dialog;
    dialog.m_itemId = static_cast<std::uint32_t>(CurrentItemId());
    if (dialog.DoModal() != static_cast<int>(IDOK))
        return;
    StoreAndShow(static_cast<std::int32_t>(dialog.m_itemId));
}

void CParlendoDlg::OnNewItem()
{
    if (!m_masterLoaded)
        return;
    CNewItemDlg dialog;
    if (dialog.DoModal() != static_cast<int>(IDOK))
        return;
    // The dialog refuses ids above the signed range.
    const int id = static_cast<std::int32_t>(dialog.m_itemId);
    std::string text = ToUtf8(dialog.m_text);
    // Where an id stands on several items, sorting changes the text it
    // finds: then the documents change step by step, as the command is
    // defined, and not whole or not at all.
    if (!m_master.HasOnlyUniqueItems() || !m_translation.HasOnlyUniqueItems()) {
        m_master.PutItem(id, std::move(text));
        m_masterDirty = 1;
        m_master.SortById();
        m_translation.SortById();
        StoreTranslation();
        ShowItem(id);
        m_masterWalks.Follow();
        return;
    }
    // Still the item shown before: its translation goes under its own id.
    std::optional<PendingStore> pending = TranslationToStore();
    // What showing the new item gives, read before anything changes.
    const std::optional<ItemFields> shown =
        FieldsOf(id, std::string_view(text.c_str()), TranslatedTextAfter(pending, id));
    // Each document changes whole or not at all: the translation sorted with
    // the store after, the master with the item put before its sort.
    if (pending)
        m_translation.SortThenPutItem(pending->id, std::move(pending->bytes));
    else
        m_translation.SortById();
    m_master.PutItemSorted(id, std::move(text));
    m_masterDirty = 1;
    if (pending)
        TranslationStored();
    if (shown)
        Show(*shown);
    m_masterWalks.Follow();
}

void CParlendoDlg::OnDeleteItem()
{
    const int current = CurrentItemId();
    if (!m_masterLoaded || current < 0)
        return;
    const int next = m_master.NextItemId(current);
    // Read before the deletions, which cannot fail; an item after with the
    // same id is read only after them.
    const std::optional<ItemFields> shown = next == current ? std::nullopt : FieldsOf(next, m_master, m_translation);
    m_translation.DeleteItem(current);
    m_master.DeleteItem(current);
    if (next == current)
        ShowItem(next);
    else if (shown)
        Show(*shown);
    m_masterDirty = 1;
    if (m_translationLoaded)
        m_translationDirty = 1;
    m_masterWalks.Follow();
}

void CParlendoDlg::OnFindItem()
{
    XMLLanguages* searched = SearchedDocument();
    if (!searched)
        return;
    CFindDlg dialog;
    dialog.m_text = m_findText;
    if (dialog.DoModal() != static_cast<int>(IDOK))
        return;
    m_findText = dialog.m_text;
    const ItemTextMatcher matcher(m_findText);
    const int from = CurrentItemId();
    const int found = ItemSearch(*searched, matcher).NextAfter(from);
    // Only -1 is the end; an item with a negative id is a match like any
    // other, and showing it clears the fields.
    if (found == -1)
        return;
    StoreAndShow(found);
}

void CParlendoDlg::OnUpdateFindItem(CCmdUI* state)
{
    // With no window focused the item keeps the state a handled command has.
    if (!FocusedControlId())
        return;
    state->Enable(SearchedDocument() && (m_masterLoaded || m_translationLoaded));
}

bool CParlendoDlg::IsMasterLoaded()
{
    return m_masterLoaded;
}

bool CParlendoDlg::IsMasterDirty()
{
    return m_masterDirty;
}

bool CParlendoDlg::IsTranslationDirty()
{
    return m_translationDirty;
}

bool CParlendoDlg::HasCurrentItem()
{
    return m_masterLoaded && CurrentItemId() != -1;
}

bool CParlendoDlg::HasPreviousItem()
{
    return m_masterLoaded && m_master.PrevItemId(CurrentItemId()) != -1;
}

bool CParlendoDlg::HasNextItem()
{
    return m_masterLoaded && m_master.NextItemId(CurrentItemId()) != -1;
}

bool CParlendoDlg::HasPreviousUntranslated()
{
    return PrevUntranslatedId(CurrentItemId()) != -1;
}

bool CParlendoDlg::HasNextUntranslated()
{
    return NextUntranslatedId(CurrentItemId()) != -1;
}

int CParlendoDlg::LastItemId()
{
    if (const std::optional<int> last = m_masterWalks.LastId())
        return *last;
    return ItemWalk(m_master).LastId();
}

int CParlendoDlg::NextUntranslatedId(int id)
{
    if (const std::optional<int> found = m_masterWalks.NextUntranslated(id))
        return *found;
    return m_nextUntranslated.Result(id, [this](int from) {
        return ItemWalk(m_master).NextWhere(from, [this](int candidate) { return IsUntranslated(candidate); });
    });
}

int CParlendoDlg::PrevUntranslatedId(int id)
{
    if (const std::optional<int> found = m_masterWalks.PrevUntranslated(id))
        return *found;
    return m_prevUntranslated.Result(id, [this](int from) {
        return ItemWalk(m_master).PrevWhere(from, [this](int candidate) { return IsUntranslated(candidate); });
    });
}

bool CParlendoDlg::IsUntranslated(int id)
{
    return !m_translation.HasItemText(id);
}

XMLLanguages* CParlendoDlg::SearchedDocument()
{
    const std::optional<int> control = FocusedControlId();
    if (control == IDC_MASTER_TEXT)
        return &m_master;
    if (control == IDC_TRANSLATED_TEXT)
        return &m_translation;
    return nullptr;
}

bool CParlendoDlg::SaveMaster()
{
    return SaveSorted(m_master, m_masterDirty);
}

bool CParlendoDlg::SaveTranslation()
{
    return SaveSorted(m_translation, m_translationDirty);
}

bool CParlendoDlg::SaveSorted(XMLLanguages& document, int& dirty)
{
    // Memory that runs short before the write fails the save as a write
    // does: the file is as it was.
    try {
        std::optional<PendingStore> pending = TranslationToStore();
        // The translation takes the store into its sort, whole or not at all.
        if (&document == &m_translation && pending) {
            m_translation.PutItemSorted(pending->id, std::move(pending->bytes));
            TranslationStored();
        } else {
            Store(std::move(pending));
            document.SortById();
        }
    } catch (const std::bad_alloc&) {
        Warn(kSaveFailed, FileDetail(document.SaveTarget(), murmex::XMLDocument::kNoMemoryToWrite));
        return false;
    }
    // Another program's work is not written over without the user's word.
    if (document.SaveTargetChanged() && !AskYes("The file was changed by another program. Overwrite it?"))
        return false;
    if (!WriteOrWarn(document))
        return false;
    dirty = 0;
    return true;
}

bool CParlendoDlg::OfferToSaveTranslation()
{
    return !m_translationDirty || !AskYes("Save changes in translated file?") || SaveTranslation();
}

bool CParlendoDlg::OfferToSaveChanges()
{
    if (m_masterDirty && AskYes("Save changes to master language file?") && !SaveMaster())
        return false;
    // Read only now: the master save has just stored the translated text.
    return !m_translationLoaded || !m_translationDirty || !AskYes("Save changes to translated language file?")
           || SaveTranslation();
}

bool CParlendoDlg::IsOpenMaster(const std::string& fileName) const
{
    return m_masterLoaded && FileIdentity::SameFile(fileName, m_master.SaveTarget());
}

bool CParlendoDlg::IsOpenTranslation(const std::string& fileName) const
{
    return m_translationLoaded && FileIdentity::SameFile(fileName, m_translation.SaveTarget());
}
