#include "parlendodlg.h"

#include <cstdint>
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

// Said beside a failed open only where there is more to say than that the
// file could not be read.
QString OpenFailureDetail(const std::string& fileName, const XMLLanguages& document)
{
    return document.OpenFailure().empty() ? QString() : FileDetail(fileName, document.OpenFailure());
}

constexpr const char* kUnconfirmed = "The file was written but could not be confirmed on disk!";

bool IsUnconfirmed(const XMLLanguages& document)
{
    return document.WriteOutcome() == FileReplacementResult::Outcome::Unconfirmed;
}

bool WriteOrWarn(XMLLanguages& document)
{
    if (!document.Save()) {
        Warn("Failed to save file!", FileDetail(document.SaveTarget(), document.WriteFailure()));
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
    if (id < 0) {
        m_itemIdField.SetWindowText(QString());
        m_masterTextField.SetWindowText(QString());
        m_translatedTextField.SetWindowText(QString());
        m_translatedTextField.Describe(QString());
        return;
    }
    const std::string masterText = m_master.ItemText(id);
    if (masterText.empty())
        return;
    const QString shownMaster = FromUtf8(masterText);
    m_itemIdField.SetWindowText(QString::number(id));
    m_masterTextField.SetWindowText(shownMaster);
    m_translatedTextField.SetWindowText(FromUtf8(m_translation.ItemText(id)));
    // The focus stays in the translated text: a screen reader hears there
    // which item it now holds.
    m_translatedTextField.Describe(ItemDescription(id, shownMaster));
}

void CParlendoDlg::StoreTranslation()
{
    const int id = CurrentItemId();
    if (id < 0)
        return;
    // A text stored as it was shown keeps the bytes it was read with, also
    // where they are not UTF-8 and would not survive the way through UTF-16.
    const QString text = m_translatedTextField.GetWindowText();
    std::string bytes = m_translation.ItemText(id);
    if (text != FromUtf8(bytes))
        bytes = ToUtf8(text);
    m_translation.PutItem(id, std::move(bytes));
    if (m_translationLoaded)
        m_translationDirty = 1;
}

void CParlendoDlg::OnClose()
{
    if (OfferToSaveChanges())
        CDialog::OnCancel();
}

void CParlendoDlg::OnOK() {}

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
        Warn("Failed to create file!");
        return;
    }
    const bool replacesOwnFile = IsOpenTranslation(name);
    // The old file stays until the new one is written in its place.
    if (!m_translation.CreateNew(name)) {
        // Written over but not reopened, or torn: the document's own file
        // no longer holds its work, by our hand; only the document does.
        if (replacesOwnFile && m_translation.SaveTargetChanged()) {
            m_translation.AcceptSaveTargetAsIs();
            m_translationDirty = 1;
        }
        Warn("Failed to create file!", FileDetail(name, m_translation.WriteFailure()));
        return;
    }
    if (IsUnconfirmed(m_translation))
        Warn(kUnconfirmed, FileDetail(name, m_translation.WriteFailure()));
    m_translatedPathField.SetWindowText(dialog.GetFileName());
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
    // One file cannot be both: each save would overwrite the other's work.
    if (IsOpenTranslation(name)) {
        Warn("Failed to load file!");
        return;
    }
    if (!m_master.Open(name)) {
        Warn("Failed to load file!", OpenFailureDetail(name, m_master));
        return;
    }
    m_masterPathField.SetWindowText(dialog.GetFileName());
    m_masterLoaded = 1;
    m_translationLoaded = 0;
    m_translationDirty = 0;
    m_masterDirty = 0;
    m_master.SortById();
    ShowItem(m_master.FirstItemId());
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
    if (IsOpenMaster(name)) {
        Warn("Failed to Load file!");
        return;
    }
    if (!m_translation.Open(name)) {
        Warn("Failed to Load file!", OpenFailureDetail(name, m_translation));
        return;
    }
    m_translatedPathField.SetWindowText(dialog.GetFileName());
    m_translationLoaded = 1;
    m_translationDirty = 0;
    m_translation.SortById();
    ShowItem(CurrentItemId());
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
    StoreTranslation();
    ShowItem(first);
}

void CParlendoDlg::OnLastItem()
{
    if (!m_masterLoaded)
        return;
    const int last = LastItemId();
    if (last < 0)
        return;
    StoreTranslation();
    ShowItem(last);
}

void CParlendoDlg::OnPreviousItem()
{
    const int current = CurrentItemId();
    if (!m_masterLoaded || current < 0)
        return;
    StoreTranslation();
    const int previous = m_master.PrevItemId(current);
    if (previous >= 0)
        ShowItem(previous);
}

void CParlendoDlg::OnNextItem()
{
    const int current = CurrentItemId();
    if (!m_masterLoaded || current < 0)
        return;
    StoreTranslation();
    const int next = m_master.NextItemId(current);
    if (next >= 0)
        ShowItem(next);
}

void CParlendoDlg::OnPreviousUntranslated()
{
    // No guard: the enable rule runs the same walk and keeps a fruitless
    // command from running.
    StoreTranslation();
    ShowItem(PrevUntranslatedId(CurrentItemId()));
}

void CParlendoDlg::OnNextUntranslated()
{
    StoreTranslation();
    ShowItem(NextUntranslatedId(CurrentItemId()));
}

void CParlendoDlg::OnGotoItem()
{
    CGotoItemDlg dialog;
    dialog.m_itemId = static_cast<std::uint32_t>(CurrentItemId());
    if (dialog.DoModal() != static_cast<int>(IDOK))
        return;
    StoreTranslation();
    ShowItem(static_cast<std::int32_t>(dialog.m_itemId));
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
    m_master.PutItem(id, ToUtf8(dialog.m_text));
    m_masterDirty = 1;
    m_master.SortById();
    m_translation.SortById();
    // Still the item shown before: its translation goes under its own id.
    StoreTranslation();
    ShowItem(id);
    m_masterWalks.Follow();
}

void CParlendoDlg::OnDeleteItem()
{
    const int current = CurrentItemId();
    if (!m_masterLoaded || current < 0)
        return;
    const int next = m_master.NextItemId(current);
    m_translation.DeleteItem(current);
    m_master.DeleteItem(current);
    ShowItem(next);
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
    StoreTranslation();
    ShowItem(found);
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
    StoreTranslation();
    document.SortById();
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
