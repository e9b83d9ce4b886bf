// Failed reads and writes: they report false and change nothing.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "languagefiletest.h"
#include "markupparser.h"
#include "xmllanguages.h"

using namespace std::string_literals;

namespace {

const std::string kOriginal =
    Lines({kDeclaration, "<language version=\"1.0\">", "    <item id=\"1\">Original</item>", "</language>"});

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

// What stands under the name opened. Special files must be refused at once,
// never waited on or read without end.
enum class Source { Missing, Directory, Bytes, Fifo, Socket, LinkToZeros, LinkToRandomBytes, SparseFile };

// One byte more than the largest file read.
constexpr off_t kTooLarge = (off_t(1) << 30) + 1;

struct FailedOpenRow : NamedRow {
    Source source;
    std::string bytes;
    // Of a sparse file.
    off_t size = 0;
};

class FailedOpen : public FileFaults, public testing::WithParamInterface<FailedOpenRow> {
protected:
    void Arrange(const std::string& fileName)
    {
        const FailedOpenRow& row = GetParam();
        switch (row.source) {
        case Source::Missing:
            break;
        case Source::Directory:
            ASSERT_TRUE(QDir(m_folder.path()).mkdir("failing.lng"));
            break;
        case Source::Bytes:
            WriteFile("failing.lng", row.bytes);
            break;
        case Source::Fifo:
            ASSERT_EQ(::mkfifo(fileName.c_str(), 0644), 0) << std::strerror(errno);
            break;
        case Source::Socket:
            MakeSocket(fileName);
            break;
        case Source::LinkToZeros:
            ASSERT_EQ(::symlink("/dev/zero", fileName.c_str()), 0) << std::strerror(errno);
            break;
        case Source::LinkToRandomBytes:
            ASSERT_EQ(::symlink("/dev/urandom", fileName.c_str()), 0) << std::strerror(errno);
            break;
        case Source::SparseFile:
            WriteFile("failing.lng", "<language/>");
            ASSERT_EQ(::truncate(fileName.c_str(), row.size), 0) << std::strerror(errno);
            break;
        }
    }

    void MakeSocket(const std::string& fileName)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(fileName.size(), sizeof address.sun_path);
        fileName.copy(address.sun_path, fileName.size());
        m_socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(m_socket, 0);
        ASSERT_EQ(::bind(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0)
            << std::strerror(errno);
    }

    void TearDown() override
    {
        if (m_socket >= 0)
            ::close(m_socket);
    }

    int m_socket = -1;
};

TEST_P(FailedOpen, LeavesTheDocumentAsItWas)
{
    const FailedOpenRow& row = GetParam();
    const std::string original = OpenOriginal(kOriginal);
    const std::string failing = PathOf("failing.lng");
    Arrange(failing);
    if (HasFatalFailure())
        return;

    EXPECT_FALSE(m_document.Open(failing));
    ExpectUnchanged(original, kOriginal, false);
    if (row.source == Source::Bytes) {
        EXPECT_PRED_FORMAT2(SameBytes, row.bytes, ReadFile(failing));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, FailedOpen,
    testing::Values(FailedOpenRow{{"MissingFile"}, Source::Missing, ""},
                    FailedOpenRow{{"Directory"}, Source::Directory, ""},
                    FailedOpenRow{{"FifoWithoutWriter"}, Source::Fifo, ""},
                    FailedOpenRow{{"Socket"}, Source::Socket, ""},
                    FailedOpenRow{{"LinkToDevZero"}, Source::LinkToZeros, ""},
                    FailedOpenRow{{"LinkToDevUrandom"}, Source::LinkToRandomBytes, ""},
                    FailedOpenRow{{"SparseTwoGiB"}, Source::SparseFile, "", off_t(2) << 30},
                    FailedOpenRow{{"SparseOneByteOverTheLimit"}, Source::SparseFile, "", kTooLarge},
                    FailedOpenRow{{"ZeroBytes"}, Source::Bytes, ""},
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
                    FailedOpenRow{{"TooDeep"},
                                  Source::Bytes,
                                  [] {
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

TEST_F(FileFaults, SaveOfAFileRemovedMeanwhileGivesItTheModeItHad)
{
    const std::string fileName = OpenOriginal(kOriginal);
    ASSERT_EQ(::chmod(fileName.c_str(), 0604), 0);
    ASSERT_TRUE(m_document.Open(fileName));
    ASSERT_TRUE(QFile::remove(QString::fromStdString(fileName)));

    EXPECT_TRUE(m_document.Save());
    struct stat status {};
    ASSERT_EQ(::stat(fileName.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0604u);
    EXPECT_PRED_FORMAT2(SameBytes, kOriginal, ReadFile(fileName));
}

// Files that saves killed earlier left beside the file go with its next
// save; a live save's file, locked, and anything else stay.
TEST_F(FileFaults, SaveRemovesWhatKilledSavesLeftAndNothingElse)
{
    const std::string fileName = OpenOriginal(kOriginal);
    for (const char* name : {".original.lng.new-abc123", ".original.lng.old-zz9zz9", ".original.lng.new-live99",
                             ".original.lng.new-ABC123", ".original.lng.new-abc12", ".other.lng.new-abc123",
                             "original.lng.new-abc123", ".original.lng.old-backup"})
        WriteFile(name, "left");
    // A save's copy of old bytes is its owner's alone; the user's backup is not.
    ASSERT_EQ(::chmod(PathOf(".original.lng.old-zz9zz9").c_str(), 0600), 0);
    ASSERT_EQ(::chmod(PathOf(".original.lng.old-backup").c_str(), 0644), 0);
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(".original.lng.old-dir123"));
    const int live = ::open(PathOf(".original.lng.new-live99").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(live, 0);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);

    EXPECT_TRUE(m_document.Save()) << m_document.WriteFailure();
    ::close(live);

    EXPECT_EQ(FolderEntries(m_folder.path()),
              (QStringList{".original.lng.new-ABC123", ".original.lng.new-abc12", ".original.lng.new-live99",
                           ".original.lng.old-backup", ".original.lng.old-dir123", ".other.lng.new-abc123",
                           "original.lng", "original.lng.new-abc123"}));
}

// A save writes beside the file before it takes the file's place: the name
// it writes to must fit wherever the file's own name does.
struct LongNameRow : NamedRow {
    // Folders of about this many bytes each, making the file's path as long
    // as a path can be; none when 0.
    std::size_t folderLength;
    std::size_t fileNameLength;
};

class LongNames : public FileFaults, public testing::WithParamInterface<LongNameRow> {};

TEST_P(LongNames, AreSavedAndLeaveNothingBeside)
{
    const LongNameRow& row = GetParam();
    std::string folder = m_folder.path().toStdString();
    // PATH_MAX counts the final zero byte; the last folder takes what is left.
    const std::size_t folderLimit = PATH_MAX - 2 - row.fileNameLength;
    while (row.folderLength && folder.size() + 1 < folderLimit) {
        folder += "/" + std::string(std::min(row.folderLength, folderLimit - folder.size() - 1), 'd');
        ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0) << std::strerror(errno);
    }
    const std::string name = std::string(row.fileNameLength - 4, 'n') + ".lng";
    const std::string fileName = folder + "/" + name;
    if (row.folderLength) {
        ASSERT_GE(fileName.size(), std::size_t(PATH_MAX - 2)) << "within a byte of the longest path";
    }
    WriteFile(fileName.substr(m_folder.path().size() + 1), kOriginal);
    ASSERT_TRUE(m_document.Open(fileName));
    m_document.PutItem(2, "Added");

    EXPECT_TRUE(m_document.Save()) << m_document.WriteFailure();
    EXPECT_NE(ReadFile(fileName).find("Added"), std::string::npos);
    EXPECT_EQ(FolderEntries(QString::fromStdString(folder)), QStringList{QString::fromStdString(name)});
}

INSTANTIATE_TEST_SUITE_P(Names, LongNames,
                         testing::Values(LongNameRow{{"NameOfNameMaxBytes"}, 0, NAME_MAX},
                                         LongNameRow{{"NameOfNameMaxBytesNearPathMax"}, 200, NAME_MAX},
                                         LongNameRow{{"ShortNameNearPathMax"}, 250, 8}),
                         RowName<LongNameRow>);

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
