/* Reference driver for the test suite: runs a script of libxmp calls on one context and prints one
 * result line per call, so tests can compare the extension's results with libxmp called directly.
 *
 * Input: one command per line, tokens separated by whitespace (so paths cannot hold spaces);
 * blank lines and lines whose first token starts with '#' are skipped. Strings in the JSON dumps
 * are lowercase hex of their bytes, so binary data compares exactly. A malformed script is
 * reported on stderr with exit status 2. */
#define _POSIX_C_SOURCE 200809L

#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <xmp.h>

struct ref {
	xmp_context ctx;
	FILE *pcm;       /* where rendered audio goes; NULL discards it */
	int frame_ready; /* the last xmp_play_frame returned 0, so the frame buffer holds audio */
};

struct command;
typedef void handler(struct ref *r, const struct command *cmd, char **args);

struct command {
	const char *name;
	int argc;
	handler *run;
};

static unsigned long script_line;

static void die(const char *what, const char *detail)
{
	fflush(stdout);
	fprintf(stderr, "orvo_ref: line %lu: %s%s%s\n", script_line, what, detail ? ": " : "", detail ? detail : "");
	exit(2);
}

/* A decimal integer token within [min, max]. */
static long ranged_arg(const char *token, long min, long max)
{
	char *end;
	errno = 0;
	long v = strtol(token, &end, 10);
	if (errno != 0 || end == token || *end != '\0' || v < min || v > max) {
		die("bad integer argument", token);
	}
	return v;
}

static int int_arg(const char *token)
{
	return (int)ranged_arg(token, INT_MIN, INT_MAX);
}

/* ---- JSON output ---- */

#define JSON_MAX_DEPTH 16

/* Per open container: nothing written in it yet. */
static int json_fresh[JSON_MAX_DEPTH];
static int json_depth;

static void json_begin(void)
{
	json_depth = 0;
	json_fresh[0] = 1;
}

/* The separator and, inside an object, the key of the next value. */
static void json_key(const char *key)
{
	if (!json_fresh[json_depth]) {
		putchar(',');
	}
	json_fresh[json_depth] = 0;
	if (key != NULL) {
		printf("\"%s\":", key);
	}
}

static void json_open(const char *key, char bracket)
{
	json_key(key);
	putchar(bracket);
	json_fresh[++json_depth] = 1;
}

static void json_close(char bracket)
{
	putchar(bracket);
	json_depth--;
}

static void json_int(const char *key, long long v)
{
	json_key(key);
	printf("%lld", v);
}

static void json_hex(const char *key, const void *bytes, size_t n)
{
	static const char digits[] = "0123456789abcdef";
	const unsigned char *b = bytes;
	json_key(key);
	putchar('"');
	for (size_t i = 0; i < n; i++) {
		putchar(digits[b[i] >> 4]);
		putchar(digits[b[i] & 15]);
	}
	putchar('"');
}

/* A fixed-size text field up to its first zero byte. */
static void json_text(const char *key, const char *text, size_t size)
{
	json_hex(key, text, strnlen(text, size));
}

static void json_empty_list(const char *key)
{
	json_open(key, '[');
	json_close(']');
}

/* ---- records shared by both dumps ---- */

static void put_event(const char *key, const struct xmp_event *e)
{
	json_open(key, '{');
	json_int("note", e->note);
	json_int("ins", e->ins);
	json_int("vol", e->vol);
	json_int("fxt", e->fxt);
	json_int("fxp", e->fxp);
	json_int("f2t", e->f2t);
	json_int("f2p", e->f2p);
	json_int("_flag", e->_flag);
	json_close('}');
}

/* ---- frame record ---- */

/* Bytes of the last rendered frame: only after a successful frame, never from a NULL buffer, and
 * never more than the buffer holds. */
static size_t frame_audio_size(const struct ref *r, const struct xmp_frame_info *fi)
{
	if (!r->frame_ready || fi->buffer == NULL || fi->buffer_size <= 0 || fi->total_size <= 0) {
		return 0;
	}
	return (size_t)(fi->buffer_size < fi->total_size ? fi->buffer_size : fi->total_size);
}

static void put_channel_info(const struct xmp_channel_info *ci)
{
	json_open(NULL, '{');
	json_int("period", ci->period);
	json_int("position", ci->position);
	json_int("pitchbend", ci->pitchbend);
	json_int("note", ci->note);
	json_int("instrument", ci->instrument);
	json_int("sample", ci->sample);
	json_int("volume", ci->volume);
	json_int("pan", ci->pan);
	json_int("reserved", ci->reserved);
	put_event("event", &ci->event);
	json_close('}');
}

static void put_frame_info(const struct ref *r, const struct xmp_frame_info *fi)
{
	size_t audio = frame_audio_size(r, fi);
	json_begin();
	json_open(NULL, '{');
	json_int("pos", fi->pos);
	json_int("pattern", fi->pattern);
	json_int("row", fi->row);
	json_int("num_rows", fi->num_rows);
	json_int("frame", fi->frame);
	json_int("speed", fi->speed);
	json_int("bpm", fi->bpm);
	json_int("time", fi->time);
	json_int("total_time", fi->total_time);
	json_int("frame_time", fi->frame_time);
	json_hex("buffer", fi->buffer, audio);
	json_int("buffer_size", (long long)audio);
	json_int("total_size", fi->total_size);
	json_int("volume", fi->volume);
	json_int("loop_count", fi->loop_count);
	json_int("virt_channels", fi->virt_channels);
	json_int("virt_used", fi->virt_used);
	json_int("sequence", fi->sequence);
	json_open("channel_info", '[');
	for (int i = 0; i < XMP_MAX_CHANNELS; i++) {
		put_channel_info(&fi->channel_info[i]);
	}
	json_close(']');
	json_close('}');
}

/* ---- module record ---- */

/* The two forms of the record: the first-only one, with a pattern's first track index, a track's
 * first event, an instrument's first sub-instrument, the first sample and the first sequence, and
 * the complete one, with lists of all of them. */
struct form {
	int complete;
	int sample_data; /* copy sample bytes; otherwise every sample's "data" is empty */
};

static size_t count(int n)
{
	return n > 0 ? (size_t)n : 0;
}

/* A missing pattern reads as 0 rows whose channels all start at track 0. A module without
 * channels has patterns without room for a track index. */
static void put_pattern(const struct xmp_pattern *xxp, int chn, struct form f)
{
	json_open(NULL, '{');
	json_int("rows", xxp ? xxp->rows : 0);
	if (f.complete) {
		json_open("index", '[');
		for (size_t c = 0; c < count(chn); c++) {
			json_int(NULL, xxp ? xxp->index[c] : 0);
		}
		json_close(']');
	} else {
		json_int("index", xxp && chn > 0 ? xxp->index[0] : 0);
	}
	json_close('}');
}

/* A track's rows and its first event, or all its events; a missing or empty track has no event,
 * and its first one reads as all zero (libxmp allocates no event for a track of 0 rows). */
static void put_track(const struct xmp_track *xxt, struct form f)
{
	static const struct xmp_event no_event;
	size_t rows = xxt ? count(xxt->rows) : 0;
	json_open(NULL, '{');
	json_int("rows", xxt ? xxt->rows : 0);
	if (f.complete) {
		json_open("events", '[');
		for (size_t r = 0; r < rows; r++) {
			put_event(NULL, &xxt->event[r]);
		}
		json_close(']');
	} else {
		put_event("0", rows > 0 ? &xxt->event[0] : &no_event);
	}
	json_close('}');
}

static void put_envelope(const char *key, const struct xmp_envelope *env)
{
	json_open(key, '{');
	json_int("flg", env->flg);
	json_int("npt", env->npt);
	json_int("scl", env->scl);
	json_int("sus", env->sus);
	json_int("sue", env->sue);
	json_int("lps", env->lps);
	json_int("lpe", env->lpe);
	json_hex("data", env->data, sizeof env->data);
	json_close('}');
}

static void put_subinstrument(const char *key, const struct xmp_subinstrument *s)
{
	json_open(key, '{');
	json_int("vol", s->vol);
	json_int("gvl", s->gvl);
	json_int("pan", s->pan);
	json_int("xpo", s->xpo);
	json_int("fin", s->fin);
	json_int("vwf", s->vwf);
	json_int("vde", s->vde);
	json_int("vra", s->vra);
	json_int("vsw", s->vsw);
	json_int("rvv", s->rvv);
	json_int("sid", s->sid);
	json_int("nna", s->nna);
	json_int("dct", s->dct);
	json_int("dca", s->dca);
	json_int("ifc", s->ifc);
	json_int("ifr", s->ifr);
	json_close('}');
}

static void put_instrument(const struct xmp_instrument *xxi, struct form f)
{
	size_t subs = xxi->sub != NULL ? count(xxi->nsm) : 0;
	json_open(NULL, '{');
	json_text("name", xxi->name, sizeof xxi->name);
	json_int("vol", xxi->vol);
	json_int("nsm", xxi->nsm);
	json_int("rls", xxi->rls);
	put_envelope("aei", &xxi->aei);
	put_envelope("pei", &xxi->pei);
	put_envelope("fei", &xxi->fei);
	json_open("map", '[');
	for (int k = 0; k < XMP_MAX_KEYS; k++) {
		json_open(NULL, '{');
		json_int("ins", xxi->map[k].ins);
		json_int("xpo", xxi->map[k].xpo);
		json_close('}');
	}
	json_close(']');
	if (f.complete) {
		json_open("sub", '[');
		for (size_t i = 0; i < subs; i++) {
			put_subinstrument(NULL, &xxi->sub[i]);
		}
		json_close(']');
	} else if (subs > 0) {
		put_subinstrument("sub", &xxi->sub[0]);
	} else {
		json_empty_list("sub");
	}
	json_close('}');
}

/* Bytes of sample data: len counts samples, two bytes each when 16-bit, twice that in stereo. */
static size_t sample_bytes(const struct xmp_sample *xxs)
{
	if (xxs->data == NULL || xxs->len <= 0) {
		return 0;
	}
	size_t bytes = (size_t)xxs->len;
	if (xxs->flg & XMP_SAMPLE_16BIT) {
		bytes *= 2;
	}
#ifdef XMP_SAMPLE_STEREO
	if (xxs->flg & XMP_SAMPLE_STEREO) {
		bytes *= 2;
	}
#endif
	return bytes;
}

static void put_sample(const char *key, const struct xmp_sample *xxs, struct form f)
{
	json_open(key, '{');
	json_text("name", xxs->name, sizeof xxs->name);
	json_int("len", xxs->len);
	json_int("lps", xxs->lps);
	json_int("lpe", xxs->lpe);
	json_int("flg", xxs->flg);
	json_hex("data", xxs->data, f.sample_data ? sample_bytes(xxs) : 0);
	json_close('}');
}

static void put_module(const struct xmp_module *mod, struct form f)
{
	size_t samples = mod->xxs != NULL ? count(mod->smp) : 0;
	json_open("mod", '{');
	json_text("name", mod->name, sizeof mod->name);
	json_text("type", mod->type, sizeof mod->type);
	json_int("pat", mod->pat);
	json_int("trk", mod->trk);
	json_int("chn", mod->chn);
	json_int("ins", mod->ins);
	json_int("smp", mod->smp);
	json_int("spd", mod->spd);
	json_int("bpm", mod->bpm);
	json_int("len", mod->len);
	json_int("rst", mod->rst);
	json_int("gvl", mod->gvl);

	json_open("xxp", '[');
	for (size_t i = 0; mod->xxp != NULL && i < count(mod->pat); i++) {
		put_pattern(mod->xxp[i], mod->chn, f);
	}
	json_close(']');

	json_open("xxt", '[');
	for (size_t i = 0; mod->xxt != NULL && i < count(mod->trk); i++) {
		put_track(mod->xxt[i], f);
	}
	json_close(']');

	json_open("xxi", '[');
	for (size_t i = 0; mod->xxi != NULL && i < count(mod->ins); i++) {
		put_instrument(&mod->xxi[i], f);
	}
	json_close(']');

	if (f.complete) {
		json_open("xxs", '[');
		for (size_t i = 0; i < samples; i++) {
			put_sample(NULL, &mod->xxs[i], f);
		}
		json_close(']');
	} else if (samples > 0) {
		put_sample("xxs", &mod->xxs[0], f);
	} else {
		json_empty_list("xxs");
	}

	json_open("xxc", '[');
	for (int i = 0; i < XMP_MAX_CHANNELS; i++) {
		json_open(NULL, '{');
		json_int("pan", mod->xxc[i].pan);
		json_int("vol", mod->xxc[i].vol);
		json_int("flg", mod->xxc[i].flg);
		json_close('}');
	}
	json_close(']');

	size_t orders = count(mod->len);
	json_hex("xxo", mod->xxo, orders < sizeof mod->xxo ? orders : sizeof mod->xxo);
	json_close('}');
}

static void put_sequence(const char *key, const struct xmp_sequence *s)
{
	json_open(key, '{');
	json_int("entry_point", s->entry_point);
	json_int("duration", s->duration);
	json_close('}');
}

static void put_module_info(const struct xmp_module_info *info, struct form f)
{
	size_t sequences = info->seq_data != NULL ? count(info->num_sequences) : 0;
	json_begin();
	json_open(NULL, '{');
	json_hex("md5", info->md5, sizeof info->md5);
	json_int("vol_base", info->vol_base);
	put_module(info->mod, f);
	json_hex("comment", info->comment, info->comment ? strlen(info->comment) : 0);
	json_int("num_sequences", info->num_sequences);
	if (f.complete) {
		json_open("seq_data", '[');
		for (size_t i = 0; i < sequences; i++) {
			put_sequence(NULL, &info->seq_data[i]);
		}
		json_close(']');
	} else if (sequences > 0) {
		put_sequence("seq_data", &info->seq_data[0]);
	} else {
		json_empty_list("seq_data");
	}
	json_close('}');
}

/* ---- PCM output ---- */

/* Appends the frame just rendered to the PCM file, if there is one. */
static void append_frame(struct ref *r, const struct xmp_frame_info *fi)
{
	size_t n = frame_audio_size(r, fi);
	if (r->pcm != NULL && n > 0 && fwrite(fi->buffer, 1, n, r->pcm) != n) {
		die("cannot write the PCM file", strerror(errno));
	}
}

/* One xmp_play_frame, then the frame record it left (zeroed first). */
static int play_frame(struct ref *r, struct xmp_frame_info *fi)
{
	int rc = xmp_play_frame(r->ctx);
	r->frame_ready = rc == 0;
	memset(fi, 0, sizeof *fi);
	if (rc == 0) {
		xmp_get_frame_info(r->ctx, fi);
	}
	return rc;
}

/* ---- command handlers ---- */

static void put_rc(const struct command *cmd, int rc)
{
	printf("%s %d\n", cmd->name, rc);
}

static void put_done(const struct command *cmd)
{
	printf("%s\n", cmd->name);
}

/* The whole file, in a buffer of at least one byte so an empty file still has a pointer. */
static unsigned char *read_file(const char *path, long *size)
{
	FILE *f = fopen(path, "rb");
	if (f == NULL) {
		die("cannot open", path);
	}
	size_t cap = 65536, len = 0;
	unsigned char *buf = malloc(cap);
	size_t got;
	while (buf != NULL && (got = fread(buf + len, 1, cap - len, f)) > 0) {
		len += got;
		if (len == cap) {
			unsigned char *bigger = realloc(buf, cap *= 2);
			if (bigger == NULL) {
				free(buf);
			}
			buf = bigger;
		}
	}
	if (buf == NULL || ferror(f)) {
		die("cannot read", path);
	}
	fclose(f);
	*size = (long)len;
	return buf;
}

static void run_load(struct ref *r, const struct command *cmd, char **a)
{
	int rc = xmp_load_module(r->ctx, a[0]);
	r->frame_ready = 0;
	put_rc(cmd, rc);
}

static void run_load_mem(struct ref *r, const struct command *cmd, char **a)
{
	long size;
	unsigned char *mem = read_file(a[0], &size);
	int rc = xmp_load_module_from_memory(r->ctx, mem, size);
	free(mem);
	r->frame_ready = 0;
	put_rc(cmd, rc);
}

/* A module test's result: libxmp's code, or 0 and the record. */
static void put_test(const struct command *cmd, int rc, const struct xmp_test_info *info)
{
	if (rc != 0) {
		put_rc(cmd, rc);
		return;
	}
	printf("%s %d ", cmd->name, rc);
	json_begin();
	json_open(NULL, '{');
	json_text("name", info->name, sizeof info->name);
	json_text("type", info->type, sizeof info->type);
	json_close('}');
	putchar('\n');
}

static void run_test(struct ref *r, const struct command *cmd, char **a)
{
	(void)r;
	struct xmp_test_info info;
	memset(&info, 0, sizeof info);
	put_test(cmd, xmp_test_module(a[0], &info), &info);
}

static void run_test_mem(struct ref *r, const struct command *cmd, char **a)
{
	(void)r;
	long size;
	unsigned char *mem = read_file(a[0], &size);
	struct xmp_test_info info;
	memset(&info, 0, sizeof info);
	int rc = xmp_test_module_from_memory(mem, size, &info);
	free(mem);
	put_test(cmd, rc, &info);
}

static void run_start_player(struct ref *r, const struct command *cmd, char **a)
{
	int rc = xmp_start_player(r->ctx, int_arg(a[0]), int_arg(a[1]));
	r->frame_ready = 0;
	put_rc(cmd, rc);
}

static void run_play(struct ref *r, const struct command *cmd, char **a)
{
	long frames = ranged_arg(a[0], 0, LONG_MAX), rendered = 0;
	int rc = 0;
	struct xmp_frame_info fi;
	while (rendered < frames && (rc = play_frame(r, &fi)) == 0) {
		append_frame(r, &fi);
		rendered++;
	}
	printf("%s %ld %d\n", cmd->name, rendered, rc);
}

static void run_play_all(struct ref *r, const struct command *cmd, char **a)
{
	(void)a;
	long appended = 0;
	struct xmp_frame_info fi;
	while (play_frame(r, &fi) == 0 && fi.loop_count <= 0) {
		append_frame(r, &fi);
		appended++;
	}
	printf("%s %ld\n", cmd->name, appended);
}

static void run_frame_info(struct ref *r, const struct command *cmd, char **a)
{
	(void)a;
	struct xmp_frame_info fi;
	memset(&fi, 0, sizeof fi);
	xmp_get_frame_info(r->ctx, &fi);
	printf("%s ", cmd->name);
	put_frame_info(r, &fi);
	putchar('\n');
}

/* The module record in the given form, or "false" with no module. */
static void put_module_record(struct ref *r, const struct command *cmd, struct form f)
{
	struct xmp_module_info info;
	memset(&info, 0, sizeof info);
	xmp_get_module_info(r->ctx, &info);
	printf("%s ", cmd->name);
	if (info.mod == NULL) {
		printf("false");
	} else {
		put_module_info(&info, f);
	}
	putchar('\n');
}

static void run_module_info(struct ref *r, const struct command *cmd, char **a)
{
	(void)a;
	put_module_record(r, cmd, (struct form){0, 1});
}

/* The complete record; the argument 1 copies sample bytes, 0 leaves every sample's "data" empty. */
static void run_module_data(struct ref *r, const struct command *cmd, char **a)
{
	put_module_record(r, cmd, (struct form){1, (int)ranged_arg(a[0], 0, 1)});
}

static void run_pcm(struct ref *r, const struct command *cmd, char **a)
{
	if (r->pcm != NULL && fclose(r->pcm) != 0) {
		die("cannot write the PCM file", strerror(errno));
	}
	r->pcm = fopen(a[0], "wb");
	if (r->pcm == NULL) {
		die("cannot create", a[0]);
	}
	put_done(cmd);
}

static void run_inject_event(struct ref *r, const struct command *cmd, char **a)
{
	unsigned char b[8];
	for (int i = 0; i < 8; i++) {
		b[i] = (unsigned char)ranged_arg(a[i + 1], 0, 255);
	}
	struct xmp_event e = {b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7]};
	xmp_inject_event(r->ctx, int_arg(a[0]), &e);
	put_done(cmd);
}

static void run_release_module(struct ref *r, const struct command *cmd, char **a)
{
	(void)a;
	xmp_release_module(r->ctx);
	r->frame_ready = 0;
	put_done(cmd);
}

static void run_end_player(struct ref *r, const struct command *cmd, char **a)
{
	(void)a;
	xmp_end_player(r->ctx);
	r->frame_ready = 0;
	put_done(cmd);
}

static void run_stop_module(struct ref *r, const struct command *cmd, char **a)
{
	(void)a;
	xmp_stop_module(r->ctx);
	put_done(cmd);
}

static void run_restart_module(struct ref *r, const struct command *cmd, char **a)
{
	(void)a;
	xmp_restart_module(r->ctx);
	put_done(cmd);
}

static void run_end_smix(struct ref *r, const struct command *cmd, char **a)
{
	(void)a;
	xmp_end_smix(r->ctx);
	put_done(cmd);
}

static void run_next_position(struct ref *r, const struct command *cmd, char **a)
{
	(void)a;
	put_rc(cmd, xmp_next_position(r->ctx));
}

static void run_prev_position(struct ref *r, const struct command *cmd, char **a)
{
	(void)a;
	put_rc(cmd, xmp_prev_position(r->ctx));
}

static void run_set_position(struct ref *r, const struct command *cmd, char **a)
{
	put_rc(cmd, xmp_set_position(r->ctx, int_arg(a[0])));
}

static void run_seek_time(struct ref *r, const struct command *cmd, char **a)
{
	put_rc(cmd, xmp_seek_time(r->ctx, int_arg(a[0])));
}

static void run_channel_mute(struct ref *r, const struct command *cmd, char **a)
{
	put_rc(cmd, xmp_channel_mute(r->ctx, int_arg(a[0]), int_arg(a[1])));
}

static void run_channel_vol(struct ref *r, const struct command *cmd, char **a)
{
	put_rc(cmd, xmp_channel_vol(r->ctx, int_arg(a[0]), int_arg(a[1])));
}

static void run_get_player(struct ref *r, const struct command *cmd, char **a)
{
	put_rc(cmd, xmp_get_player(r->ctx, int_arg(a[0])));
}

static void run_set_player(struct ref *r, const struct command *cmd, char **a)
{
	put_rc(cmd, xmp_set_player(r->ctx, int_arg(a[0]), int_arg(a[1])));
}

static void run_set_instrument_path(struct ref *r, const struct command *cmd, char **a)
{
	put_rc(cmd, xmp_set_instrument_path(r->ctx, a[0]));
}

static void run_start_smix(struct ref *r, const struct command *cmd, char **a)
{
	put_rc(cmd, xmp_start_smix(r->ctx, int_arg(a[0]), int_arg(a[1])));
}

static void run_smix_play_instrument(struct ref *r, const struct command *cmd, char **a)
{
	put_rc(cmd, xmp_smix_play_instrument(r->ctx, int_arg(a[0]), int_arg(a[1]), int_arg(a[2]), int_arg(a[3])));
}

static void run_smix_play_sample(struct ref *r, const struct command *cmd, char **a)
{
	put_rc(cmd, xmp_smix_play_sample(r->ctx, int_arg(a[0]), int_arg(a[1]), int_arg(a[2]), int_arg(a[3])));
}

static void run_smix_channel_pan(struct ref *r, const struct command *cmd, char **a)
{
	put_rc(cmd, xmp_smix_channel_pan(r->ctx, int_arg(a[0]), int_arg(a[1])));
}

static void run_smix_load_sample(struct ref *r, const struct command *cmd, char **a)
{
	put_rc(cmd, xmp_smix_load_sample(r->ctx, int_arg(a[0]), a[1]));
}

static void run_smix_release_sample(struct ref *r, const struct command *cmd, char **a)
{
	put_rc(cmd, xmp_smix_release_sample(r->ctx, int_arg(a[0])));
}

/* "play_buffer SIZE LOOP COUNT": up to COUNT calls of xmp_play_buffer with SIZE bytes, each chunk
 * written to the PCM file, stopping at the first code that is not 0; prints the chunks rendered
 * and the last code. */
static void run_play_buffer(struct ref *r, const struct command *cmd, char **a)
{
	int size = (int)ranged_arg(a[0], 1, 1 << 24), loop = int_arg(a[1]);
	long calls = ranged_arg(a[2], 0, LONG_MAX), chunks = 0;
	char *buf = malloc((size_t)size);
	if (buf == NULL) {
		die("out of memory", NULL);
	}
	int rc = 0;
	while (chunks < calls && (rc = xmp_play_buffer(r->ctx, buf, size, loop)) == 0) {
		if (r->pcm != NULL && fwrite(buf, 1, (size_t)size, r->pcm) != (size_t)size) {
			die("cannot write the PCM file", strerror(errno));
		}
		chunks++;
	}
	free(buf);
	printf("%s %ld %d\n", cmd->name, chunks, rc);
}

static void run_set_row(struct ref *r, const struct command *cmd, char **a)
{
	put_rc(cmd, xmp_set_row(r->ctx, int_arg(a[0])));
}

static void run_set_tempo_factor(struct ref *r, const struct command *cmd, char **a)
{
	char *end;
	double factor = strtod(a[0], &end);
	if (end == a[0] || *end != '\0') {
		die("bad number argument", a[0]);
	}
	put_rc(cmd, xmp_set_tempo_factor(r->ctx, factor));
}

static void run_scan_module(struct ref *r, const struct command *cmd, char **a)
{
	(void)a;
	xmp_scan_module(r->ctx);
	put_done(cmd);
}

/* The headers it was built with, then the library it runs on: "version 4.6.2 4.6.2". */
static void run_version(struct ref *r, const struct command *cmd, char **a)
{
	(void)r;
	(void)a;
	printf("%s %s %s\n", cmd->name, XMP_VERSION, xmp_version);
}

static const struct command commands[] = {
	{"version", 0, run_version},
	{"load", 1, run_load},
	{"load_mem", 1, run_load_mem},
	{"test", 1, run_test},
	{"test_mem", 1, run_test_mem},
	{"start_player", 2, run_start_player},
	{"play", 1, run_play},
	{"play_all", 0, run_play_all},
	{"frame_info", 0, run_frame_info},
	{"module_info", 0, run_module_info},
	{"module_data", 1, run_module_data},
	{"pcm", 1, run_pcm},
	{"inject_event", 9, run_inject_event},
	{"release_module", 0, run_release_module},
	{"end_player", 0, run_end_player},
	{"stop_module", 0, run_stop_module},
	{"restart_module", 0, run_restart_module},
	{"end_smix", 0, run_end_smix},
	{"next_position", 0, run_next_position},
	{"prev_position", 0, run_prev_position},
	{"set_position", 1, run_set_position},
	{"seek_time", 1, run_seek_time},
	{"channel_mute", 2, run_channel_mute},
	{"channel_vol", 2, run_channel_vol},
	{"get_player", 1, run_get_player},
	{"set_player", 2, run_set_player},
	{"set_instrument_path", 1, run_set_instrument_path},
	{"start_smix", 2, run_start_smix},
	{"smix_play_instrument", 4, run_smix_play_instrument},
	{"smix_play_sample", 4, run_smix_play_sample},
	{"smix_channel_pan", 2, run_smix_channel_pan},
	{"smix_load_sample", 2, run_smix_load_sample},
	{"smix_release_sample", 1, run_smix_release_sample},
	{"play_buffer", 3, run_play_buffer},
	{"set_row", 1, run_set_row},
	{"set_tempo_factor", 1, run_set_tempo_factor},
	{"scan_module", 0, run_scan_module},
};

static const struct command *find_command(const char *name)
{
	for (size_t i = 0; i < sizeof commands / sizeof commands[0]; i++) {
		if (strcmp(commands[i].name, name) == 0) {
			return &commands[i];
		}
	}
	die("unknown command", name);
	return NULL;
}

#define MAX_TOKENS 16

/* Splits a line in place into at most MAX_TOKENS tokens; returns their number. */
static int split(char *line, char **tokens)
{
	static const char blanks[] = " \t\r\n\v\f";
	int n = 0;
	for (char *t = strtok(line, blanks); t != NULL; t = strtok(NULL, blanks)) {
		if (n == MAX_TOKENS) {
			die("too many arguments", tokens[0]);
		}
		tokens[n++] = t;
	}
	return n;
}

int main(void)
{
	struct ref r = {xmp_create_context(), NULL, 0};
	if (r.ctx == NULL) {
		die("xmp_create_context failed", NULL);
	}
	char *line = NULL;
	size_t cap = 0;
	while (getline(&line, &cap, stdin) != -1) {
		script_line++;
		char *tokens[MAX_TOKENS];
		int n = split(line, tokens);
		if (n == 0 || tokens[0][0] == '#') {
			continue;
		}
		const struct command *cmd = find_command(tokens[0]);
		if (n - 1 != cmd->argc) {
			die("wrong number of arguments", cmd->name);
		}
		cmd->run(&r, cmd, tokens + 1);
	}
	free(line);
	xmp_end_player(r.ctx);
	xmp_release_module(r.ctx);
	xmp_free_context(r.ctx);
	if (r.pcm != NULL && fclose(r.pcm) != 0) {
		die("cannot write the PCM file", strerror(errno));
	}
	return fflush(stdout) == 0 ? 0 : 1;
}
