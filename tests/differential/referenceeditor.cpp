/*
 * Models an editor over a master and a translation document, with three text fields, loaded and
 * dirty flags, and the rules that enable commands. The id field is the only record of the current
 * item: ShowItem fills it and CurrentItemId reads it back. Text typed into the translated field
 * reaches the document through StoreTranslation, so commands that move away call it before
 * ShowItem overwrites the field. Master order drives the item commands, while Walk bounds every
 * search that takes more than one step.
 */
#include "referenceeditor.h"

#include <set>
#include <utility>

#include "resource.h"
#include "textconversion.h"

namespace {

// Letters outside A to Z keep their case, so "ÄRGER" becomes "Ärger" and does not match "ärger".
QString LowerAToZ(QString text)
{
    for (QChar& c : text) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = c.toLower();
    }
    return text;
}

} // namespace

ReferenceEditor::ReferenceEditor(std::string masterFile, std::string translationFile)
    : m_masterFile(std::move(masterFile)),
      m_translationFile(std::move(translationFile))
{
}

void ReferenceEditor::OpenMaster()
{
    if (!m_master.Open(m_masterFile))
        return;
    m_masterLoaded = 1;
    // Only the flags are reset: m_translation keeps its items, and ShowItem below still reads
    // translated texts from it.
    m_translationLoaded = 0;
    m_translationDirty = 0;
    m_masterDirty = 0;
    m_master.SortById();
    ShowItem(m_master.FirstItemId());
    m_translatedFieldEditable = false;
    m_focus = Focus::TranslatedText;
}

void ReferenceEditor::OpenTranslation(bool saveFirst)
{
    if (saveFirst)
        SaveTranslation();
    if (!m_translation.Open(m_translationFile))
        return;
    m_translationLoaded = 1;
    m_translationDirty = 0;
    m_translation.SortById();
    // Showing the same id again refills the translated field from the document just opened.
    ShowItem(CurrentItemId());
    m_translatedFieldEditable = true;
    m_focus = Focus::TranslatedText;
}

bool ReferenceEditor::IsEnabled(unsigned command)
{
    switch (command) {
    case ID_FILE_SAVEMASTER:
        return m_masterDirty;
    case ID_FILE_SAVETRANSLATED:
        return m_translationDirty;
    case ID_ITEMS_NEWITEM:
    case ID_ITEMS_FIRSTITEM:
    case ID_ITEMS_LASTITEM:
    case ID_ITEMS_GOTOITEM:
        return m_masterLoaded;
    case ID_ITEMS_DELETEITEM:
        return m_masterLoaded && CurrentItemId() != -1;
    case ID_ITEMS_PREVIOUSITEM:
        return m_masterLoaded && m_master.PrevItemId(CurrentItemId()) != -1;
    case ID_ITEMS_NEXTITEM:
        return m_masterLoaded && m_master.NextItemId(CurrentItemId()) != -1;
    case ID_ITEMS_PREVIOUSUNTRANSLATED:
        // No loaded flag is needed: with no item shown, Walk starts at -1 and returns it, which
        // disables the command.
        return PrevUntranslatedId(CurrentItemId()) != -1;
    case ID_ITEMS_NEXTUNTRANSLATED:
        return NextUntranslatedId(CurrentItemId()) != -1;
    case ID_ITEMS_FINDITEM:
        // With the focus nowhere the rule sets no state, which leaves the
        // command enabled.
        return m_focus == Focus::Nowhere || (FindsInADocument() && (m_masterLoaded || m_translationLoaded));
    default:
        return true;
    }
}

void ReferenceEditor::Run(unsigned command)
{
    const int current = CurrentItemId();
    switch (command) {
    case ID_FILE_SAVEMASTER:
        Save(m_master, m_masterDirty);
        break;
    case ID_FILE_SAVETRANSLATED:
        Save(m_translation, m_translationDirty);
        break;
    case ID_ITEMS_FIRSTITEM:
    case ID_ITEMS_LASTITEM:
        if (!m_masterLoaded)
            break;
        if (const int end = command == ID_ITEMS_FIRSTITEM ? m_master.FirstItemId() : LastItemId(); end >= 0) {
            StoreTranslation();
            ShowItem(end);
        }
        break;
    case ID_ITEMS_PREVIOUSITEM:
    case ID_ITEMS_NEXTITEM:
        if (m_masterLoaded && current >= 0) {
            // The text is stored even when there is no neighbour to move to, so this command at
            // the last item can still set the translation's dirty flag.
            StoreTranslation();
            const int next = command == ID_ITEMS_NEXTITEM ? m_master.NextItemId(current) : m_master.PrevItemId(current);
            if (next >= 0)
                ShowItem(next);
        }
        break;
    case ID_ITEMS_PREVIOUSUNTRANSLATED:
        StoreTranslation();
        // When nothing is found, ShowItem gets -1 and clears all three fields; the plain next and
        // previous commands stay on their item instead.
        ShowItem(PrevUntranslatedId(CurrentItemId()));
        break;
    case ID_ITEMS_NEXTUNTRANSLATED:
        StoreTranslation();
        ShowItem(NextUntranslatedId(CurrentItemId()));
        break;
    case ID_ITEMS_DELETEITEM:
        if (m_masterLoaded && current >= 0) {
            // The neighbour must be read before the deletion, since NextItemId starts by looking
            // up the current id. Deleting the last item gives -1, which clears the fields.
            const int next = m_master.NextItemId(current);
            m_translation.DeleteItem(current);
            m_master.DeleteItem(current);
            ShowItem(next);
            m_masterDirty = 1;
            if (m_translationLoaded)
                m_translationDirty = 1;
        }
        break;
    }
}

void ReferenceEditor::GotoItem(std::uint32_t typed)
{
    StoreTranslation();
    // A typed 4294967295 turns into -1 and clears the fields; an id without a master text leaves
    // them as they are.
    ShowItem(static_cast<std::int32_t>(typed));
}

void ReferenceEditor::NewItem(std::uint32_t id, const QString& text)
{
    if (!m_masterLoaded)
        return;
    m_master.PutItem(static_cast<std::int32_t>(id), ToUtf8(text));
    m_masterDirty = 1;
    m_master.SortById();
    m_translation.SortById();
    // The id field still names the old item here, so this must precede ShowItem. The stored item
    // lands at the end of the translation, behind the sorted ones, until the next sort.
    StoreTranslation();
    ShowItem(static_cast<std::int32_t>(id));
}

void ReferenceEditor::FindItem(const QString* typed)
{
    if (!FindsInADocument() || !typed)
        return;
    m_findText = *typed;
    ReferenceLanguages& searched = m_focus == Focus::MasterText ? m_master : m_translation;
    const QString wanted = LowerAToZ(m_findText);
    // The search starts behind the current item and does not wrap round. An empty search text is
    // contained in any text, so it stops at the next item.
    const int found = Walk(
        CurrentItemId(), [&searched](int id) { return searched.NextItemId(id); },
        [&searched, &wanted](int id) { return LowerAToZ(FromUtf8(searched.ItemText(id))).contains(wanted); });
    if (found == -1)
        return;
    StoreTranslation();
    ShowItem(found);
}

ReferenceEditor::Fields ReferenceEditor::Shown() const
{
    return {m_itemIdField.toStdString(), m_masterField.toStdString(), m_translatedField.toStdString()};
}

int ReferenceEditor::CurrentItemId() const
{
    return m_itemIdField.isEmpty() ? -1 : ReadItemId(m_itemIdField.toStdString().c_str());
}

// A negative id clears the fields, and an id whose master text is missing or empty changes
// nothing. A missing translation shows as an empty field.
void ReferenceEditor::ShowItem(int id)
{
    if (id < 0) {
        m_itemIdField.clear();
        m_masterField.clear();
        m_translatedField.clear();
        return;
    }
    const std::string master = m_master.ItemText(id);
    if (master.empty())
        return;
    m_itemIdField = QString::number(id);
    m_masterField = FromUtf8(master);
    m_translatedField = FromUtf8(m_translation.ItemText(id));
}

// An untouched text is put back too: PutItem moves the item to the end, and an id the translation
// lacks gains an empty item.
void ReferenceEditor::StoreTranslation()
{
    const int id = CurrentItemId();
    if (id < 0)
        return;
    // A text stored as it was shown keeps the bytes it was read with.
    const std::string shown = m_translation.ItemText(id);
    m_translation.PutItem(id, m_translatedField == FromUtf8(shown) ? shown : ToUtf8(m_translatedField));
    if (m_translationLoaded)
        m_translationDirty = 1;
}

void ReferenceEditor::Save(ReferenceLanguages& document, int& dirty)
{
    // Storing comes first because it appends the item, which the sort then puts in place. It can
    // also set the translation's dirty flag: saving the translation clears that again below, but
    // saving the master leaves it set.
    StoreTranslation();
    document.SortById();
    document.Save();
    dirty = 0;
}

// A step depends on the id alone, so a repeated id would lead round for ever. With items 1, 2, 1,
// 3 a walk from 1 passes 2, meets 1 again and returns -1 without reaching 3. The starting id is
// never offered to `accept`.
int ReferenceEditor::Walk(int from, const std::function<int(int)>& step, const Accept& accept)
{
    if (from == -1)
        return -1;
    std::set<int> passed{from};
    for (int id = step(from); id != -1; id = step(id)) {
        if (!passed.insert(id).second)
            return -1;
        if (accept(id))
            return id;
    }
    return -1;
}

// The master gives the order and the translation is tested, so an item missing there counts as
// untranslated just like an empty one.
int ReferenceEditor::NextUntranslatedId(int id)
{
    return Walk(
        id, [this](int from) { return m_master.NextItemId(from); },
        [this](int candidate) { return m_translation.ItemText(candidate).empty(); });
}

int ReferenceEditor::PrevUntranslatedId(int id)
{
    return Walk(
        id, [this](int from) { return m_master.PrevItemId(from); },
        [this](int candidate) { return m_translation.ItemText(candidate).empty(); });
}

// The callback notes each id and refuses it, which drives Walk to its end; Walk's own result is
// not used. A single item is returned as it is, an empty master gives -1, and items 1, 2, 1, 3
// give 2.
int ReferenceEditor::LastItemId()
{
    int last = m_master.FirstItemId();
    Walk(
        last, [this](int from) { return m_master.NextItemId(from); },
        [&last](int id) {
            last = id;
            return false;
        });
    return last;
}
