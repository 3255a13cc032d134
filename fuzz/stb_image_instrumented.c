/* The picture decoder compiled into the picture fuzz target itself, from the same header as the
   system library the game links, so the fuzzer sees its branches and the sanitizers its memory
   use (the prebuilt library is neither instrumented nor covered). Only fuzz_picture uses it; its
   definitions take precedence over the shared library's. */
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
