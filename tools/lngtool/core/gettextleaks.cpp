// gettext's PO reader keeps a few strings of every file it reads past
// po_file_free. That is the library's, and not ours to mend: LeakSanitizer
// is told so, rather than failing every sanitized run that reads a PO file.
// Compiled into each program that links lngtool_core; unused elsewhere.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libgettextpo.so\n";
}

// Quietly: lngtool's standard error is its users' to read.
extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}
