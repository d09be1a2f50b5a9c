/* Included before each of musl's math sources when they are compiled for the headless
   program with the page's math (tests/CMakeLists.txt): glibc's <math.h> first, then
   musl's internal kernels (__sin, __cos, __tan …) under names of their own, for glibc's
   header declares functions of those names with other signatures. */
#include <math.h>
#define __sin stelvar_page_math_sin_kernel
#define __cos stelvar_page_math_cos_kernel
#define __tan stelvar_page_math_tan_kernel
#define __sinl stelvar_page_math_sinl_kernel
#define __cosl stelvar_page_math_cosl_kernel
#define __tanl stelvar_page_math_tanl_kernel
#define hidden __attribute__((__visibility__("hidden")))
