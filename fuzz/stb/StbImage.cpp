// The texture target decodes with its own copy of stb_image, built from the header the system
// library is built from but instrumented, so the fuzzer sees which branches of the decoder an
// input reaches. Its symbols take the place of the library's in that target only.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
