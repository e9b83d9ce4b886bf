/*
 * Mounts a size-limited tmpfs over a folder, fills it on request and unmounts it at the end; a
 * failed mount is kept as an error text, not thrown.
 */
#include "tinydevice.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

TinyDevice::TinyDevice(std::string folder, int kibibytes) : m_folder(std::move(folder))
{
    const std::string options = "size=" + std::to_string(kibibytes) + "k";
    if (::mount("tmpfs", m_folder.c_str(), "tmpfs", 0, options.c_str()) != 0)
        m_error = std::strerror(errno);
}

TinyDevice::~TinyDevice()
{
    // A detaching unmount succeeds even while a file in the folder is still open.
    if (IsMounted())
        ::umount2(m_folder.c_str(), MNT_DETACH);
}

void TinyDevice::FillLeaving(long bytes) const
{
    const std::string filler = m_folder + "/filler";
    const int file = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(file, 0) << filler << ": " << std::strerror(errno);
    const std::vector<char> block(4096, 'x');
    long written = 0;
    for (long chunk = 0; (chunk = ::write(file, block.data(), block.size())) > 0;)
        written += chunk;
    EXPECT_EQ(errno, ENOSPC) << "the device should have run full";
    // With 65536 bytes written and 8192 to leave, the filler is cut to 57344.
    EXPECT_EQ(::ftruncate(file, written - bytes), 0) << std::strerror(errno);
    ::close(file);
}
