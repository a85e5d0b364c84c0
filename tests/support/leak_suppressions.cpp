// Fontconfig links its live patterns by offsets, which the leak checker cannot follow. The loader keeps its
// list of opened libraries and its last error where the checker, without thread-local storage, does not look.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:add_to_global_resize\nleak:_dlerror_run\nleak:_dl_exception_create\n";
}

// The checker of this toolchain misreads the thread-local blocks of libraries that the graphics drivers
// open at run time, and dies with "Tracer caught signal 11" where a test's memory happens to lie a certain
// way. Without that storage as a root it can only report more, never less.
extern "C" const char* __lsan_default_options() { return "use_tls=0"; }
