/* Rebinding one shared object's imports: the relocation slots through which its calls to another
 * library's functions go are pointed at replacements, and pointed back later. Nothing outside
 * that object changes, and the functions it replaces keep their own addresses for every other
 * caller. */
#ifndef ORVO_REBIND_H
#define ORVO_REBIND_H

#include <cstddef>

struct orvo_rebinding {
	const char *name;
	void *replacement;
};

/* Points every slot of the object mapped at object_address that binds one of the n names (its
 * PLT slots, its GOT entries for functions whose address it takes, pointers it stores to them)
 * at that name's replacement. Gives the number of slots changed; 0 when the object has none, is
 * not found, or the platform's relocations are not known here. Call it once, before any thread
 * may call into the object, and not again before orvo_unbind. */
std::size_t orvo_rebind(const void *object_address, const orvo_rebinding *bindings, std::size_t n);

/* Puts back every slot orvo_rebind changed, with the value it held before. */
void orvo_unbind();

#endif
