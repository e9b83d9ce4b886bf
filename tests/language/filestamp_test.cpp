/*
 * Checks that a file stamp notices when another program changes a file, and that two paths are
 * told to be the same file or not by what they lead to. A stamp comes either from the file on disk
 * or from a ContentHasher fed with the bytes that were written; both kinds go through the same
 * table of changes. The hasher is also tested alone, for a result that does not depend on how the
 * bytes were split. Each test works in its own temporary directory, and the order is always the
 * same: write the file, take the stamp, change the file, then ask for a match.
 */
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "contenthasher.h"
#include "fileidentity.h"
#include "filestamp.h"

namespace {

// With the default mode the old content is cut off first, while ReadWrite keeps the file and
// overwrites it from the start. A failed ASSERT returns only from this function, so the calling
// test is marked as failed but runs on.
void Write(const std::string& path, const QByteArray& bytes, QIODevice::OpenMode mode = QIODevice::WriteOnly)
{
    QFile file(QFile::decodeName(path.c_str()));
    ASSERT_TRUE(file.open(mode));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class StampedFileTest : public ::testing::Test {
protected:
    // Gives the path in the encoding of the file system, so that stat, rename and link can take it
    // as it is; Write decodes it again for QFile.
    std::string Path(const char* name) const { return QFile::encodeName(m_dir.filePath(name)).toStdString(); }

    // Removed with all its files when the fixture ends, so no test sees the files of another.
    QTemporaryDir m_dir;
};

struct ChangeRow {
    const char* name;
    // What another program does to the stamped file `path`.
    std::function<void(const std::string& path)> change;
    bool stillMatches;
};

void PrintTo(const ChangeRow& row, std::ostream* out)
{
    *out << row.name;
}

class FileStampTest : public StampedFileTest, public ::testing::WithParamInterface<ChangeRow> {};

TEST_P(FileStampTest, MatchesOnlyTheFileAsStamped)
{
    const std::string path = Path("stamped.lng");
    Write(path, "<language>one</language>");
    // Must be taken before the change runs, as it is the state that the later check compares with.
    const FileStamp stamp = FileStamp::Of(path);

    GetParam().change(path);

    EXPECT_EQ(stamp.Matches(path), GetParam().stillMatches);
}

// The stamp a save takes from the bytes it wrote, hashed as they went out
// in pieces of any size, tells the same changes apart.
TEST_P(FileStampTest, OfTheBytesWrittenMatchesOnlyTheFileAsStamped)
{
    const std::string path = Path("stamped.lng");
    const std::string bytes = "<language>one</language>";
    Write(path, QByteArray::fromStdString(bytes));
    ContentHasher written;
    // Split inside the tag name: "<langua" and then "ge>one</language>", so neither piece is the
    // whole content.
    written.Add(std::string_view(bytes).substr(0, 7));
    written.Add(std::string_view(bytes).substr(7));
    const FileStamp stamp = FileStamp::OfWritten(path, written);

    GetParam().change(path);

    EXPECT_EQ(stamp.Matches(path), GetParam().stillMatches);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FileStampTest,
    ::testing::Values(
        ChangeRow{"Untouched", [](const std::string&) {}, true},
        ChangeRow{"ReadByAnotherProgram",
                  [](const std::string& path) {
                      QFile file(QFile::decodeName(path.c_str()));
                      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                      file.readAll();
                  },
                  true},
        ChangeRow{"RewrittenLonger", [](const std::string& path) { Write(path, "<language>three</language>"); }, false},
        // The same length, in place, at once: the stamp's times may not move.
        ChangeRow{"RewrittenSameSizeInPlace",
                  [](const std::string& path) { Write(path, "<language>two</language>", QIODevice::ReadWrite); },
                  false},
        ChangeRow{"RewrittenWithItsModificationTimeRestored",
                  [](const std::string& path) {
                      // Both times are read before the rewrite, because writing moves the
                      // modification time that is put back below.
                      struct stat before {};
                      ASSERT_EQ(::stat(path.c_str(), &before), 0);
                      Write(path, "<language>two</language>", QIODevice::ReadWrite);
                      // utimensat expects the access time first and the modification time second.
                      const timespec times[2] = {before.st_atim, before.st_mtim};
                      ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
                  },
                  false},
        ChangeRow{"ReplacedByRename",
                  [](const std::string& path) {
                      // The bytes are equal, but both files exist at once before the rename, so
                      // the path ends up at a different file from the one stamped.
                      const std::string other = path + ".new";
                      Write(other, "<language>one</language>");
                      ASSERT_EQ(::rename(other.c_str(), path.c_str()), 0);
                  },
                  false},
        ChangeRow{"Removed", [](const std::string& path) { ASSERT_EQ(::unlink(path.c_str()), 0); }, false}),
    [](const ::testing::TestParamInfo<ChangeRow>& info) { return std::string(info.param.name); });

// Pieces of these sizes, from bytes that stand within a chunk to pieces
// that run across two of them.
class ContentHasherTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(ContentHasherTest, GivesTheSameHashHoweverTheBytesArePieced)
{
    // 2621440 bytes, two and a half times 1 << 20, so the content does not end on a multiple of
    // that size.
    std::string bytes(5 * (std::size_t(1) << 20) / 2, '\0');
    // The values start 0, 138, 25 and repeat after 251 bytes. As 251 does not divide 1 << 20,
    // stretches of that length start with different values, and mixing up their order would show.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7919 % 251);
    ContentHasher whole;
    whole.Add(bytes);
    ContentHasher pieced;
    // The min keeps remove_prefix within what is left: pieces of 1000 end with one of 440 bytes,
    // and a piece size of 3 << 20 takes everything at once.
    for (std::string_view rest = bytes; !rest.empty(); rest.remove_prefix(std::min(rest.size(), GetParam())))
        pieced.Add(rest.substr(0, GetParam()));
    EXPECT_EQ(pieced.Hash(), whole.Hash());

    ContentHasher changed;
    // One flipped bit in the middle must be enough to change the hash.
    bytes[bytes.size() / 2] ^= 1;
    changed.Add(bytes);
    EXPECT_NE(changed.Hash(), whole.Hash());
}

INSTANTIATE_TEST_SUITE_P(PieceSizes, ContentHasherTest, ::testing::Values(1000, 65536, 1 << 20, (1 << 20) + 1, 3 << 20),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return "Of" + std::to_string(info.param) + "Bytes";
                         });

// The bytes this process has read from files so far, as the system counts them.
std::uint64_t BytesReadSoFar()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uint64_t value = 0;
    // Each line is a name with its colon and a number, such as "rchar: 4096", so reading two words
    // at a time walks the file line by line.
    while (io >> key >> value) {
        if (key == "rchar:")
            return value;
    }
    ADD_FAILURE() << "/proc/self/io does not count the bytes read";
    return 0;
}

// A save's stamp keeps the hash of the bytes it wrote while a rewrite could
// keep the time stamps; once a check after that finds the bytes as written,
// the next checks read nothing, and still tell a change apart.
TEST_F(StampedFileTest, AWrittenStampReadsTheFileOnlyUntilItsTimeStampsSettle)
{
    const std::string path = Path("saved.lng");
    // Large enough that reading the file again stands out from the few bytes read from
    // /proc/self/io itself.
    const std::string bytes(std::size_t(1) << 20, 'x');
    Write(path, QByteArray::fromStdString(bytes));
    ContentHasher written;
    written.Add(bytes);
    const FileStamp stamp = FileStamp::OfWritten(path, written);
    EXPECT_TRUE(stamp.Matches(path));
    // Past the coarsest tick of a file system's clock, two seconds.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    EXPECT_TRUE(stamp.Matches(path));

    // Counted only after the check above, which may still have to read the content.
    const std::uint64_t readBefore = BytesReadSoFar();
    EXPECT_TRUE(stamp.Matches(path));
    EXPECT_LT(BytesReadSoFar() - readBefore, bytes.size()) << "the settled file was read again";

    Write(path, "<language/>");
    EXPECT_FALSE(stamp.Matches(path));
}

TEST_F(StampedFileTest, AStampNeverTakenMatchesNothing)
{
    const std::string path = Path("file.lng");
    // Unlike the stamp of a missing file, an empty stamp does not match even while nothing is at
    // the path.
    EXPECT_FALSE(FileStamp().Matches(path));
    Write(path, "<language/>");
    EXPECT_FALSE(FileStamp().Matches(path));
}

TEST_F(StampedFileTest, AMissingFileMatchesUntilOneIsThere)
{
    const std::string path = Path("missing.lng");
    const FileStamp stamp = FileStamp::Of(path);
    EXPECT_TRUE(stamp.Matches(path));
    Write(path, "<language/>");
    EXPECT_FALSE(stamp.Matches(path));
}

enum class Name { Same, DotSegments, SymbolicLink, HardLink, Copy, Missing };

struct IdentityRow {
    const char* name;
    Name second;
    bool same;
};

void PrintTo(const IdentityRow& row, std::ostream* out)
{
    *out << row.name;
}

class FileIdentityTest : public StampedFileTest, public ::testing::WithParamInterface<IdentityRow> {};

TEST_P(FileIdentityTest, TellsTheFileNotTheName)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("work"));
    const std::string file = Path("work/file.lng");
    Write(file, "<language/>");
    const std::string other = Path("other.lng");
    // Stays the path of "other.lng" unless a case names the first file again; the link and copy
    // cases create something there, and Missing leaves it absent.
    std::string second = other;
    switch (GetParam().second) {
    case Name::Same:
        second = file;
        break;
    case Name::DotSegments:
        second = Path("work/.././work/file.lng");
        break;
    case Name::SymbolicLink:
        ASSERT_EQ(::symlink(file.c_str(), other.c_str()), 0);
        break;
    case Name::HardLink:
        ASSERT_EQ(::link(file.c_str(), other.c_str()), 0);
        break;
    case Name::Copy:
        Write(other, "<language/>");
        break;
    case Name::Missing:
        break;
    }
    EXPECT_EQ(FileIdentity::SameFile(file, second), GetParam().same);
    // Asked both ways round, since the answer must not depend on which path comes first.
    EXPECT_EQ(FileIdentity::SameFile(second, file), GetParam().same);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FileIdentityTest,
    ::testing::Values(IdentityRow{"SamePath", Name::Same, true}, IdentityRow{"DotSegments", Name::DotSegments, true},
                      IdentityRow{"SymbolicLink", Name::SymbolicLink, true},
                      IdentityRow{"HardLink", Name::HardLink, true}, IdentityRow{"CopyOfTheBytes", Name::Copy, false},
                      IdentityRow{"Missing", Name::Missing, false}),
    [](const ::testing::TestParamInfo<IdentityRow>& info) { return std::string(info.param.name); });

} // namespace
