// Stepping through a translation without typing changes none of its texts:
// "open, press Enter over every item, save" writes the same bytes as storing
// every item's own bytes back and saving, whatever the texts hold (a legacy
// encoding, bytes that are not UTF-8, references). Each file is both the
// master and the translation, so every item with a text is stepped over;
// the table's files and every file of the fuzz corpus are run.
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>

#include "editortest.h"
#include "languagefiletest.h"
#include "xmllanguages.h"

namespace {

struct UntouchedRow {
    std::string name;
    std::string bytes;
};

void PrintTo(const UntouchedRow& row, std::ostream* out)
{
    *out << row.name;
}

std::string Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

std::string Items(const std::string& declaration, const std::vector<std::string>& texts)
{
    std::string file = declaration + "\r\n<language version=\"1.0\">\r\n";
    for (std::size_t i = 0; i < texts.size(); ++i)
        file += "    <item id=\"" + std::to_string(i + 1) + "\">" + texts[i] + "</item>\r\n";
    return file + "</language>\r\n";
}

const std::string kUtf8 = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>";
const std::string kLatin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>";

std::vector<UntouchedRow> Rows()
{
    std::vector<UntouchedRow> rows = {
        {"Latin1Bytes", Items(kLatin1, {"caf\xE9", "na\xEFve \xC0 la carte", "plain"})},
        {"Latin1References", Items(kLatin1, {"caf&#xE9;", "&#233;t&#xE9;", "&#x41;"})},
        {"InvalidUtf8", Items(kUtf8, {"\xC3\x28", "\xFF\xFE", "a\x80z", "\xE2\x82"})},
        {"OverlongAndSurrogates", Items(kUtf8, {"\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"})},
        {"ReplacementAndByteOrderMarkCharacters", Items(kUtf8, {"\xEF\xBF\xBD", "a\xEF\xBB\xBFz", "\xEF\xBB\xBF"})},
        {"LineBreaks", Items(kUtf8, {"one&#x0D;&#x0A;two", "lone&#x0A;feed", "lone&#x0D;return", "tab&#x09;"})},
        {"NoDeclaration", Items("", {"caf\xE9", "ok"})},
        {"RepeatedIds", kUtf8
                            + "<language><item id=\"2\">b</item><item id=\"1\">One</item>"
                              "<item id=\"1\">Two &amp; A&#x0D;&#x0A;x</item></language>"},
    };
    const std::filesystem::path corpus = PARLENDO_DOCUMENT_CORPUS;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        std::string name = "Corpus_" + entry.path().stem().string();
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        rows.push_back({name, Bytes(QString::fromStdString(entry.path().string()))});
    }
    return rows;
}

class UntouchedTexts : public EditorTest, public testing::WithParamInterface<UntouchedRow> {
protected:
    UntouchedTexts() : EditorTest(QStringLiteral("differential_tests")) {}
    QString Write(const QString& name)
    {
        QFile file(PathOf(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(GetParam().bytes.data(), qint64(GetParam().bytes.size()));
        return PathOf(name);
    }
};

TEST_P(UntouchedTexts, KeepTheirBytesWhenSteppedOverWithEnter)
{
    const QString master = Write("master.lng");
    const QString stepped = Write("stepped.lng");
    const QString stored = Write("stored.lng");
    XMLLanguages reference;
    if (!reference.Open(QFile::encodeName(stored).toStdString()))
        GTEST_SKIP() << "the file does not open";
    OpenMaster(master);
    OpenTranslation(stepped);
    // Ctrl+F2 stores the item shown too, so that even a file of one item
    // has something to save.
    Run(ID_ITEMS_FIRSTITEM);
    std::vector<int> visited;
    for (int id = m_editor.CurrentItemId(); id >= 0 && visited.size() < 10000; id = m_editor.CurrentItemId()) {
        visited.push_back(id);
        Run(ID_ITEMS_NEXTITEM);
        if (m_editor.CurrentItemId() == id)
            break;
    }
    if (visited.empty())
        GTEST_SKIP() << "no item of the file has a text to show";
    Run(ID_FILE_SAVETRANSLATED);

    // Opening a translation sorts it, as the editor does.
    reference.SortById();
    for (const int id : visited)
        reference.PutItem(id, reference.ItemText(id));
    reference.SortById();
    ASSERT_TRUE(reference.Save());
    EXPECT_PRED_FORMAT2(SameBytes, Bytes(stored), Bytes(stepped));
}

INSTANTIATE_TEST_SUITE_P(Files, UntouchedTexts, testing::ValuesIn(Rows()),
                         [](const testing::TestParamInfo<UntouchedRow>& info) { return info.param.name; });

} // namespace
