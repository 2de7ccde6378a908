/* The smallest program file a signature test signs: it does nothing. */
int Start(void) { return 0; }
