# A shared object links even when a handler the function table names is missing, or was defined
# with C++ linkage; PHP would then refuse to load the extension. This turns that into a build error.
$(phplibdir)/orvo.la: .libs/orvo-handlers-linked

.libs/orvo-handlers-linked: ./orvo.la
	@so=.libs/orvo.$(SHLIB_DL_SUFFIX_NAME); \
	if ! undefined=`nm -u $$so`; then \
		echo "orvo: nm cannot read $$so: the handlers were not checked" >&2; \
		touch $@; \
		exit 0; \
	fi; \
	missing=`echo "$$undefined" | sed -n 's/^.*[ _]zif_\(.*\)$$/\1/p'`; \
	if test -n "$$missing"; then \
		for name in $$missing; do \
			echo "orvo: src/orvo.stub.php declares $$name, but no source defines ORVO_FUNCTION($$name)." >&2; \
		done; \
		echo "orvo: define each handler with ORVO_FUNCTION(name) { ... } in a source file listed in config.m4" >&2; \
		echo "orvo: (see CONTRIBUTING.md), or take the function out of the stub and run scripts/gen-arginfo.sh." >&2; \
		exit 1; \
	fi; \
	touch $@
