/* Argument checks shared by the functions. */
#include "args.h"

#include <climits>
#include <sys/stat.h>

extern "C" {
#include "main/fopen_wrappers.h"
}

// Compares at zend_long width before the cast, so nothing is cut off unnoticed: 2147483647 passes,
// 2147483648 throws and leaves out as it was.
bool orvo_int_arg(zend_long value, uint32_t arg_num, int &out)
{
	if (value < INT_MIN || value > INT_MAX) {
		zend_argument_value_error(arg_num, "must be between %d and %d", INT_MIN, INT_MAX);
		return false;
	}
	out = static_cast<int>(value);
	return true;
}

int orvo_check_path(const char *path, bool must_be_file)
{
	// Checked before stat, so a path outside open_basedir is refused without touching it.
	if (php_check_open_basedir(path)) {
		return -XMP_ERROR_SYSTEM;
	}
	if (must_be_file) {
		struct stat st;
		if (stat(path, &st) != 0 || !S_ISREG(st.st_mode)) {
			return -XMP_ERROR_SYSTEM;
		}
	}
	return 0;
}
