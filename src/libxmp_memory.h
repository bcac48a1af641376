/* The libxmp memory of the process, counted as libxmp allocates it and bounded by the INI setting
 * orvo.memory_limit. */
#ifndef ORVO_LIBXMP_MEMORY_H
#define ORVO_LIBXMP_MEMORY_H

#include "context.h"

#include <cstddef>
#include <cstdint>

namespace orvo_libxmp_memory {

/* Registers orvo.memory_limit, whose default is memory_limit's value at start-up, and gives
 * libxmp the counting allocator. */
void startup(int module_number);
/* Gives libxmp back the C library's allocator. */
void shutdown(int module_number);

/* Whether libxmp's allocations go through the counting allocator (the running libxmp's imports
 * were found and rebound). */
bool counted();

/* The limit in bytes; SIZE_MAX when there is none (-1). */
std::size_t limit();
/* Bytes libxmp holds in the process: its live blocks as the C library's allocator lays them out,
 * and the table that records them. */
std::size_t in_use();

/* One or a few libxmp calls made for a script, for the thing named by what ("module", "player",
 * "second mixer", "context"). While the call lasts, an allocation of libxmp's that would take
 * the process past orvo.memory_limit fails (libxmp sees NULL), and once it ends, memory libxmp
 * gave back in quantity is returned to the system. Calls do not nest. */
class call {
  public:
	explicit call(const char *what);
	~call();
	call(const call &) = delete;
	call &operator=(const call &) = delete;

	/* The first n allocations of the call are counted but never refused. */
	void spare(unsigned n);
	/* Allocations of exactly bytes (0: none) are counted but never refused. */
	void spare_request(std::size_t bytes);
	/* Whether an allocation was refused during the call. */
	bool refused() const;
	/* rc, or, when an allocation was refused, -XMP_ERROR_SYSTEM after one E_WARNING naming the
	 * bytes the call held with the refused one, and what the limit left it. */
	int result(int rc);
	/* Bytes allocated during the call that libxmp still holds. */
	std::size_t kept() const;

  private:
	const char *what_;
	bool warned_ = false;
};

/* Before a load into p of a file that declares bytes: when they do not fit in what the limit
 * leaves beside p's previous module (which the load replaces), the load is refused as libxmp
 * refuses one, the previous module released, with the warning: gives -XMP_ERROR_SYSTEM then, 0
 * otherwise. */
int before_load(orvo_player &p, std::size_t declared);

/* After a load made within c: when an allocation was refused, the module libxmp may still have
 * built from what it got is released, and the load fails. Notes the bytes p's module holds, and
 * gives c.result(rc). */
int after_load(orvo_player &p, call &c, int rc);

/* p's module was released. */
void note_released(orvo_player &p);

} // namespace orvo_libxmp_memory

#endif
