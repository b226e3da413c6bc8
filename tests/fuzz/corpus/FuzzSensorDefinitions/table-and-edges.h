// Corpus seed with key lines, a DPI table and malformed defines.
#define SUPPORT_RIPPLE	3395
#define SENSOR_PMI1_DPI_400	0x07
#define SENSOR_PMI1_DPI_800	0x0F
#define NAME 12//x
#define 		 5
#define BARE
#define LAST	0x10
