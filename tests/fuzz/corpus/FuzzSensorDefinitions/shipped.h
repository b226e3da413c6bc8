// Sensor features: which sensors offer which option of the sensor page.
// Each key line is "#define", a space, the key, a tab and the sensor names it lists.
#define SUPPORT_SENSOR_MODE_SEL	3395,3950
#define SUPPORT_LOD_CAL	3395,3950
#define SUPPORT_RIPPLE	3395,3950
#define SUPPORT_FIXLINE	3395,3950
#define SUPPORT_MOTION_SYNC	3395,3950
#define SUPPORT_MOUSEPAD_CAL	3950

// No DPI code tables: both sensors take the DPI value coded by formula.
