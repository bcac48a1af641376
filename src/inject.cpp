/* Playing one pattern event on a channel of the running player. */
#include "call.h"
#include "event.h"
#include "guards.h"

ORVO_FUNCTION(orvo_inject_event)
{
	zend_long chn_arg;
	zval *event_arg;
	orvo_player *p = orvo_parse(execute_data, "rla", &chn_arg, &event_arg);
	int chn;
	if (p == nullptr || !orvo_int_arg(chn_arg, 2, chn)) {
		RETURN_THROWS();
	}
	xmp_event e;
	orvo_event_import(Z_ARRVAL_P(event_arg), e);
	if (orvo_guard::check_inject_event(*p, chn, e) == 0) {
		xmp_inject_event(p->xmp, chn, &e);
	}
}
