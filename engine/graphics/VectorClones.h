#pragma once

// Marks a pixel loop to be compiled twice, for AVX2 and for the baseline instruction set, with the choice
// made once when the program loads. Clang cannot clone templates, so its builds keep the baseline loop.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define DV_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define DV_VECTOR_CLONES
#endif
