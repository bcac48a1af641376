/* Functions of libxmp releases newer than the oldest supported one, looked up in the running
 * library: the headers the extension was built with may be older or newer than it. */
#ifndef ORVO_NEWER_FUNCTIONS_H
#define ORVO_NEWER_FUNCTIONS_H

/* Looks the functions up in the libxmp the extension runs on and removes from the function table
 * each orvo function whose libxmp function is missing there. Called once at module start-up,
 * after the functions are registered. */
void orvo_newer_functions_startup();

#endif
