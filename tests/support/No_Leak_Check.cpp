// Linked into test programs that open a GL context. Mesa's driver modules are unloaded at exit, so
// LeakSanitizer reports their allocations under an unknown module that no suppression can name.
// ASAN_OPTIONS in the environment still overrides this.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
