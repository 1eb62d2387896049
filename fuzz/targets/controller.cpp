/*
 * Passes each libFuzzer input unchanged to the animator controller entry.
 */
#include "fuzz/entries/FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::ReadController({data, size});
    return 0;
}
