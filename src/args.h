/* Argument checks shared by the functions: C int range and paths. */
#ifndef ORVO_ARGS_H
#define ORVO_ARGS_H

#include "php_orvo.h"

#include <array>
#include <cstddef>

/* Narrows a PHP integer to libxmp's int; outside the C int range it throws a ValueError naming
 * argument arg_num and gives false. */
bool orvo_int_arg(zend_long value, uint32_t arg_num, int &out);

/* Narrows several PHP integers, the first being argument first_arg_num. */
template <std::size_t N>
bool orvo_int_args(const std::array<zend_long, N> &values, uint32_t first_arg_num, std::array<int, N> &out)
{
	for (std::size_t i = 0; i < N; i++) {
		if (!orvo_int_arg(values[i], first_arg_num + static_cast<uint32_t>(i), out[i])) {
			return false;
		}
	}
	return true;
}

/* A path libxmp may open: allowed by open_basedir (else PHP's warning) and, when must_be_file,
 * a regular file (a FIFO or device would block or mislead the loaders). Gives 0 or the negative
 * libxmp code to return. */
int orvo_check_path(const char *path, bool must_be_file);

#endif
