// A bare-name load the library-load check must reject.
#include <windows.h>

void LoadScriptLibrary() { LoadLibraryA("USP10.dll"); }
