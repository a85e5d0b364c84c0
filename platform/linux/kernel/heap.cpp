/*
 * Asks malloc_usable_size(), which gives 0 for a null block.
 */
#include <malloc.h>

#include "platform/linux/kernel/kernel.h"

size_t _msize(void* block) { return malloc_usable_size(block); }
