#pragma once
// A property that must hold for every input; libFuzzer keeps the input that
// breaks it.

#include <cstdlib>

#define CHECK(cond)                                  \
  do {                                               \
    if (!(cond)) {                                   \
      __builtin_printf("check failed: %s\n", #cond); \
      std::abort();                                  \
    }                                                \
  } while (0)
