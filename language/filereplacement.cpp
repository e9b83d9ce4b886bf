#include "filereplacement.h"

#include <acl/libacl.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/acl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "filedescriptor.h"

namespace {

// As many as the kernel follows in one path.
constexpr int kMaxSymbolicLinks = 40;
constexpr std::size_t kCopyBlock = std::size_t(1) << 20;
// The permissions of a new file, before the umask, and those of a file only
// its owner may use.
constexpr mode_t kNewFile = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;
constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

using Outcome = FileReplacementResult::Outcome;

// A step that failed, with the system's reason, and what it left the file.
class StepFailed {
public:
    explicit StepFailed(std::string text, Outcome outcome = Outcome::Unchanged)
        : m_text(std::move(text)),
          m_outcome(outcome)
    {
    }
    StepFailed(const char* step, int error) : StepFailed(std::string(step) + ": " + std::strerror(error) + ".") {}
    const std::string& Text() const { return m_text; }
    Outcome LeftFile() const { return m_outcome; }

private:
    std::string m_text;
    Outcome m_outcome;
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
// the disk as soon as it is written, so that the disk works alongside and
// the sync that must follow finds little left. Gives the size written.
off_t WriteFromStart(int file, const ByteSource& source, const char* writing)
{
    Check(::lseek(file, 0, SEEK_SET) == 0, writing);
    off_t offset = 0;
    source([&](std::string_view piece) {
        WriteAll(file, piece, writing);
        // Only a head start: whatever fails here, the sync that follows reports.
        ::sync_file_range(file, offset, off_t(piece.size()), SYNC_FILE_RANGE_WRITE);
        offset += off_t(piece.size());
    });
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

constexpr std::string_view kNameLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kRandomLetters = 6;
// The tags of a save's own files: a file being made, and a whole copy of
// the old bytes of a file written in place.
constexpr const char* kNewTag = "new";
constexpr const char* kOldTag = "old";

// The start of a name beside `target` for a file of our own,
// ".<target>.<tag>-", with as much of the target's name as leaves room for
// the random letters within NAME_MAX.
std::string TemporaryNameHead(std::string_view target, std::string_view tag)
{
    const std::size_t tail = 1 + tag.size() + 1 + kRandomLetters;
    // Appended in turn: GCC 12 warns falsely of overlap for a literal put in
    // front of a temporary string.
    std::string head = ".";
    head.append(target.substr(0, NAME_MAX - 1 - tail)).append(".").append(tag).append("-");
    return head;
}

std::string TemporaryName(std::string_view target, std::string_view tag)
{
    std::string name = TemporaryNameHead(target, tag);
    for (std::size_t letter = 0; letter < kRandomLetters; ++letter)
        name += kNameLetters[arc4random_uniform(kNameLetters.size())];
    return name;
}

// Whether `entry` is a name that TemporaryName gives for `target` and `tag`.
bool IsTemporaryName(std::string_view entry, std::string_view target, std::string_view tag)
{
    const std::string head = TemporaryNameHead(target, tag);
    return entry.size() == head.size() + kRandomLetters && entry.starts_with(head)
           && entry.find_first_not_of(kNameLetters, head.size()) == std::string_view::npos;
}

// Where the file lies: its folder, open, and its name in it.
struct Place {
    std::string folderPath;
    FileDescriptor folder;
    std::string name;

    // The path of `entry` in the folder, for the user.
    std::string PathOf(const std::string& entry) const
    {
        return folderPath == "/" ? "/" + entry : folderPath + "/" + entry;
    }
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

// The name under which /proc reaches an open file.
std::string ProcPath(int file)
{
    return "/proc/self/fd/" + std::to_string(file);
}

// Whether /proc reaches the open file `file`, as naming a nameless file
// needs; not so in a chroot or a container without /proc.
bool ProcReaches(int file)
{
    struct stat reached {};
    struct stat opened {};
    return ::stat(ProcPath(file).c_str(), &reached) == 0 && ::fstat(file, &opened) == 0
           && reached.st_dev == opened.st_dev && reached.st_ino == opened.st_ino;
}

// A file of our own in the target's folder. Where the file system and /proc
// allow, it is made without a name (O_TMPFILE), so that a crash leaves
// nothing behind, and named only when it must be; otherwise it is named
// ".<target>.new-XXXXXX" from the start. It is locked while it lives, so
// that another save tells it from what a killed save left. The name goes
// with the object unless it was handed on. It is made with `permissions`,
// less the umask: a named file is open to whoever it lets in from the
// start, and keeps what they opened.
class TemporaryFile {
public:
    TemporaryFile(const Place& place, mode_t permissions) : m_place(place)
    {
        m_file = FileDescriptor(::open(m_place.folderPath.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, permissions));
        if (m_file.IsOpen() && !ProcReaches(m_file.Get()))
            m_file = FileDescriptor();
        else if (!m_file.IsOpen())
            // File systems without nameless files say so in one of these ways.
            Check(errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL, "Cannot create a file in the folder");
        if (!m_file.IsOpen())
            CreateNamed(permissions);
        // Without locks (some network file systems) a killed save's files
        // stay where they are.
        ::flock(m_file.Get(), LOCK_EX | LOCK_NB);
    }

    ~TemporaryFile()
    {
        if (!m_name.empty())
            ::unlinkat(m_place.folder.Get(), m_name.c_str(), 0);
    }

    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int Get() const { return m_file.Get(); }

    // Gives the file a name tagged `tag` in the folder: a nameless file is
    // linked there, a file named with another tag is renamed.
    const std::string& Name(const char* tag)
    {
        if (!m_name.empty() && IsTemporaryName(m_name, m_place.name, tag))
            return m_name;
        std::string name;
        int named = 0;
        if (m_name.empty()) {
            do {
                name = TemporaryName(m_place.name, tag);
                named = ::linkat(AT_FDCWD, ProcPath(m_file.Get()).c_str(), m_place.folder.Get(), name.c_str(),
                                 AT_SYMLINK_FOLLOW);
            } while (named != 0 && errno == EEXIST);
        } else {
            name = TemporaryName(m_place.name, tag);
            named = ::renameat(m_place.folder.Get(), m_name.c_str(), m_place.folder.Get(), name.c_str());
        }
        Check(named == 0, "Cannot give the new file a name");
        m_name = std::move(name);
        return m_name;
    }

    // The name now belongs to the file put in the target's place, or to a
    // copy that must stay.
    void HandOn() { m_name.clear(); }

private:
    void CreateNamed(mode_t permissions)
    {
        do {
            m_name = TemporaryName(m_place.name, kNewTag);
            m_file = FileDescriptor(
                ::openat(m_place.folder.Get(), m_name.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, permissions));
        } while (!m_file.IsOpen() && errno == EEXIST);
        if (!m_file.IsOpen()) {
            m_name.clear();
            Fail("Cannot create a file in the folder");
        }
    }

    const Place& m_place;
    FileDescriptor m_file;
    std::string m_name;
};

// Calls `visit` with the name of each entry of the folder.
template <class Visit>
void ForEachEntry(const Place& place, Visit visit)
{
    const int listed = ::dup(place.folder.Get());
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(listed >= 0 ? ::fdopendir(listed) : nullptr, &::closedir);
    if (!folder) {
        if (listed >= 0)
            ::close(listed);
        return;
    }
    ::rewinddir(folder.get());
    while (const dirent* entry = ::readdir(folder.get()))
        visit(std::string(entry->d_name));
}

// Opens the entry `name` of the folder for reading if it is a regular file;
// `status` is then its status.
FileDescriptor OpenRegular(const Place& place, const std::string& name, struct stat& status)
{
    FileDescriptor file(::openat(place.folder.Get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.IsOpen() && (::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)))
        return FileDescriptor();
    return file;
}

// Whether a regular file named as one of a save's own is one: this user's,
// and for a copy of old bytes, one only its owner may use, as the save made
// it. A backup the user named so stays the user's.
bool IsSaveFile(const struct stat& status, bool isOldContentCopy)
{
    return status.st_uid == ::geteuid() && (!isOldContentCopy || (status.st_mode & 07777) == kOwnerOnly);
}

// Removes what saves of the file that were killed left beside it: files of
// ours that no live save holds locked. Called once the file is whole on
// disk, so that a copy of old bytes is not needed any more.
void RemoveLeftovers(const Place& place)
{
    std::vector<std::string> leftovers;
    ForEachEntry(place, [&](const std::string& entry) {
        const bool oldContentCopy = IsTemporaryName(entry, place.name, kOldTag);
        if (!oldContentCopy && !IsTemporaryName(entry, place.name, kNewTag))
            return;
        struct stat status {};
        const FileDescriptor file = OpenRegular(place, entry, status);
        if (file.IsOpen() && IsSaveFile(status, oldContentCopy) && ::flock(file.Get(), LOCK_EX | LOCK_NB) == 0)
            leftovers.push_back(entry);
    });
    for (const std::string& leftover : leftovers)
        ::unlinkat(place.folder.Get(), leftover.c_str(), 0);
}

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
    TemporaryFile file(place, permissions);
    if (old && !KeepIdentity(oldFile, *old, file.Get()))
        return false;
    if (!old && permissionsIfMissing)
        Check(::fchmod(file.Get(), *permissionsIfMissing) == 0, "Cannot set the permissions of the new file");
    WriteFromStart(file.Get(), source, "Cannot write the new file");
    Check(::fsync(file.Get()) == 0, "Cannot write the new file to disk");
    Check(::renameat(place.folder.Get(), file.Name(kNewTag).c_str(), place.folder.Get(), place.name.c_str()) == 0,
          "Cannot put the new file in the place of the old one");
    file.HandOn();
    try {
        SyncFolder(place);
    } catch (const StepFailed& failure) {
        // The rename is done: the file holds the new bytes, only not surely on disk.
        throw StepFailed(failure.Text(), Outcome::Unconfirmed);
    }
    return true;
}

// Gives `file` back the old bytes kept in `copy` after `failure`; when that
// fails too, the copy stays beside the file and the message says where.
void PutOldBytesBack(const Place& place, TemporaryFile& copy, int file, const struct stat& old,
                     const std::string& failure)
{
    try {
        CopyBytes(copy.Get(), file, old.st_size, "Cannot put the old bytes back");
        Check(::ftruncate(file, old.st_size) == 0 && ::fsync(file) == 0, "Cannot put the old bytes back");
    } catch (const StepFailed&) {
        const std::string kept = place.PathOf(copy.Name(kOldTag));
        copy.HandOn();
        throw StepFailed(failure + " The file's old content is kept in " + kept + ".", Outcome::Torn);
    }
}

// Writes the file itself, once a copy of its old bytes is safe beside it.
// Sets `rewritten` once the file itself is touched.
void ReplaceInPlace(const Place& place, const ByteSource& source, int file, const struct stat& old, bool& rewritten)
{
    // The copy holds what the file held; it is nobody else's business.
    TemporaryFile copy(place, kOwnerOnly);
    Check(::fchmod(copy.Get(), kOwnerOnly) == 0, "Cannot keep a copy of the old file");
    CopyBytes(file, copy.Get(), old.st_size, "Cannot keep a copy of the old file");
    Check(::fsync(copy.Get()) == 0, "Cannot write the copy of the old file to disk");
    // Named as a copy of old bytes only now that it is whole.
    copy.Name(kOldTag);
    SyncFolder(place);
    rewritten = true;
    try {
        const off_t written = WriteFromStart(file, source, "Cannot write the file");
        Check(::ftruncate(file, written) == 0, "Cannot write the file");
        Check(::fsync(file) == 0, "Cannot write the file to disk");
    } catch (const StepFailed& failure) {
        PutOldBytesBack(place, copy, file, old, failure.Text());
        throw;
    } catch (...) {
        // The bytes to write may fail to come, too: the file is mended all the same.
        PutOldBytesBack(place, copy, file, old, "Cannot write the file.");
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
    bool rewritten = false;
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
            ReplaceInPlace(place, source, oldFile.Get(), old, rewritten);
        RemoveLeftovers(place);
        return {Outcome::Replaced, {}, rewritten};
    } catch (const StepFailed& failure) {
        return {failure.LeftFile(), failure.Text(), rewritten};
    } catch (const std::bad_alloc&) {
        // The bytes to write ran out of memory on the way; a file written in
        // place has its old bytes back.
        return {Outcome::Unchanged, "There is not enough memory to write the file.", rewritten};
    }
}

namespace {

// Whether the two files hold the same bytes.
bool SameBytes(int one, int other)
{
    struct stat oneStatus {};
    struct stat otherStatus {};
    if (::fstat(one, &oneStatus) != 0 || ::fstat(other, &otherStatus) != 0 || oneStatus.st_size != otherStatus.st_size)
        return false;
    std::vector<char> oneBlock(kCopyBlock);
    std::vector<char> otherBlock(kCopyBlock);
    for (off_t at = 0; at < oneStatus.st_size;) {
        const std::size_t wanted = std::size_t(std::min<off_t>(oneStatus.st_size - at, off_t(kCopyBlock)));
        if (::pread(one, oneBlock.data(), wanted, at) != ssize_t(wanted)
            || ::pread(other, otherBlock.data(), wanted, at) != ssize_t(wanted)
            || std::memcmp(oneBlock.data(), otherBlock.data(), wanted) != 0)
            return false;
        at += off_t(wanted);
    }
    return true;
}

} // namespace

std::optional<std::string> InterruptedSaveCopy(const std::string& fileName)
{
    try {
        const Place place = PlaceOf(FollowLinks(fileName));
        struct stat status {};
        const FileDescriptor file = OpenRegular(place, place.name, status);
        std::optional<std::string> copy;
        ForEachEntry(place, [&](const std::string& entry) {
            if (copy || !IsTemporaryName(entry, place.name, kOldTag))
                return;
            struct stat copyStatus {};
            const FileDescriptor candidate = OpenRegular(place, entry, copyStatus);
            // A save killed before it wrote a byte left the file whole.
            if (candidate.IsOpen() && IsSaveFile(copyStatus, true)
                && !(file.IsOpen() && SameBytes(file.Get(), candidate.Get())))
                copy = place.PathOf(entry);
        });
        return copy;
    } catch (const StepFailed&) {
        // Where the folder cannot be looked at, the file cannot be read either.
        return std::nullopt;
    }
}
