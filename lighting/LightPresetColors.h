#ifndef LIGHTPRESETCOLORS_H
#define LIGHTPRESETCOLORS_H

#include <array>

// One preset colour of the light bar: the button toolButtonColor<letter> and picture
// Color<letter>.png show it; a click sets R, G and B.
struct LightPreset
{
    char letter;
    int red;
    int green;
    int blue;
};

// The fourteen presets, in two rows of seven (A to G, H to N). The lighting page and the
// light-mode dialog offer the same ones.
constexpr std::array<LightPreset, 14> LightPresetColors = {{
    {'A', 255, 0, 0},
    {'B', 0, 255, 255},
    {'C', 0, 255, 0},
    {'D', 255, 0, 255},
    {'E', 255, 255, 0},
    {'F', 255, 80, 0},
    {'G', 0, 0, 255},
    {'H', 227, 0, 127},
    {'I', 46, 166, 223},
    {'J', 96, 25, 133},
    {'K', 255, 255, 255},
    {'L', 139, 178, 36},
    {'M', 255, 155, 51},
    {'N', 208, 113, 173},
}};

#endif
