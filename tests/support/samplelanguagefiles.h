#pragma once

#include <cstdint>
#include <string>

// Generates master and translated language files of any size with texts
// like real ones: 10 to 200 bytes, some with line breaks, some not ASCII,
// some with characters the file format escapes. The same seed gives the
// same files.
struct SampleLanguageFiles {
    int items = 1000;
    // Every n-th item of the translation is left out; 0 translates all.
    int untranslatedEvery = 0;
    std::uint32_t seed = 1;

    // The id of the i-th item (0-based); ids ascend with gaps.
    static int ItemId(int index) { return 100 + index * 3; }

    std::string Master() const;
    std::string Translation() const;
};
