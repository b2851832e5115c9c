/* The public header compiles as C, its functions link from C, and its
 * version is the project's. */
#include <stdio.h>
#include <string.h>

#include "rix.h"

/* Each mismatch adds to one counter instead of ending the run, so a single run reports the total,
   and the exit status is 1 if that total is not zero. */
int main(void) {
  int failures = 0;
  char text[64];
  rix_quad quad = rix_atoq("0.5");
  if (rix_atoz("0b101010") != 42) ++failures;
  /* 0.5, 0.25 and 1.5 are exact in binary, so == is a fair test here. */
  if (rix_atos("0.5") != 0.5f) ++failures;
  if (rix_atod("0x1p-2") != 0.25) ++failures;
  if (rix_atox("1.5") != 1.5L) ++failures;
  if (quad != (rix_quad)0.5) ++failures;
  char field[RIX_DTOA_SIZE];
  char wide[RIX_QTOA_SIZE];
  /* The trailing blank gets the text rejected, giving +0; the %a text would also show a -0, which
     == would not. */
  snprintf(text, sizeof text, "%a", rix_atod("1 "));
  if (strcmp(text, "0x0p+0") != 0) ++failures;
  if (strcmp(rix_dtoa(field, 1.0), " 1.00000000000000000E+000") != 0) ++failures;
  if (rix_atoq(rix_qtoa(wide, quad)) != quad) ++failures;
#if RIX_VERSION_MAJOR != RIX_PROJECT_VERSION_MAJOR || RIX_VERSION_MINOR != RIX_PROJECT_VERSION_MINOR || \
    RIX_VERSION_PATCH != RIX_PROJECT_VERSION_PATCH
  printf("rix.h says version %d.%d.%d, the project %d.%d.%d\n", RIX_VERSION_MAJOR, RIX_VERSION_MINOR,
         RIX_VERSION_PATCH, RIX_PROJECT_VERSION_MAJOR, RIX_PROJECT_VERSION_MINOR, RIX_PROJECT_VERSION_PATCH);
  ++failures;
#endif
  /* For 0.1.0 both sides are 0 * 10000 + 1 * 100 + 0 = 100. */
  if (RIX_VERSION != RIX_VERSION_MAJOR * 10000 + RIX_VERSION_MINOR * 100 + RIX_VERSION_PATCH) ++failures;
  printf("%d failed\n", failures);
  return failures != 0;
}
