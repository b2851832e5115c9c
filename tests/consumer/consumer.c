/* A C program using the installed library. */
#include <rix.h>
#include <stdio.h>

int main(void) {
  char field[RIX_DTOA_SIZE];
  char size[RIX_ZTOA_SIZE];
  printf("%s|%s|%a\n", rix_dtoa(field, rix_atod("0.1")), rix_ztoa(size, rix_atoz("0b101010")), rix_atod("1x"));
  return 0;
}
