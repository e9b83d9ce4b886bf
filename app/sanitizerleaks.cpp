// On a real X display Qt's link to the desktop bus leaves a buffer of
// libdbus allocated at exit, and on Wayland Qt's platform plugin leaves the
// compositor's objects of libwayland-client. Those are the libraries', and
// not ours to mend: LeakSanitizer is told so, rather than failing every
// sanitized run of the program that ends normally. Built into the program
// only when sanitized.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\nleak:libwayland-client.so\n";
}
