#include "QuaverlyPresetClass.h"

// The vibrato model's row of the product table.
extern const unsigned char code[548];
const unsigned char KnownIDs[] = { 106, 0 };

QuaverlyPresetClass::QuaverlyPresetClass()
    : PresetBaseClass ("Quaverly vibrato", "Kelstad KJoryVibrato", 1301)
{
    setImage (code, sizeof (code));
}

PresetBaseClass* createBuildPreset()
{
    return new QuaverlyPresetClass();
}
