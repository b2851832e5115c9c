// The folder where bench_conversions finds canada.txt and mesh.txt unless
// --data names another. Defined here, apart from the benchmark's code, so
// that the path's length (it depends on where the tree is checked out)
// changes none of that code's instructions, and so where each function
// lies is the same in every checkout: the parsers' times move with their
// placement. Not const, so that it lies in writable data, past the
// read-only tables, which keep their addresses too.
#ifndef RIX_BENCH_DATA_DIR
#define RIX_BENCH_DATA_DIR "."
#endif

extern char bench_data_folder[];
char bench_data_folder[] = RIX_BENCH_DATA_DIR;
