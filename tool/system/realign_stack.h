#pragma once
// 32-bit Windows keeps the stack only 4-byte aligned, while the compiler lays
// out 16-byte vector spills assuming more. Functions entered from code we did
// not compile (thread starts) or through the kernel table realign the stack
// on entry, so nothing below them depends on what the caller left.

#if defined(__i386__)
#define REALIGN_STACK __attribute__((force_align_arg_pointer))
#else
#define REALIGN_STACK
#endif
