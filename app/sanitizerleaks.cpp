// On a real X display Qt's link to the desktop bus leaves a buffer of
// libdbus allocated at exit. That is the library's, and not ours to mend:
// LeakSanitizer is told so, rather than failing every sanitized run of the
// program that ends normally. Built into the program only when sanitized.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}
