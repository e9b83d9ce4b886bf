#pragma once

#include <string>

// A small tmpfs mounted over a folder for the life of the object, so that a
// test can run a device full. Mounting needs root.
class TinyDevice {
public:
    TinyDevice(std::string folder, int kibibytes);
    ~TinyDevice();
    TinyDevice(const TinyDevice&) = delete;
    TinyDevice& operator=(const TinyDevice&) = delete;

    bool IsMounted() const { return m_error.empty(); }
    // Why mounting failed.
    const std::string& Error() const { return m_error; }

    // Takes all the space that is left with one file, then gives `bytes` of
    // it back.
    void FillLeaving(long bytes) const;

private:
    std::string m_folder;
    std::string m_error;
};
