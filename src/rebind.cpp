/* Rebinding an object's imports through its dynamic section, as the dynamic linker bound them.
 * The object is found with dl_iterate_phdr (glibc and musl) as the one whose loaded segments hold
 * the given address; its relocation tables name the slots that hold the addresses of imported
 * symbols. Slots inside the object's RELRO region, which the dynamic linker made read-only once
 * it had filled them, are made writable for the write only. */
#include "rebind.h"

#include <cstdint>
#include <cstring>

#if defined(__linux__) && (defined(__x86_64__) || defined(__aarch64__) || defined(__i386__))
#define ORVO_REBIND_ELF 1
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

#ifdef ORVO_REBIND_ELF

namespace {

/* The relocation kinds whose slot holds a symbol's address: a call slot, a GOT entry, a stored
 * pointer (only without addend, where the slot holds the address itself). */
#if defined(__x86_64__)
constexpr unsigned call_slot = R_X86_64_JUMP_SLOT, got_entry = R_X86_64_GLOB_DAT, stored_pointer = R_X86_64_64;
#elif defined(__aarch64__)
constexpr unsigned call_slot = R_AARCH64_JUMP_SLOT, got_entry = R_AARCH64_GLOB_DAT, stored_pointer = R_AARCH64_ABS64;
#else
constexpr unsigned call_slot = R_386_JMP_SLOT, got_entry = R_386_GLOB_DAT, stored_pointer = R_386_32;
#endif

#if defined(__i386__)
using relocation = ElfW(Rel);
constexpr ElfW(Sxword) table_tag = DT_REL, table_size_tag = DT_RELSZ;
/* REL keeps the addend in the slot, which now holds the bound address plus it: only call and GOT
 * slots are taken here. */
bool plain_pointer(const relocation &)
{
	return false;
}
#else
using relocation = ElfW(Rela);
constexpr ElfW(Sxword) table_tag = DT_RELA, table_size_tag = DT_RELASZ;
bool plain_pointer(const relocation &r)
{
	return r.r_addend == 0;
}
#endif

#if defined(__x86_64__) || defined(__aarch64__)
unsigned relocation_type(const relocation &r)
{
	return ELF64_R_TYPE(r.r_info);
}
std::size_t relocation_symbol(const relocation &r)
{
	return ELF64_R_SYM(r.r_info);
}
#else
unsigned relocation_type(const relocation &r)
{
	return ELF32_R_TYPE(r.r_info);
}
std::size_t relocation_symbol(const relocation &r)
{
	return ELF32_R_SYM(r.r_info);
}
#endif

/* A slot changed, with what it held. libxmp imports each allocating function once or twice. */
struct changed_slot {
	void **slot;
	void *before;
};
constexpr std::size_t max_slots = 64;
changed_slot changed[max_slots];
std::size_t changed_count = 0;

struct found_object {
	const void *address;
	ElfW(Addr) base = 0;
	const ElfW(Dyn) *dynamic = nullptr;
	/* The pages the dynamic linker made read-only after relocation, as it rounds them. */
	uintptr_t relro_start = 0, relro_end = 0;
};

int find_object(dl_phdr_info *info, size_t, void *data)
{
	auto *found = static_cast<found_object *>(data);
	auto address = reinterpret_cast<uintptr_t>(found->address);
	bool holds = false;
	for (ElfW(Half) i = 0; i < info->dlpi_phnum; i++) {
		const ElfW(Phdr) &ph = info->dlpi_phdr[i];
		uintptr_t start = info->dlpi_addr + ph.p_vaddr;
		if (ph.p_type == PT_LOAD && address >= start && address < start + ph.p_memsz) {
			holds = true;
		}
	}
	if (!holds) {
		return 0;
	}
	uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
	found->base = info->dlpi_addr;
	for (ElfW(Half) i = 0; i < info->dlpi_phnum; i++) {
		const ElfW(Phdr) &ph = info->dlpi_phdr[i];
		if (ph.p_type == PT_DYNAMIC) {
			found->dynamic = reinterpret_cast<const ElfW(Dyn) *>(info->dlpi_addr + ph.p_vaddr);
		} else if (ph.p_type == PT_GNU_RELRO) {
			found->relro_start = (info->dlpi_addr + ph.p_vaddr) & ~(page - 1);
			found->relro_end = (info->dlpi_addr + ph.p_vaddr + ph.p_memsz) & ~(page - 1);
		}
	}
	return 1;
}

/* glibc stores some of the dynamic section's addresses relocated, musl leaves them as offsets
 * from the base: an address below the base is an offset. */
uintptr_t dynamic_address(const found_object &o, ElfW(Addr) value)
{
	return value < o.base ? o.base + value : value;
}

/* Writes a slot, making its page writable for the write when it lies in the read-only region. */
bool write_slot(const found_object &o, void **slot, void *value)
{
	auto at = reinterpret_cast<uintptr_t>(slot);
	bool protected_page = at >= o.relro_start && at < o.relro_end;
	void *page = nullptr;
	std::size_t page_size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
	if (protected_page) {
		page = reinterpret_cast<void *>(at & ~(page_size - 1));
		/* A slot is aligned to its size, so it never spans two pages. */
		if (mprotect(page, page_size, PROT_READ | PROT_WRITE) != 0) {
			return false;
		}
	}
	__atomic_store_n(slot, value, __ATOMIC_SEQ_CST);
	if (protected_page) {
		mprotect(page, page_size, PROT_READ);
	}
	return true;
}

found_object bound_object;

void rebind_table(const found_object &o, const relocation *table, std::size_t bytes, const ElfW(Sym) *symbols,
	const char *names, const orvo_rebinding *bindings, std::size_t n)
{
	for (std::size_t i = 0; i < bytes / sizeof(relocation); i++) {
		const relocation &r = table[i];
		unsigned type = relocation_type(r);
		if (type != call_slot && type != got_entry && !(type == stored_pointer && plain_pointer(r))) {
			continue;
		}
		std::size_t symbol = relocation_symbol(r);
		if (symbol == 0) {
			continue;
		}
		const char *name = names + symbols[symbol].st_name;
		for (std::size_t b = 0; b < n; b++) {
			if (std::strcmp(name, bindings[b].name) != 0 || changed_count == max_slots) {
				continue;
			}
			auto **slot = reinterpret_cast<void **>(o.base + r.r_offset);
			void *before = __atomic_load_n(slot, __ATOMIC_SEQ_CST);
			if (write_slot(o, slot, bindings[b].replacement)) {
				changed[changed_count++] = {slot, before};
			}
		}
	}
}

} // namespace

std::size_t orvo_rebind(const void *object_address, const orvo_rebinding *bindings, std::size_t n)
{
	found_object o;
	o.address = object_address;
	if (dl_iterate_phdr(find_object, &o) == 0 || o.dynamic == nullptr) {
		return 0;
	}
	const ElfW(Sym) *symbols = nullptr;
	const char *names = nullptr;
	const relocation *table = nullptr, *plt = nullptr;
	std::size_t table_bytes = 0, plt_bytes = 0;
	bool plt_kind_matches = false;
	for (const ElfW(Dyn) *d = o.dynamic; d->d_tag != DT_NULL; d++) {
		switch (d->d_tag) {
		case DT_SYMTAB:
			symbols = reinterpret_cast<const ElfW(Sym) *>(dynamic_address(o, d->d_un.d_ptr));
			break;
		case DT_STRTAB:
			names = reinterpret_cast<const char *>(dynamic_address(o, d->d_un.d_ptr));
			break;
		case DT_JMPREL:
			plt = reinterpret_cast<const relocation *>(dynamic_address(o, d->d_un.d_ptr));
			break;
		case DT_PLTRELSZ:
			plt_bytes = d->d_un.d_val;
			break;
		case DT_PLTREL:
			plt_kind_matches = static_cast<ElfW(Sxword)>(d->d_un.d_val) == table_tag;
			break;
		default:
			if (d->d_tag == table_tag) {
				table = reinterpret_cast<const relocation *>(dynamic_address(o, d->d_un.d_ptr));
			} else if (d->d_tag == table_size_tag) {
				table_bytes = d->d_un.d_val;
			}
		}
	}
	if (symbols == nullptr || names == nullptr) {
		return 0;
	}
	bound_object = o;
	std::size_t before = changed_count;
	if (table != nullptr) {
		rebind_table(o, table, table_bytes, symbols, names, bindings, n);
	}
	if (plt != nullptr && plt_kind_matches) {
		rebind_table(o, plt, plt_bytes, symbols, names, bindings, n);
	}
	return changed_count - before;
}

void orvo_unbind()
{
	while (changed_count > 0) {
		changed_count--;
		write_slot(bound_object, changed[changed_count].slot, changed[changed_count].before);
	}
}

#else

std::size_t orvo_rebind(const void *, const orvo_rebinding *, std::size_t)
{
	return 0;
}

void orvo_unbind() {}

#endif
