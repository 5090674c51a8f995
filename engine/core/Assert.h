/*
 * Defines a check that prints the place, condition and message to stderr and aborts when the
 * condition is false, or does nothing at run time when ENGINE_ASSERTS is undefined or zero.
 */
#pragma once

#include <cstdio>
#include <cstdlib>

/// Checks a condition that only a bug can break; active in debug and sanitizer builds.
#if defined(ENGINE_ASSERTS) && ENGINE_ASSERTS
#define ENGINE_ASSERT(cond, what)                                                                            \
    do {                                                                                                     \
        if (!(cond)) {                                                                                       \
            std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", __FILE__, __LINE__, #cond, what);     \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)
#else
// The operand of sizeof is compiled but not evaluated, so the condition must stay valid code here,
// and must not have side effects the program relies on.
#define ENGINE_ASSERT(cond, what)                                                                            \
    do {                                                                                                     \
        (void)sizeof(cond);                                                                                  \
    } while (false)
#endif
