#pragma once

#include <cstddef>
#include <cstdint>

#include "exchangefile.h"

// The body both importer harnesses share: whatever the bytes, reading them
// as an exchange file of `format` must not crash or hang; what it accepts
// must import into a translation, and exporting that translation and
// importing the export onto it again must give the same file byte for byte.
int FuzzExchangeImport(ExchangeFormat format, const std::uint8_t* data, std::size_t size);
