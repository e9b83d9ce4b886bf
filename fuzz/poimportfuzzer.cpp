// Fuzzes the PO importer: see FuzzExchangeImport.
#include "exchangeimport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return FuzzExchangeImport(ExchangeFormat::Po, data, size);
}
