/*
 * Renders a module through libxmp the way a player loop does: play a frame,
 * read the frame record, copy its buffer out. Only the render loop is timed.
 * Usage: render_loop MODULE PASSES
 * Prints: <channels> <frames> <median ns per frame over the passes>
 */
#define _POSIX_C_SOURCE 199309L
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <xmp.h>

static long long now_ns(void)
{
	struct timespec ts;
	clock_gettime(CLOCK_MONOTONIC, &ts);
	return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

/* One pass from the start to the first loop back; returns the frame count. */
static long render_pass(xmp_context c, struct xmp_frame_info *fi, char *pcm)
{
	long frames = 0;

	xmp_start_player(c, 44100, 0);
	while (xmp_play_frame(c) == 0) {
		xmp_get_frame_info(c, fi);
		if (fi->loop_count > 0)
			break;
		memcpy(pcm, fi->buffer, fi->buffer_size);
		frames++;
	}
	xmp_end_player(c);
	return frames;
}

static int cmp_double(const void *a, const void *b)
{
	double x = *(const double *)a, y = *(const double *)b;
	return (x > y) - (x < y);
}

int main(int argc, char **argv)
{
	struct xmp_frame_info fi;
	struct xmp_module_info mi;
	xmp_context c;
	double *per_frame;
	char *pcm;
	long frames = 0;
	int passes, i;

	if (argc != 3 || (passes = atoi(argv[2])) < 1) {
		fprintf(stderr, "usage: %s MODULE PASSES\n", argv[0]);
		return 2;
	}
	c = xmp_create_context();
	if (xmp_load_module(c, argv[1]) != 0) {
		fprintf(stderr, "%s: cannot load %s\n", argv[0], argv[1]);
		return 1;
	}
	xmp_get_module_info(c, &mi);

	/* The mixer never writes more than total_size bytes; start once to learn it. */
	xmp_start_player(c, 44100, 0);
	xmp_get_frame_info(c, &fi);
	pcm = malloc(fi.total_size);
	per_frame = malloc(sizeof(double) * passes);
	if (pcm == NULL || per_frame == NULL)
		return 1;
	xmp_end_player(c);

	render_pass(c, &fi, pcm); /* warm-up */
	for (i = 0; i < passes; i++) {
		long long t0 = now_ns();
		frames = render_pass(c, &fi, pcm);
		per_frame[i] = (double)(now_ns() - t0) / (frames > 0 ? frames : 1);
	}
	qsort(per_frame, passes, sizeof(double), cmp_double);

	printf("%d %ld %.1f\n", mi.mod->chn, frames,
	       passes % 2 ? per_frame[passes / 2]
	                  : (per_frame[passes / 2 - 1] + per_frame[passes / 2]) / 2);

	free(per_frame);
	free(pcm);
	xmp_release_module(c);
	xmp_free_context(c);
	return 0;
}
