// Qt's font database keeps a fontconfig configuration for the life of the
// process; under the sanitizer build LeakSanitizer would report that at
// exit. Only the leak checker reads this hook.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
