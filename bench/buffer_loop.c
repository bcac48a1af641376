/*
 * Renders a module through libxmp in fixed-size chunks, as a streaming player does: one
 * xmp_play_buffer call a chunk, stopping at the first code that is not 0.
 * Usage: buffer_loop MODULE RATE CHUNK_BYTES CHUNKS
 * Prints: <channels> <chunks rendered>
 * The bench runs it under callgrind with two chunk counts: the difference in instructions,
 * over the difference in chunks, is the cost of one chunk without start-up and loading.
 */
#include <stdio.h>
#include <stdlib.h>
#include <xmp.h>

int main(int argc, char **argv)
{
	struct xmp_module_info mi;
	xmp_context c;
	char *pcm;
	long chunks, done;
	int rate, size;

	if (argc != 5 || (rate = atoi(argv[2])) < 1 || (size = atoi(argv[3])) < 1 || (chunks = atol(argv[4])) < 0) {
		fprintf(stderr, "usage: %s MODULE RATE CHUNK_BYTES CHUNKS\n", argv[0]);
		return 2;
	}
	c = xmp_create_context();
	if (xmp_load_module(c, argv[1]) != 0 || xmp_start_player(c, rate, 0) != 0) {
		fprintf(stderr, "%s: cannot load and start %s\n", argv[0], argv[1]);
		return 1;
	}
	xmp_get_module_info(c, &mi);
	pcm = malloc((size_t)size);
	if (pcm == NULL)
		return 1;

	for (done = 0; done < chunks; done++) {
		if (xmp_play_buffer(c, pcm, size, 0) != 0)
			break;
	}

	printf("%d %ld\n", mi.mod->chn, done);
	free(pcm);
	xmp_end_player(c);
	xmp_release_module(c);
	xmp_free_context(c);
	return 0;
}
