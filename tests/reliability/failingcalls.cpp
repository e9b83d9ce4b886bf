/*
 * Stands in for the C library's file functions, so that each wrapper below either returns -1 with
 * a chosen errno or hands the call on to the next definition the dynamic linker finds. The
 * constructor stores the plan in the globals and arms them, and the wrappers then ask Fails(),
 * which numbers calls in one sequence across all wrapped functions and threads. The destructor
 * disarms, after which the wrappers only forward. The plan belongs to the process and not to the
 * object, so only one object should live at a time.
 */
#include "failingcalls.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>

namespace {

std::atomic<bool> g_armed{false};
std::atomic<int> g_counted{0};
std::atomic<bool> g_struck{false};
// These three are plain values: they are written only by the constructor, before its store to
// g_armed lets other threads read them.
int g_firstCall = 0;
bool g_persistent = false;
int g_error = 0;

// Counts a call while armed; true, with errno set, when it is to fail.
bool Fails()
{
    if (!g_armed.load())
        return false;
    // The atomic increment gives each call its own number even when threads race, so a single
    // strike hits one call.
    const int number = ++g_counted;
    // With g_firstCall 3, calls 1 and 2 pass and 3 fails; call 4 passes again unless g_persistent
    // is set. Numbers start at 1, so a g_firstCall of 0 without g_persistent strikes nothing.
    if (number != g_firstCall && !(g_persistent && number > g_firstCall))
        return false;
    g_struck = true;
    errno = g_error;
    return true;
}

// The C library's own definition of the function defined here as `self`.
template <class Function>
Function* Next(Function*, const char* name)
{
    // RTLD_NEXT searches only the objects loaded after this one; a default search could find the
    // wrapper itself and recurse without end. The unnamed parameter serves only to deduce the type
    // for the cast.
    return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

// The permissions, given only where the call needs them.
mode_t ModeArgument(int flags, va_list arguments)
{
    // O_TMPFILE contains the O_DIRECTORY bit, so the whole mask is compared: a plain O_DIRECTORY
    // open passes no mode, and reading a missing argument would be undefined.
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(arguments, unsigned)) : 0;
}

} // namespace

FailingCalls::FailingCalls(int firstCall, bool persistent, int error)
{
    g_firstCall = firstCall;
    g_persistent = persistent;
    g_error = error;
    g_counted = 0;
    g_struck = false;
    // Armed last, so that the first counted call finds the new plan and a count of zero.
    g_armed = true;
}

FailingCalls::~FailingCalls()
{
    g_armed = false;
}

bool FailingCalls::Struck() const
{
    return g_struck.load();
}

extern "C" {

int open(const char* path, int flags, ...)
{
    // Looked up once, on the first call, and before Fails() so that the lookup cannot disturb the
    // errno it sets.
    static const auto next = Next(&open, "open");
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeArgument(flags, arguments);
    va_end(arguments);
    // The mode is passed on even when it is 0, since open ignores it unless it creates a file.
    return Fails() ? -1 : next(path, flags, mode);
}

int openat(int folder, const char* path, int flags, ...)
{
    static const auto next = Next(&openat, "openat");
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeArgument(flags, arguments);
    va_end(arguments);
    return Fails() ? -1 : next(folder, path, flags, mode);
}

int stat(const char* path, struct stat* status) noexcept
{
    static const auto next = Next(&stat, "stat");
    return Fails() ? -1 : next(path, status);
}

int lstat(const char* path, struct stat* status) noexcept
{
    static const auto next = Next(&lstat, "lstat");
    return Fails() ? -1 : next(path, status);
}

int fstat(int file, struct stat* status) noexcept
{
    static const auto next = Next(&fstat, "fstat");
    return Fails() ? -1 : next(file, status);
}

ssize_t readlink(const char* path, char* target, size_t size) noexcept
{
    static const auto next = Next(&readlink, "readlink");
    return Fails() ? -1 : next(path, target, size);
}

ssize_t read(int file, void* bytes, size_t size)
{
    static const auto next = Next(&read, "read");
    return Fails() ? -1 : next(file, bytes, size);
}

ssize_t pread(int file, void* bytes, size_t size, off_t offset)
{
    static const auto next = Next(&pread, "pread");
    return Fails() ? -1 : next(file, bytes, size, offset);
}

// A struck write never reaches the file: it fails whole, and no short write is imitated.
ssize_t write(int file, const void* bytes, size_t size)
{
    static const auto next = Next(&write, "write");
    return Fails() ? -1 : next(file, bytes, size);
}

off_t lseek(int file, off_t offset, int whence) noexcept
{
    static const auto next = Next(&lseek, "lseek");
    return Fails() ? -1 : next(file, offset, whence);
}

int ftruncate(int file, off_t size) noexcept
{
    static const auto next = Next(&ftruncate, "ftruncate");
    return Fails() ? -1 : next(file, size);
}

int fsync(int file)
{
    static const auto next = Next(&fsync, "fsync");
    return Fails() ? -1 : next(file);
}

int fdatasync(int file)
{
    static const auto next = Next(&fdatasync, "fdatasync");
    return Fails() ? -1 : next(file);
}

int sync_file_range(int file, off64_t offset, off64_t size, unsigned int flags)
{
    static const auto next = Next(&sync_file_range, "sync_file_range");
    return Fails() ? -1 : next(file, offset, size, flags);
}

int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) noexcept
{
    static const auto next = Next(&linkat, "linkat");
    return Fails() ? -1 : next(fromFolder, from, toFolder, to, flags);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) noexcept
{
    static const auto next = Next(&renameat, "renameat");
    return Fails() ? -1 : next(fromFolder, from, toFolder, to);
}

int unlinkat(int folder, const char* name, int flags) noexcept
{
    static const auto next = Next(&unlinkat, "unlinkat");
    return Fails() ? -1 : next(folder, name, flags);
}

int fchmod(int file, mode_t mode) noexcept
{
    static const auto next = Next(&fchmod, "fchmod");
    return Fails() ? -1 : next(file, mode);
}

int fchown(int file, uid_t user, gid_t group) noexcept
{
    static const auto next = Next(&fchown, "fchown");
    return Fails() ? -1 : next(file, user, group);
}

ssize_t flistxattr(int file, char* names, size_t size) noexcept
{
    static const auto next = Next(&flistxattr, "flistxattr");
    return Fails() ? -1 : next(file, names, size);
}

ssize_t fgetxattr(int file, const char* name, void* value, size_t size) noexcept
{
    static const auto next = Next(&fgetxattr, "fgetxattr");
    return Fails() ? -1 : next(file, name, value, size);
}

int fsetxattr(int file, const char* name, const void* value, size_t size, int flags) noexcept
{
    static const auto next = Next(&fsetxattr, "fsetxattr");
    return Fails() ? -1 : next(file, name, value, size, flags);
}

int flock(int file, int operation) noexcept
{
    static const auto next = Next(&flock, "flock");
    return Fails() ? -1 : next(file, operation);
}

} // extern "C"
