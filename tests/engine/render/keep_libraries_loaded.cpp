// LeakSanitizer names a leak's library from the frames of its stack. The GL driver is loaded and
// unloaded at run time, and once unloaded its few leftover allocations show under no library,
// where no suppression can reach them. These tests therefore never unload a library.
extern "C" int dlclose(void*) {
    return 0;
}
