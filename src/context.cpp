/* The context handle resource: creation, resolution, and teardown in the order libxmp needs. */
#include "context.h"

#include "libxmp_memory.h"

#include <new>

namespace {

// Set by orvo_context_register, which must run before a handle is created or fetched.
int le_orvo_context;

constexpr const char *type_name = "orvo context";
constexpr const char *lookup_label = "orvo_context";

/* libxmp frees player and module with the context, but not the second mixer. */
void teardown(orvo_player *player)
{
	{
		orvo_libxmp_memory::call release("context");
		xmp_end_player(player->xmp);
		if (player->smix_started) {
			xmp_end_smix(player->xmp);
		}
		xmp_free_context(player->xmp);
	}
	zval_ptr_dtor(&player->frame_cache[0]);
	zval_ptr_dtor(&player->frame_cache[1]);
	player->~orvo_player();
	efree(player);
}

void destroy_resource(zend_resource *res)
{
	teardown(static_cast<orvo_player *>(res->ptr));
	res->ptr = nullptr;
}

} // namespace

void orvo_context_register(int module_number)
{
	le_orvo_context = zend_register_list_destructors_ex(destroy_resource, nullptr, type_name, module_number);
}

void orvo_context_create(zval *return_value)
{
	orvo_libxmp_memory::call create("context");
	xmp_context xmp = xmp_create_context();
	if (xmp == nullptr) {
		/* Warns when it was orvo.memory_limit that refused the context. */
		create.result(-XMP_ERROR_SYSTEM);
		RETURN_FALSE;
	}
	auto *player = new (emalloc(sizeof(orvo_player))) orvo_player();
	player->xmp = xmp;
	ZVAL_UNDEF(&player->frame_cache[0]);
	ZVAL_UNDEF(&player->frame_cache[1]);
	RETURN_RES(zend_register_resource(player, le_orvo_context));
}

// Z_RES_P does not check the type, so the caller must already have parsed the argument as a
// resource.
orvo_player *orvo_context_fetch(zval *handle)
{
	return static_cast<orvo_player *>(zend_fetch_resource(Z_RES_P(handle), lookup_label, le_orvo_context));
}

void orvo_context_close(zval *handle)
{
	zend_list_close(Z_RES_P(handle));
}
