#define SUPPORT_LOD_CAL	3395,3950
#define SENSOR_3950_DPI_800	0x0F
#define MAXLEVEL 8
#define MAXLEVEL	8 //levels
// some comment
#define MAXLEVEL 10