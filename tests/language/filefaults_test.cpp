// Failed reads and writes: they report false and change nothing.
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include <sys/mount.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "languagefiletest.h"
#include "markupparser.h"
#include "xmllanguages.h"

using namespace std::string_literals;

namespace {

const std::string kOriginal = Lines({kDeclaration, "<language version=\"1.0\">", "    <item id=\"1\">Original</item>", "</language>"});

// A 16 KiB tmpfs mounted over a folder for the life of the object; mounting
// needs root.
class TinyDevice {
public:
    explicit TinyDevice(const QString& folder) : m_folder(QFile::encodeName(folder))
    {
        if (::mount("tmpfs", m_folder.constData(), "tmpfs", 0, "size=16k") != 0)
            m_error = std::strerror(errno);
    }
    ~TinyDevice()
    {
        if (m_error.empty())
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    TinyDevice(const TinyDevice&) = delete;
    TinyDevice& operator=(const TinyDevice&) = delete;

    // Empty once mounted.
    const std::string& Error() const { return m_error; }

    // Takes every block that is left with one file.
    void Fill() const
    {
        QFile filler(QFile::decodeName(m_folder + "/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(512, 'x');
        while (filler.write(block) == block.size()) {
        }
        while (filler.write("x", 1) == 1) {
        }
    }

private:
    QByteArray m_folder;
    std::string m_error;
};

class FileFaults : public LanguageFileTest {
protected:
    // Opens `bytes` from a file; gives that file's name.
    std::string OpenOriginal(const std::string& bytes)
    {
        const std::string fileName = WriteFile("original.lng", bytes);
        EXPECT_TRUE(m_document.Open(fileName));
        return fileName;
    }

    // The document still holds `fileName` as opened from `bytes`: its names,
    // its flag, and a save writes the same bytes again.
    void ExpectUnchanged(const std::string& fileName, const std::string& bytes, bool byteOrderMark)
    {
        EXPECT_EQ(m_document.FileName(), fileName);
        EXPECT_EQ(m_document.SaveTarget(), fileName);
        EXPECT_EQ(m_document.HasByteOrderMark(), byteOrderMark);
        EXPECT_PRED_FORMAT2(SameBytes, bytes, SavedBytes(m_document));
    }

    QStringList FolderEntries(const QString& folder) const
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

    XMLLanguages m_document;
};

TEST_F(FileFaults, SaveWithoutASaveTargetFailsAndCreatesNothing)
{
    m_document.PutItem(1, "a");
    EXPECT_FALSE(m_document.Save());
    EXPECT_TRUE(FolderEntries(m_folder.path()).isEmpty());
}

enum class Source { Missing, Directory, Bytes };

struct FailedOpenRow : NamedRow {
    Source source;
    std::string bytes;
};

class FailedOpen : public FileFaults, public testing::WithParamInterface<FailedOpenRow> {};

TEST_P(FailedOpen, LeavesTheDocumentAsItWas)
{
    const FailedOpenRow& row = GetParam();
    const std::string original = OpenOriginal(kOriginal);
    const std::string failing = PathOf("failing.lng");
    if (row.source == Source::Directory) {
        ASSERT_TRUE(QDir(m_folder.path()).mkdir("failing.lng"));
    }
    if (row.source == Source::Bytes)
        WriteFile("failing.lng", row.bytes);

    EXPECT_FALSE(m_document.Open(failing));
    ExpectUnchanged(original, kOriginal, false);
    if (row.source == Source::Bytes) {
        EXPECT_PRED_FORMAT2(SameBytes, row.bytes, ReadFile(failing));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, FailedOpen,
    testing::Values(FailedOpenRow{{"MissingFile"}, Source::Missing, ""},
                    FailedOpenRow{{"Directory"}, Source::Directory, ""}, FailedOpenRow{{"ZeroBytes"}, Source::Bytes, ""},
                    FailedOpenRow{{"ZeroByteFirst"}, Source::Bytes, "\0<language/>"s},
                    FailedOpenRow{{"ByteOrderMarkOnly"}, Source::Bytes, kByteOrderMark},
                    FailedOpenRow{{"WhiteSpaceOnly"}, Source::Bytes, " \r\n\t"},
                    FailedOpenRow{{"TextOnly"}, Source::Bytes, "hello"},
                    FailedOpenRow{{"UnclosedElement"}, Source::Bytes, "<language><item id=\"1\">x</item>"},
                    FailedOpenRow{{"MismatchedEndTag"}, Source::Bytes, "<a></b>"},
                    FailedOpenRow{{"AttributeWithoutValue"}, Source::Bytes, "<a b></a>"},
                    FailedOpenRow{{"RepeatedAttribute"}, Source::Bytes, "<a x='1' x='2'/>"},
                    FailedOpenRow{{"IncompleteNumericReference"}, Source::Bytes, "<a>&#</a>"},
                    FailedOpenRow{{"DecimalReferenceWithALetter"}, Source::Bytes, "<a>&#12a;</a>"},
                    FailedOpenRow{{"HexReferenceWithoutSemicolon"}, Source::Bytes, "<a>&#x41</a>"},
                    FailedOpenRow{{"IncompleteReferenceInAttribute"}, Source::Bytes, "<a b='&#'/>"},
                    FailedOpenRow{{"ByteOrderMarkAndUnclosed"}, Source::Bytes, kByteOrderMark + "<language>"},
                    FailedOpenRow{{"TooDeep"}, Source::Bytes, [] {
                                      std::string text;
                                      for (std::size_t level = 0; level <= kMaxNestingDepth; ++level)
                                          text += "<a>";
                                      return text;
                                  }()}),
    RowName<FailedOpenRow>);

// Where CreateNew cannot write: a path below a regular file, or a folder.
struct UnwritableRow : NamedRow {
    const char* target;
};

class FailedCreateNew : public FileFaults, public testing::WithParamInterface<UnwritableRow> {};

TEST_P(FailedCreateNew, LeavesTheDocumentAsItWas)
{
    const std::string bytes = kByteOrderMark + kOriginal;
    const std::string original = OpenOriginal(bytes);
    WriteFile("file.lng", "regular");
    ASSERT_TRUE(QDir(m_folder.path()).mkdir("folder.lng"));

    EXPECT_FALSE(m_document.CreateNew(PathOf(GetParam().target)));
    ExpectUnchanged(original, bytes, true);
    EXPECT_EQ(ReadFile(PathOf("file.lng")), "regular");
    EXPECT_TRUE(QDir(m_folder.filePath("folder.lng")).exists());
}

INSTANTIATE_TEST_SUITE_P(Targets, FailedCreateNew,
                         testing::Values(UnwritableRow{{"BelowARegularFile"}, "file.lng/new.lng"},
                                         UnwritableRow{{"OntoAFolder"}, "folder.lng"},
                                         UnwritableRow{{"IntoAMissingFolder"}, "missing/new.lng"}),
                         RowName<UnwritableRow>);

TEST_F(FileFaults, SaveOntoAFolderFailsAndLeavesIt)
{
    OpenOriginal(kOriginal);
    ASSERT_TRUE(QFile::remove(m_folder.filePath("original.lng")));
    ASSERT_TRUE(QDir(m_folder.path()).mkdir("original.lng"));
    EXPECT_FALSE(m_document.Save());
    EXPECT_TRUE(QDir(m_folder.filePath("original.lng")).exists());
}

class FullDevice : public FileFaults {
protected:
    void SetUp() override
    {
        FileFaults::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(QDir(m_folder.path()).mkdir("device"));
        m_device = std::make_unique<TinyDevice>(m_folder.filePath("device"));
        if (!m_device->Error().empty())
            GTEST_SKIP() << "cannot mount a 16 KiB tmpfs to fill (needs root): " << m_device->Error();
    }

    void TearDown() override { m_device.reset(); }

    // The file name of `name` on the device.
    std::string OnDevice(const std::string& name) const { return PathOf("device/" + name); }

    std::unique_ptr<TinyDevice> m_device;
};

TEST_F(FullDevice, SaveFailsAndLeavesTheOldFileAsItWas)
{
    const std::string fileName = OnDevice("full.lng");
    {
        QFile file(QFile::decodeName(fileName.c_str()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kOriginal.data(), qint64(kOriginal.size()));
    }
    ASSERT_TRUE(m_document.Open(fileName));
    m_document.PutItem(2, "A text that needs room the device does not have");
    m_device->Fill();

    EXPECT_FALSE(m_document.Save());
    EXPECT_PRED_FORMAT2(SameBytes, kOriginal, ReadFile(fileName));
    EXPECT_EQ(FolderEntries(m_folder.filePath("device")), QStringList({"filler", "full.lng"}));
}

TEST_F(FullDevice, CreateNewFailsAndLeavesTheOldFileAndTheDocumentAsTheyWere)
{
    const std::string original = OpenOriginal(kOriginal);
    const std::string target = OnDevice("full.lng");
    {
        QFile file(QFile::decodeName(target.c_str()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    m_device->Fill();

    EXPECT_FALSE(m_document.CreateNew(target));
    EXPECT_EQ(ReadFile(target), "old");
    EXPECT_EQ(FolderEntries(m_folder.filePath("device")), QStringList({"filler", "full.lng"}));
    ExpectUnchanged(original, kOriginal, false);
}

} // namespace
