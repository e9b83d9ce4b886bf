// Loaded ahead of the C library (LD_PRELOAD), this makes every folder look
// like one on a file system without nameless files (vfat, older NFS): an
// open with O_TMPFILE fails with EOPNOTSUPP, as such file systems fail it.
// Each refusal, and each file then created with O_CREAT | O_EXCL with the
// permissions asked for, is noted as a line in the file that
// PARLENDO_NAMELESS_FILE_LOG names. Every other open goes on as usual.
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A line in the log, written with the system's own calls: the C library's
// would open through the functions below.
void Note(const char* what, const char* path, mode_t mode)
{
    const char* log = std::getenv("PARLENDO_NAMELESS_FILE_LOG");
    if (!log)
        return;
    char line[4200];
    const int length = std::snprintf(line, sizeof line, "%s %04o %s\n", what, unsigned(mode), path);
    const int file = int(::syscall(SYS_openat, AT_FDCWD, log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600));
    if (file < 0)
        return;
    if (length > 0)
        ::syscall(SYS_write, file, line, std::size_t(length));
    ::syscall(SYS_close, file);
}

int OpenAt(int folder, const char* path, int flags, mode_t mode)
{
    if ((flags & O_TMPFILE) == O_TMPFILE) {
        Note("refused-nameless", path, mode);
        errno = EOPNOTSUPP;
        return -1;
    }
    const int file = int(::syscall(SYS_openat, folder, path, flags, mode));
    if (file >= 0 && (flags & (O_CREAT | O_EXCL)) == (O_CREAT | O_EXCL))
        Note("created", path, mode);
    return file;
}

// The permissions, given only where the call needs them.
mode_t ModeArgument(int flags, va_list arguments)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(arguments, unsigned)) : 0;
}

} // namespace

extern "C" {

int open(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeArgument(flags, arguments);
    va_end(arguments);
    return OpenAt(AT_FDCWD, path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeArgument(flags, arguments);
    va_end(arguments);
    return OpenAt(AT_FDCWD, path, flags, mode);
}

int openat(int folder, const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeArgument(flags, arguments);
    va_end(arguments);
    return OpenAt(folder, path, flags, mode);
}

int openat64(int folder, const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeArgument(flags, arguments);
    va_end(arguments);
    return OpenAt(folder, path, flags, mode);
}

// What _FORTIFY_SOURCE makes of an open without permissions.
int __open_2(const char* path, int flags)
{
    return OpenAt(AT_FDCWD, path, flags, 0);
}

int __open64_2(const char* path, int flags)
{
    return OpenAt(AT_FDCWD, path, flags, 0);
}

int __openat_2(int folder, const char* path, int flags)
{
    return OpenAt(folder, path, flags, 0);
}

int __openat64_2(int folder, const char* path, int flags)
{
    return OpenAt(folder, path, flags, 0);
}

} // extern "C"
