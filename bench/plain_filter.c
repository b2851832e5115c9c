/* rixhex done plainly: scanf("%45s"), the conversion with the end check,
 * printf with the mode's format. */
#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>

#ifdef USE_RIX
#include "rix.h"
#define PARSE_S(t) rix_atos(t)
#define PARSE_D(t) rix_atod(t)
#define PARSE_X(t) rix_atox(t)
#else
/* The end pointer must reach the terminator, so "1.5x" stops at x and gives 0 rather than 1.5. */
static float parse_s(const char *t) { char *e; float v = strtof(t, &e); return *t && !*e ? v : 0.0f; }
static double parse_d(const char *t) { char *e; double v = strtod(t, &e); return *t && !*e ? v : 0.0; }
static long double parse_x(const char *t) { char *e; long double v = strtold(t, &e); return *t && !*e ? v : 0.0L; }
#define PARSE_S(t) parse_s(t)
#define PARSE_D(t) parse_d(t)
#define PARSE_X(t) parse_x(t)
#endif

int main(int argc, char **argv) {
  /* 45 characters and the terminator; a run of 50 is read as two tokens, of 45 and 5. */
  char token[46];
  if (argc != 2) return 1;
  /* The cast keeps a negative char out of toupper, where it would be undefined. */
  const int mode = toupper((unsigned char)argv[1][0]);
  while (scanf("%45s", token) == 1) {
    /* The # flag keeps the point without fraction digits: 1 prints as " 0x1.p+0". */
    if (mode == 'S') printf("%# a\n", (double)PARSE_S(token));
    else if (mode == 'D') printf("%# la\n", PARSE_D(token));
    else if (mode == 'X') printf("%# La\n", PARSE_X(token));
    else return 1;
  }
  /* Empty input ends here even with an unknown mode, which is tested only once a token is read. */
  return 0;
}
