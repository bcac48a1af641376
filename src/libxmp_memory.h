/* The libxmp memory that the modules loaded in this process hold together, bounded by the INI
 * setting orvo.memory_limit. */
#ifndef ORVO_LIBXMP_MEMORY_H
#define ORVO_LIBXMP_MEMORY_H

#include "context.h"

#include <cstddef>

namespace orvo_libxmp_memory {

/* Registers orvo.memory_limit, whose default is memory_limit's value at start-up. */
void startup(int module_number);
void shutdown(int module_number);

/* The limit in bytes; SIZE_MAX when there is none (-1). */
std::size_t limit();
/* Bytes held by every loaded module of the process. */
std::size_t in_use();

/* Whether a module that holds bytes fits in what the limit leaves; when it does not, raises the
 * E_WARNING naming both. */
bool fits(std::size_t bytes);

/* Before a load into p whose file declares the given bytes: p's share returns, and when the
 * declared bytes do not fit, the load is refused as libxmp refuses one (the previous module is
 * released all the same) with the warning: gives -XMP_ERROR_SYSTEM then, 0 otherwise. */
int before_load(orvo_player &p, std::size_t declared);

/* A load is about to replace p's module, or p's module is released or freed: its share returns. */
void give_back(orvo_player &p);

/* After a successful load: counts the module's libxmp memory to p, or, when it does not fit,
 * releases the module with the warning and gives -XMP_ERROR_SYSTEM. */
int take(orvo_player &p);

} // namespace orvo_libxmp_memory

#endif
