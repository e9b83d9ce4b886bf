#pragma once

#include <ostream>
#include <string>

// What an editor shows and the flags it keeps, in the form the tests
// compare: the real editor and the plain model of it both give these.
struct EditorFlags {
    int masterLoaded = 0;
    int translationLoaded = 0;
    int masterDirty = 0;
    int translationDirty = 0;
    bool operator==(const EditorFlags&) const = default;
};

// What the three item fields show.
struct ShownFields {
    std::string id;
    std::string master;
    std::string translated;
    bool operator==(const ShownFields&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const EditorFlags& flags)
{
    return out << "{masterLoaded " << flags.masterLoaded << ", translationLoaded " << flags.translationLoaded
               << ", masterDirty " << flags.masterDirty << ", translationDirty " << flags.translationDirty << "}";
}

inline std::ostream& operator<<(std::ostream& out, const ShownFields& fields)
{
    return out << "{\"" << fields.id << "\", \"" << fields.master << "\", \"" << fields.translated << "\"}";
}
