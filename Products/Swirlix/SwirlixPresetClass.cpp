#include "SwirlixPresetClass.h"

// The flanger model's row of the product table.
extern const unsigned char code[548];
const unsigned char KnownIDs[] = { 105, 0 };

SwirlixPresetClass::SwirlixPresetClass()
    : PresetBaseClass ("Swirlix Flanger", "Kelstad KRioFlanger", 1280)
{
    setImage (code, sizeof (code));
}

PresetBaseClass* createBuildPreset()
{
    return new SwirlixPresetClass();
}
