// The picture tests draw through Mesa, which keeps allocations LeakSanitizer reports as leaks at
// exit: leak checking is off for this test binary alone.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
