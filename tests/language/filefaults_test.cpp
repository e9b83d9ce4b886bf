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

// Laid out just as a save writes it, with two-byte line ends, so that ExpectUnchanged can compare
// a saved document with it byte for byte.
const std::string kOriginal =
    Lines({kDeclaration, "<language version=\"1.0\">", "    <item id=\"1\">Original</item>", "</language>"});

// A 16 KiB tmpfs mounted over a folder for the life of the object; mounting
// needs root.
class TinyDevice {
public:
    explicit TinyDevice(const QString& folder) : m_folder(QFile::encodeName(folder))
    {
        // A constructor cannot report failure by a return value, so the reason is kept as text for
        // the fixture to skip on.
        if (::mount("tmpfs", m_folder.constData(), "tmpfs", 0, "size=16k") != 0)
            m_error = std::strerror(errno);
    }
    ~TinyDevice()
    {
        // Unmounts only what this object mounted. MNT_DETACH takes the mount out of the folder
        // tree at once, even if a file on it is still open.
        if (m_error.empty())
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    // A copy would unmount the same folder a second time.
    TinyDevice(const TinyDevice&) = delete;
    TinyDevice& operator=(const TinyDevice&) = delete;

    // Empty once mounted.
    const std::string& Error() const { return m_error; }

    // Takes every block that is left with one file.
    void Fill() const
    {
        // Unbuffered, so that each write goes to the device and its result tells whether there was
        // room; a buffer would accept bytes that no longer fit.
        QFile filler(QFile::decodeName(m_folder + "/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(512, 'x');
        // Goes on until a block is refused or written in part.
        while (filler.write(block) == block.size()) {
        }
        // Takes the bytes that were too few for a block of 512, so that not even a small file
        // finds room afterwards.
        while (filler.write("x", 1) == 1) {
        }
    }

private:
    // Kept in the file system's own encoding, as the mount calls take it.
    QByteArray m_folder;
    // Text of the failed mount's errno; it also tells the destructor whether there is anything to
    // unmount.
    std::string m_error;
};

// Shared steps of the tests: open a document from known bytes, let an operation fail, then show
// that the document and the folder are what they were.
class FileFaults : public LanguageFileTest {
protected:
    // Opens `bytes` from a file; gives that file's name.
    std::string OpenOriginal(const std::string& bytes)
    {
        const std::string fileName = WriteFile("original.lng", bytes);
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value.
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

    // Lists hidden entries too, because the files a save writes beside its target begin with a
    // dot. The order by name lets callers compare with a fixed list.
    QStringList FolderEntries(const QString& folder) const
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

    XMLLanguages m_document;
};

// The item gives the document something to save, so the failure comes from the missing target
// alone.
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

// The source decides which other fields count: bytes for Source::Bytes, size for
// Source::SparseFile. The reason is compared in full, line number included.
struct FailedOpenRow : NamedRow {
    Source source;
    std::string bytes;
    // What the document gives as ReadFailure.
    std::string reason;
    // Of a sparse file.
    off_t size = 0;
};

class FailedOpen : public FileFaults, public testing::WithParamInterface<FailedOpenRow> {
protected:
    // Puts the row's source under the name to open. The name passed must be that of failing.lng in
    // the test folder, as some cases create it by that fixed name. A failed assertion returns from
    // here only, so the caller has to ask HasFatalFailure.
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
        // Nobody opens the other end, so a plain blocking open for reading would wait here without
        // end.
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
            // Extends the file without writing data, so even the 2 GiB row needs hardly any disk
            // space. The markup at its start keeps the file from being empty or without a root.
            ASSERT_EQ(::truncate(fileName.c_str(), row.size), 0) << std::strerror(errno);
            break;
        }
    }

    // Binding creates the socket's file. The descriptor is stored in the fixture before the later
    // assertions, so TearDown closes it even when one of them fails.
    void MakeSocket(const std::string& fileName)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Strictly less, to leave room for the final zero byte: copy adds none, but the address
        // starts out zeroed.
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

    // Negative while no socket is open, which is so for all rows but the socket's.
    int m_socket = -1;
};

// Opens a good document first and then the failing file into the same object. The old name,
// byte-order mark flag and content must all survive the failed attempt.
TEST_P(FailedOpen, LeavesTheDocumentAsItWas)
{
    const FailedOpenRow& row = GetParam();
    const std::string original = OpenOriginal(kOriginal);
    const std::string failing = PathOf("failing.lng");
    Arrange(failing);
    // Without the source in place, the open would fail for another reason than the one tested.
    if (HasFatalFailure())
        return;

    EXPECT_FALSE(m_document.Open(failing));
    EXPECT_EQ(m_document.OpenFailure(), row.reason);
    ExpectUnchanged(original, kOriginal, false);
    // Other sources are not read back: a fifo would block and a link to /dev/zero has no end.
    if (row.source == Source::Bytes) {
        EXPECT_PRED_FORMAT2(SameBytes, row.bytes, ReadFile(failing));
    }
}

// The same file in UTF-16, little-endian, without a byte-order mark.
std::string Utf16WithoutByteOrderMark(const std::string& ascii)
{
    // Follows each byte with a zero, which is right for ASCII alone: "<a" becomes the four bytes
    // 3C 00 61 00. The braces matter, as they make a string of these two characters; parentheses
    // would be read as a count and a character.
    std::string text;
    for (const char byte : ascii)
        text += std::string{byte, '\0'};
    return text;
}

const std::string kNotRegular = "not a regular file";
const std::string kTooBig = "larger than 1 GiB, more than a language file can be";
const std::string kNoMarkup = "the file holds no markup";
const std::string kEndsInside = "line 1: the file ends inside an element";
const std::string kMalformedReference = "line 1: a malformed character reference";
const std::string kTextBeforeRoot = "text before the root element";
const std::string kConflictMarker = "merge conflict marker";
// Differs from kOriginal in the item's text and serves as the other side of the merge conflicts.
const std::string kTheirs =
    Lines({kDeclaration, "<language version=\"1.0\">", "    <item id=\"1\">Theirs</item>", "</language>"});

INSTANTIATE_TEST_SUITE_P(
    Files, FailedOpen,
    testing::Values(
        FailedOpenRow{{"MissingFile"}, Source::Missing, "", "No such file or directory"},
        FailedOpenRow{{"Directory"}, Source::Directory, "", kNotRegular},
        FailedOpenRow{{"FifoWithoutWriter"}, Source::Fifo, "", kNotRegular},
        FailedOpenRow{{"Socket"}, Source::Socket, "", kNotRegular},
        FailedOpenRow{{"LinkToDevZero"}, Source::LinkToZeros, "", kNotRegular},
        FailedOpenRow{{"LinkToDevUrandom"}, Source::LinkToRandomBytes, "", kNotRegular},
        FailedOpenRow{{"SparseTwoGiB"}, Source::SparseFile, "", kTooBig, off_t(2) << 30},
        FailedOpenRow{{"SparseOneByteOverTheLimit"}, Source::SparseFile, "", kTooBig, kTooLarge},
        FailedOpenRow{{"ZeroBytes"}, Source::Bytes, "", "the file is empty"},
        FailedOpenRow{
            {"ZeroByteFirst"}, Source::Bytes, "\0<language/>"s, "line 1: a zero byte before the root element"},
        FailedOpenRow{{"ByteOrderMarkOnly"}, Source::Bytes, kByteOrderMark, kNoMarkup},
        FailedOpenRow{{"WhiteSpaceOnly"}, Source::Bytes, " \r\n\t", kNoMarkup},
        FailedOpenRow{{"TextOnly"}, Source::Bytes, "hello", "line 1: " + kTextBeforeRoot},
        FailedOpenRow{{"UnclosedElement"}, Source::Bytes, "<language><item id=\"1\">x</item>", kEndsInside},
        FailedOpenRow{{"ZeroByteInsideTheRoot"},
                      Source::Bytes,
                      "<language>\r\n<item id=\"1\">x\0</item></language>"s,
                      "line 2: a zero byte inside an element"},
        FailedOpenRow{
            {"MismatchedEndTag"}, Source::Bytes, "<a></b>", "line 1: an end tag that does not match its start tag"},
        FailedOpenRow{{"AttributeWithoutValue"}, Source::Bytes, "<a b></a>", "line 1: not well-formed"},
        FailedOpenRow{{"RepeatedAttribute"}, Source::Bytes, "<a x='1' x='2'/>", "line 1: an attribute given twice"},
        FailedOpenRow{{"IncompleteNumericReference"}, Source::Bytes, "<a>&#</a>", kMalformedReference},
        FailedOpenRow{{"DecimalReferenceWithALetter"}, Source::Bytes, "<a>&#12a;</a>", kMalformedReference},
        FailedOpenRow{{"HexReferenceWithoutSemicolon"}, Source::Bytes, "<a>&#x41</a>", kMalformedReference},
        FailedOpenRow{{"IncompleteReferenceInAttribute"}, Source::Bytes, "<a b='&#'/>", kMalformedReference},
        FailedOpenRow{{"ReferenceToZero"},
                      Source::Bytes,
                      "<a>\n\n&#x0;</a>",
                      "line 3: a character reference that reads as a zero byte"},
        FailedOpenRow{{"ReferenceBeyondUnicode"},
                      Source::Bytes,
                      kByteOrderMark + "<a>&#x110000;</a>",
                      "line 1: a character reference beyond the last Unicode character"},
        FailedOpenRow{{"ByteOrderMarkAndUnclosed"}, Source::Bytes, kByteOrderMark + "<language>", kEndsInside},
        FailedOpenRow{{"TooDeep"},
                      Source::Bytes,
                      [] {
                          std::string text;
                          // The inclusive bound opens one element more than allowed, 1001 for the
                          // limit of 1000 that the expected reason spells out. No element is
                          // closed, yet the depth is what gets reported. Changing the constant
                          // means changing the text below as well.
                          for (std::size_t level = 0; level <= kMaxNestingDepth; ++level)
                              text += "<a>";
                          return text;
                      }(),
                      "line 1: elements nested deeper than 1000 levels"},
        FailedOpenRow{{"TooManyAttributes"},
                      Source::Bytes,
                      [] {
                          std::string text = "<a";
                          // Writes a0 to a100, 101 attributes for a limit of 100. The names differ
                          // so that the row does not fail as an attribute given twice.
                          for (std::size_t attribute = 0; attribute <= kMaxAttributesPerElement; ++attribute)
                              text += " a" + std::to_string(attribute) + "='1'";
                          return text + "/>";
                      }(),
                      "line 1: an element with more than 100 attributes"},
        // Reading stopped silently at these before the root, and the file
        // opened empty: a save then wrote one item over all of it.
        FailedOpenRow{{"StrayCharacterBeforeTheRoot"},
                      Source::Bytes,
                      kDeclaration + "\r\nx" + kOriginal.substr(kDeclaration.size() + 2),
                      "line 2: " + kTextBeforeRoot},
        FailedOpenRow{{"NoBreakSpaceBeforeTheRoot"},
                      Source::Bytes,
                      kDeclaration + "\r\n\xC2\xA0" + kOriginal.substr(kDeclaration.size() + 2),
                      "line 2: " + kTextBeforeRoot},
        FailedOpenRow{{"SecondByteOrderMarkAfterTheDeclaration"},
                      Source::Bytes,
                      kByteOrderMark + kDeclaration + kByteOrderMark + kOriginal.substr(kDeclaration.size()),
                      "line 1: " + kTextBeforeRoot},
        FailedOpenRow{{"DoctypeWithAnInternalSubset"},
                      Source::Bytes,
                      Lines({kDeclaration, "<!DOCTYPE language [<!ENTITY product \"Murmex\">]>",
                             "<language version=\"1.0\">", "    <item id=\"1\">&product;</item>", "</language>"}),
                      "line 2: " + kTextBeforeRoot},
        FailedOpenRow{{"Utf16WithoutByteOrderMark"},
                      Source::Bytes,
                      Utf16WithoutByteOrderMark(kOriginal),
                      "line 1: a zero byte before the root element"},
        FailedOpenRow{{"Utf16WithByteOrderMark"},
                      Source::Bytes,
                      "\xFF\xFE" + Utf16WithoutByteOrderMark(kOriginal),
                      "line 1: " + kTextBeforeRoot},
        FailedOpenRow{{"MergeConflictAroundTheFile"},
                      Source::Bytes,
                      "<<<<<<< HEAD\r\n" + kOriginal + "=======\r\n" + kTheirs + ">>>>>>> theirs\r\n",
                      "line 1: " + kConflictMarker},
        FailedOpenRow{
            {"MergeConflictAmongTheItems"},
            Source::Bytes,
            Lines({kDeclaration, "<language version=\"1.0\">", "<<<<<<< HEAD", "    <item id=\"1\">Original</item>",
                   "=======", "    <item id=\"1\">Theirs</item>", ">>>>>>> theirs", "</language>"}),
            "line 3: " + kConflictMarker},
        FailedOpenRow{
            {"MergeConflictEmptyOnOneSide"},
            Source::Bytes,
            Lines({kDeclaration, "<language version=\"1.0\">", "    <item id=\"1\">Original</item>", "<<<<<<<",
                   "=======", "    <item id=\"2\">Theirs</item>", ">>>>>>> theirs", "</language>"}),
            "line 4: " + kConflictMarker},
        FailedOpenRow{{"MergeConflictMarkerAfterTheRoot"},
                      Source::Bytes,
                      kOriginal + "=======\r\n" + kTheirs + ">>>>>>> theirs\r\n",
                      "line 5: " + kConflictMarker},
        // Written again, each node at the top level starts a line.
        FailedOpenRow{{"MergeConflictMarkerNotAtTheStartOfALine"},
                      Source::Bytes,
                      "<?xmi></lg^><<<<<<<\r",
                      "line 1: " + kConflictMarker},
        FailedOpenRow{{"MergeConflictMarkerAfterTextAfterTheRoot"},
                      Source::Bytes,
                      kOriginal + "junk\r\n>>>>>>> theirs",
                      "line 6: " + kConflictMarker}),
    RowName<FailedOpenRow>);

// Where CreateNew cannot write: a path below a regular file, or a folder.
struct UnwritableRow : NamedRow {
    // Relative to the test folder, where the test has made file.lng and folder.lng.
    const char* target;
};

class FailedCreateNew : public FileFaults, public testing::WithParamInterface<UnwritableRow> {};

// The document is opened with a byte-order mark so that a reset of its flag would show: a fresh
// document without the mark would pass the check for false unnoticed.
TEST_P(FailedCreateNew, LeavesTheDocumentAsItWas)
{
    const std::string bytes = kByteOrderMark + kOriginal;
    const std::string original = OpenOriginal(bytes);
    WriteFile("file.lng", "regular");
    ASSERT_TRUE(QDir(m_folder.path()).mkdir("folder.lng"));

    EXPECT_FALSE(m_document.CreateNew(PathOf(GetParam().target)));
    ExpectUnchanged(original, bytes, true);
    // The file and the folder that stood in the way must not have been replaced or removed by the
    // attempt.
    EXPECT_EQ(ReadFile(PathOf("file.lng")), "regular");
    EXPECT_TRUE(QDir(m_folder.filePath("folder.lng")).exists());
}

// The three targets fail differently: a regular file used as a folder, a name taken by a folder,
// and a parent folder that does not exist.
INSTANTIATE_TEST_SUITE_P(Targets, FailedCreateNew,
                         testing::Values(UnwritableRow{{"BelowARegularFile"}, "file.lng/new.lng"},
                                         UnwritableRow{{"OntoAFolder"}, "folder.lng"},
                                         UnwritableRow{{"IntoAMissingFolder"}, "missing/new.lng"}),
                         RowName<UnwritableRow>);

TEST_F(FileFaults, SaveOntoAFolderFailsAndLeavesIt)
{
    OpenOriginal(kOriginal);
    // The name has to be free before a folder can take it; the document still has it as its save
    // target.
    ASSERT_TRUE(QFile::remove(m_folder.filePath("original.lng")));
    ASSERT_TRUE(QDir(m_folder.path()).mkdir("original.lng"));
    EXPECT_FALSE(m_document.Save());
    EXPECT_TRUE(QDir(m_folder.filePath("original.lng")).exists());
}

TEST_F(FileFaults, SaveOfAFileRemovedMeanwhileGivesItTheModeItHad)
{
    const std::string fileName = OpenOriginal(kOriginal);
    // An unusual mode, readable for others but not for the group, so that a default mode for new
    // files is not likely to match by chance.
    ASSERT_EQ(::chmod(fileName.c_str(), 0604), 0);
    // Opened again after the change of mode. Once the file is gone, the mode can no longer be read
    // from it, so the save depends on what the document kept.
    ASSERT_TRUE(m_document.Open(fileName));
    ASSERT_TRUE(QFile::remove(QString::fromStdString(fileName)));

    EXPECT_TRUE(m_document.Save());
    struct stat status {};
    ASSERT_EQ(::stat(fileName.c_str(), &status), 0);
    // The mask keeps the permission bits and drops the file type that st_mode also holds.
    EXPECT_EQ(status.st_mode & 07777, 0604u);
    EXPECT_PRED_FORMAT2(SameBytes, kOriginal, ReadFile(fileName));
}

// Files that saves killed earlier left beside the file go with its next
// save; a live save's file, locked, and anything else stay.
TEST_F(FileFaults, SaveRemovesWhatKilledSavesLeftAndNothingElse)
{
    const std::string fileName = OpenOriginal(kOriginal);
    // The first two names are leftovers and must go. The third is locked below; the others each
    // miss something: capitals, five characters instead of six, another file's name, no leading
    // dot. The last, "backup", has six small letters and so fits the pattern by name.
    for (const char* name : {".original.lng.new-abc123", ".original.lng.old-zz9zz9", ".original.lng.new-live99",
                             ".original.lng.new-ABC123", ".original.lng.new-abc12", ".other.lng.new-abc123",
                             "original.lng.new-abc123", ".original.lng.old-backup"})
        WriteFile(name, "left");
    // A save's copy of old bytes is its owner's alone; the user's backup is not.
    ASSERT_EQ(::chmod(PathOf(".original.lng.old-zz9zz9").c_str(), 0600), 0);
    // Readable by others, which sets it apart from the 0600 copy above; its name alone would let
    // it be taken for a leftover.
    ASSERT_EQ(::chmod(PathOf(".original.lng.old-backup").c_str(), 0644), 0);
    // Fits the pattern too, but is a folder.
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(".original.lng.old-dir123"));
    const int live = ::open(PathOf(".original.lng.new-live99").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(live, 0);
    // An flock lock belongs to the open file and not to the process, so the save, opening the file
    // anew, meets the lock although it runs in this same process. The descriptor must therefore
    // stay open until the save is done.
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
    // Counts the ".lng" at the end, so it must be at least 4.
    std::size_t fileNameLength;
};

class LongNames : public FileFaults, public testing::WithParamInterface<LongNameRow> {};

// Uses names and paths at the system's limits. A neighbour named in the style of the leftovers
// above, with a dot before the name and ".new-abc123" after it, is 12 bytes longer than the name
// itself and would not fit.
TEST_P(LongNames, AreSavedAndLeaveNothingBeside)
{
    const LongNameRow& row = GetParam();
    std::string folder = m_folder.path().toStdString();
    // PATH_MAX counts the final zero byte; the last folder takes what is left.
    const std::size_t folderLimit = PATH_MAX - 2 - row.fileNameLength;
    // Each turn adds a slash and at least one letter. With PATH_MAX 4096 and a name of 255 bytes
    // the folder may have 3839, which with slash and name gives 4095. If the folder is one byte
    // short of the limit, no further folder fits and the loop ends there, at 4094 in all.
    while (row.folderLength && folder.size() + 1 < folderLimit) {
        folder += "/" + std::string(std::min(row.folderLength, folderLimit - folder.size() - 1), 'd');
        ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0) << std::strerror(errno);
    }
    const std::string name = std::string(row.fileNameLength - 4, 'n') + ".lng";
    const std::string fileName = folder + "/" + name;
    if (row.folderLength) {
        ASSERT_GE(fileName.size(), std::size_t(PATH_MAX - 2)) << "within a byte of the longest path";
    }
    // WriteFile takes a name relative to the test folder, so the folder's path and the slash after
    // it are cut off.
    WriteFile(fileName.substr(m_folder.path().size() + 1), kOriginal);
    ASSERT_TRUE(m_document.Open(fileName));
    // A change to look for in the file, as proof that the save wrote the new content and did not
    // merely report success.
    m_document.PutItem(2, "Added");

    EXPECT_TRUE(m_document.Save()) << m_document.WriteFailure();
    EXPECT_NE(ReadFile(fileName).find("Added"), std::string::npos);
    EXPECT_EQ(FolderEntries(QString::fromStdString(folder)), QStringList{QString::fromStdString(name)});
}

// The first row reaches the limit of a name, the last that of a path though its name is short, and
// the middle one both at once.
INSTANTIATE_TEST_SUITE_P(Names, LongNames,
                         testing::Values(LongNameRow{{"NameOfNameMaxBytes"}, 0, NAME_MAX},
                                         LongNameRow{{"NameOfNameMaxBytesNearPathMax"}, 200, NAME_MAX},
                                         LongNameRow{{"ShortNameNearPathMax"}, 250, 8}),
                         RowName<LongNameRow>);

// Gives each test a tiny file system of its own at "device" in the test folder, so that running
// out of space can be brought about without filling the real disk.
class FullDevice : public FileFaults {
protected:
    void SetUp() override
    {
        FileFaults::SetUp();
        // A fatal failure in the base's SetUp returns only from that call, so it has to be checked
        // before the folder is used.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(QDir(m_folder.path()).mkdir("device"));
        m_device = std::make_unique<TinyDevice>(m_folder.filePath("device"));
        // Skipping keeps the suite usable without root, and a skip in SetUp also keeps the test
        // body from running.
        if (!m_device->Error().empty())
            GTEST_SKIP() << "cannot mount a 16 KiB tmpfs to fill (needs root): " << m_device->Error();
    }

    // Unmounts while the folder that carries the mount still exists, as the fixture's members are
    // destroyed later.
    void TearDown() override { m_device.reset(); }

    // The file name of `name` on the device.
    std::string OnDevice(const std::string& name) const { return PathOf("device/" + name); }

    std::unique_ptr<TinyDevice> m_device;
};

TEST_F(FullDevice, SaveFailsAndLeavesTheOldFileAsItWas)
{
    const std::string fileName = OnDevice("full.lng");
    {
        // The block closes the file, and so flushes its buffer, before the document opens it.
        QFile file(QFile::decodeName(fileName.c_str()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kOriginal.data(), qint64(kOriginal.size()));
    }
    ASSERT_TRUE(m_document.Open(fileName));
    m_document.PutItem(2, "A text that needs room the device does not have");
    // Only now, since the old file needed room itself. The added item makes the new content longer
    // than the old, and nothing is left to hold it.
    m_device->Fill();

    EXPECT_FALSE(m_document.Save());
    EXPECT_PRED_FORMAT2(SameBytes, kOriginal, ReadFile(fileName));
    // No part of the new file may stay beside the old one; the filler is the test's own.
    EXPECT_EQ(FolderEntries(m_folder.filePath("device")), QStringList({"filler", "full.lng"}));
}

TEST_F(FullDevice, CreateNewFailsAndLeavesTheOldFileAndTheDocumentAsTheyWere)
{
    // This file lies outside the device, so the save that ExpectUnchanged makes at the end still
    // has room.
    const std::string original = OpenOriginal(kOriginal);
    const std::string target = OnDevice("full.lng");
    {
        QFile file(QFile::decodeName(target.c_str()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    m_device->Fill();

    EXPECT_FALSE(m_document.CreateNew(target));
    // The target existed before, so a CreateNew that emptied it before finding the device full
    // would be caught here.
    EXPECT_EQ(ReadFile(target), "old");
    EXPECT_EQ(FolderEntries(m_folder.filePath("device")), QStringList({"filler", "full.lng"}));
    ExpectUnchanged(original, kOriginal, false);
}

} // namespace
