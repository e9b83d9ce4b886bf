#include "filereplacement.h"

#include <acl/libacl.h>
#include <fcntl.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "filedescriptor.h"
#include "syncahead.h"

namespace {

// As many as the kernel follows in one path.
constexpr int kMaxSymbolicLinks = 40;
constexpr std::size_t kCopyBlock = std::size_t(1) << 20;
// The permissions of a new file, before the umask, and those of a file only
// its owner may use.
constexpr mode_t kNewFile = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;
constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

// A step that failed, with the system's reason.
class StepFailed {
public:
    explicit StepFailed(std::string text) : m_text(std::move(text)) {}
    StepFailed(const char* step, int error) : m_text(std::string(step) + ": " + std::strerror(error) + ".") {}
    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};

// Gives up at a step that failed, with errno as the reason.
[[noreturn]] void Fail(const char* step)
{
    throw StepFailed(step, errno);
}

void Check(bool succeeded, const char* step)
{
    if (!succeeded)
        Fail(step);
}

template <class Call>
auto RetriedOnInterrupt(Call call)
{
    for (;;) {
        const auto result = call();
        if (result >= 0 || errno != EINTR)
            return result;
    }
}

void WriteAll(int file, std::string_view bytes, const char* step)
{
    while (!bytes.empty()) {
        const ssize_t written = RetriedOnInterrupt([&] { return ::write(file, bytes.data(), bytes.size()); });
        Check(written > 0, step);
        bytes.remove_prefix(std::size_t(written));
    }
}

// Writes every piece of `source` to `file` from its start, each sent on to
// the disk at once and synced on another thread while the next is made, so
// that the disk works alongside instead of all at the end. Gives the size
// written; the sync that must follow is the caller's, `syncing` names it.
off_t WriteFromStart(int file, const ByteSource& source, const char* writing, const char* syncing)
{
    Check(::lseek(file, 0, SEEK_SET) == 0, writing);
    SyncAhead ahead(file);
    off_t offset = 0;
    source([&](std::string_view piece) {
        // What came before is synced while this piece is written and the
        // next made; a file of one piece is synced once, at the end.
        if (offset > 0)
            ahead.Written();
        WriteAll(file, piece, writing);
        // Only a head start: whatever fails here, the sync that follows reports.
        ::sync_file_range(file, offset, off_t(piece.size()), SYNC_FILE_RANGE_WRITE);
        offset += off_t(piece.size());
    });
    if (const int error = ahead.Finish()) {
        errno = error;
        Fail(syncing);
    }
    return offset;
}

// Copies the first `size` bytes of `from` to the start of `to`.
void CopyBytes(int from, int to, off_t size, const char* step)
{
    Check(::lseek(from, 0, SEEK_SET) == 0 && ::lseek(to, 0, SEEK_SET) == 0, step);
    std::vector<char> block(kCopyBlock);
    for (off_t left = size; left > 0;) {
        const ssize_t read = RetriedOnInterrupt(
            [&] { return ::read(from, block.data(), std::size_t(std::min<off_t>(left, off_t(block.size())))); });
        if (read == 0)
            errno = ENODATA;
        Check(read > 0, step);
        WriteAll(to, std::string_view(block.data(), std::size_t(read)), step);
        left -= read;
    }
}

// `path` with symbolic links in its last part followed; the folders on the
// way the system follows by itself. A link to nothing gives where it points.
std::string FollowLinks(std::string path)
{
    for (int hops = 0; hops < kMaxSymbolicLinks; ++hops) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0) {
            Check(errno == ENOENT, "Cannot look at the file");
            return path;
        }
        if (!S_ISLNK(status.st_mode))
            return path;
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
        Check(length >= 0, "Cannot read the symbolic link");
        if (std::size_t(length) == sizeof target) {
            errno = ENAMETOOLONG;
            Fail("Cannot read the symbolic link");
        }
        const std::string_view pointed(target, std::size_t(length));
        const std::size_t slash = path.rfind('/');
        path = pointed.starts_with('/') || slash == std::string::npos
                   ? std::string(pointed)
                   : path.substr(0, slash + 1) + std::string(pointed);
    }
    errno = ELOOP;
    Fail("Cannot follow the symbolic link");
}

// A name beside `target` for a file of our own, ".<target>.<tag>-XXXXXX",
// with as much of the target's name as fits in NAME_MAX.
std::string TemporaryName(std::string_view target, const char* tag)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string tail = std::string(".") + tag + "-";
    for (int letter = 0; letter < 6; ++letter)
        tail += kLetters[arc4random_uniform(sizeof kLetters - 1)];
    // Appended in turn: GCC 12 warns falsely of overlap for a literal put in
    // front of a temporary string.
    std::string name = ".";
    name.append(target.substr(0, NAME_MAX - 1 - tail.size())).append(tail);
    return name;
}

// A file of our own in the target's folder. Where the file system can, it is
// made without a name (O_TMPFILE), so that a crash leaves nothing behind,
// and named only when it must be; otherwise it is named from the start. The
// name goes with the object unless it was handed on. It is made with
// `permissions`, less the umask: a named file is open to whoever it lets in
// from the start, and keeps what they opened.
class TemporaryFile {
public:
    TemporaryFile(int folder, const std::string& folderPath, std::string_view target, const char* tag,
                  mode_t permissions)
        : m_folder(folder),
          m_target(target),
          m_tag(tag)
    {
        m_file = FileDescriptor(::open(folderPath.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, permissions));
        if (m_file.IsOpen())
            return;
        // File systems without nameless files say so in one of these ways.
        Check(errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL, "Cannot create a file in the folder");
        do {
            m_name = TemporaryName(m_target, m_tag);
            m_file =
                FileDescriptor(::openat(m_folder, m_name.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, permissions));
        } while (!m_file.IsOpen() && errno == EEXIST);
        if (!m_file.IsOpen()) {
            m_name.clear();
            Fail("Cannot create a file in the folder");
        }
    }

    ~TemporaryFile()
    {
        if (!m_name.empty())
            ::unlinkat(m_folder, m_name.c_str(), 0);
    }

    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int Get() const { return m_file.Get(); }

    // Gives the file a name in the folder if it has none yet.
    const std::string& Name()
    {
        if (!m_name.empty())
            return m_name;
        const std::string self = "/proc/self/fd/" + std::to_string(m_file.Get());
        std::string name;
        int linked = 0;
        do {
            name = TemporaryName(m_target, m_tag);
            linked = ::linkat(AT_FDCWD, self.c_str(), m_folder, name.c_str(), AT_SYMLINK_FOLLOW);
        } while (linked != 0 && errno == EEXIST);
        Check(linked == 0, "Cannot give the new file a name");
        m_name = std::move(name);
        return m_name;
    }

    // The name now belongs to the file put in the target's place, or to a
    // copy that must stay.
    void HandOn() { m_name.clear(); }

private:
    int m_folder;
    std::string_view m_target;
    const char* m_tag;
    FileDescriptor m_file;
    std::string m_name;
};

// Gives `to` the ACL of `from`, when the file system has ACLs.
bool CopyAcl(int from, int to)
{
    const acl_t acl = acl_get_fd(from);
    if (!acl)
        return errno == ENOTSUP;
    const bool copied = acl_set_fd(to, acl) == 0;
    acl_free(acl);
    return copied;
}

// Gives `to` every extended attribute of `from` but the ACL, which CopyAcl
// copies.
bool CopyExtendedAttributes(int from, int to)
{
    const ssize_t size = ::flistxattr(from, nullptr, 0);
    if (size < 0)
        return errno == ENOTSUP;
    std::vector<char> names(std::size_t(size) + 1);
    const ssize_t listed = ::flistxattr(from, names.data(), std::size_t(size));
    if (listed < 0)
        return false;
    std::vector<char> value;
    for (const char* name = names.data(); name < names.data() + listed; name += std::strlen(name) + 1) {
        if (std::strcmp(name, "system.posix_acl_access") == 0 || std::strcmp(name, "system.posix_acl_default") == 0)
            continue;
        const ssize_t length = ::fgetxattr(from, name, nullptr, 0);
        if (length < 0)
            return false;
        value.resize(std::size_t(length) + 1);
        const ssize_t read = ::fgetxattr(from, name, value.data(), std::size_t(length));
        if (read < 0 || ::fsetxattr(to, name, value.data(), std::size_t(read), 0) != 0)
            return false;
    }
    return true;
}

// Gives the new file `to` what the old file `from` is besides its bytes.
// False when some of it cannot be given.
bool KeepIdentity(int from, const struct stat& old, int to)
{
    struct stat fresh {};
    if (::fstat(to, &fresh) != 0)
        return false;
    // Owner first: a change of owner clears the set-id bits.
    if ((fresh.st_uid != old.st_uid || fresh.st_gid != old.st_gid) && ::fchown(to, old.st_uid, old.st_gid) != 0)
        return false;
    return ::fchmod(to, old.st_mode & 07777) == 0 && CopyAcl(from, to) && CopyExtendedAttributes(from, to);
}

// Where the file lies: its folder, open, and its name in it.
struct Place {
    std::string folderPath;
    FileDescriptor folder;
    std::string name;
};

Place PlaceOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    Place place;
    place.folderPath = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    place.name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (place.name.empty()) {
        errno = EISDIR;
        Fail("Cannot write the file");
    }
    place.folder = FileDescriptor(::open(place.folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    Check(place.folder.IsOpen(), "Cannot open the folder");
    return place;
}

void SyncFolder(const Place& place)
{
    Check(::fsync(place.folder.Get()) == 0, "Cannot write the folder to disk");
}

// A new file takes the old one's place by a rename. False, with nothing
// changed, when the new file cannot be given the old one's identity.
bool ReplaceByRename(const Place& place, const ByteSource& source, int oldFile, const struct stat* old,
                     std::optional<mode_t> permissionsIfMissing)
{
    // Only a file given no permissions of its own gets those of any new file;
    // the others are the owner's alone until they have theirs.
    const mode_t permissions = old || permissionsIfMissing ? kOwnerOnly : kNewFile;
    TemporaryFile file(place.folder.Get(), place.folderPath, place.name, "new", permissions);
    if (old && !KeepIdentity(oldFile, *old, file.Get()))
        return false;
    if (!old && permissionsIfMissing)
        Check(::fchmod(file.Get(), *permissionsIfMissing) == 0, "Cannot set the permissions of the new file");
    WriteFromStart(file.Get(), source, "Cannot write the new file", "Cannot write the new file to disk");
    Check(::fsync(file.Get()) == 0, "Cannot write the new file to disk");
    Check(::renameat(place.folder.Get(), file.Name().c_str(), place.folder.Get(), place.name.c_str()) == 0,
          "Cannot put the new file in the place of the old one");
    file.HandOn();
    SyncFolder(place);
    return true;
}

// Gives `file` back the old bytes kept in `copy` after `failure`; when that
// fails too, the copy stays beside the file and the message says where.
void PutOldBytesBack(TemporaryFile& copy, int file, const struct stat& old, const std::string& failure)
{
    try {
        CopyBytes(copy.Get(), file, old.st_size, "Cannot put the old bytes back");
        Check(::ftruncate(file, old.st_size) == 0 && ::fsync(file) == 0, "Cannot put the old bytes back");
    } catch (const StepFailed&) {
        const std::string kept = copy.Name();
        copy.HandOn();
        throw StepFailed(failure + " The old content is kept in " + kept + " beside the file.");
    }
}

// Writes the file itself, once a copy of its old bytes is safe beside it.
void ReplaceInPlace(const Place& place, const ByteSource& source, int file, const struct stat& old)
{
    // The copy holds what the file held; it is nobody else's business.
    TemporaryFile copy(place.folder.Get(), place.folderPath, place.name, "old", kOwnerOnly);
    Check(::fchmod(copy.Get(), kOwnerOnly) == 0, "Cannot keep a copy of the old file");
    CopyBytes(file, copy.Get(), old.st_size, "Cannot keep a copy of the old file");
    Check(::fsync(copy.Get()) == 0, "Cannot write the copy of the old file to disk");
    copy.Name();
    SyncFolder(place);
    try {
        const off_t written = WriteFromStart(file, source, "Cannot write the file", "Cannot write the file to disk");
        Check(::ftruncate(file, written) == 0, "Cannot write the file");
        Check(::fsync(file) == 0, "Cannot write the file to disk");
    } catch (const StepFailed& failure) {
        PutOldBytesBack(copy, file, old, failure.Text());
        throw;
    } catch (...) {
        // The bytes to write may fail to come, too: the file is mended all the same.
        PutOldBytesBack(copy, file, old, "Cannot write the file.");
        throw;
    }
}

// Closes the file a rename replaced on a thread of its own. Its last close
// frees its blocks, which for a large file takes a good part of the time
// its writing took; the new file is in place, nothing need wait for that.
void LetGoInBackground(FileDescriptor file)
{
    try {
        std::thread([file = std::move(file)] {}).detach();
    } catch (const std::system_error&) {
        // The file was closed here, with the thread's work that never started.
    }
}

} // namespace

FileReplacementResult ReplaceFile(const std::string& fileName, const ByteSource& source,
                                  std::optional<mode_t> permissionsIfMissing)
{
    try {
        const Place place = PlaceOf(FollowLinks(fileName));
        // Read and write, so that a file the user may not change is refused
        // rather than renamed over; without blocking, for a FIFO put there.
        FileDescriptor oldFile(
            ::openat(place.folder.Get(), place.name.c_str(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
        Check(oldFile.IsOpen() || errno == ENOENT, "Cannot open the file for writing");
        struct stat old {};
        if (oldFile.IsOpen()) {
            Check(::fstat(oldFile.Get(), &old) == 0, "Cannot look at the file");
            if (!S_ISREG(old.st_mode))
                throw StepFailed("The file is not a regular file.");
        }
        const struct stat* existing = oldFile.IsOpen() ? &old : nullptr;
        // Another name of the same file would keep the old bytes after a rename.
        const bool linked = existing && old.st_nlink > 1;
        if (!linked && ReplaceByRename(place, source, oldFile.Get(), existing, permissionsIfMissing))
            LetGoInBackground(std::move(oldFile));
        else
            ReplaceInPlace(place, source, oldFile.Get(), old);
        return {true, {}};
    } catch (const StepFailed& failure) {
        return {false, failure.Text()};
    }
}
