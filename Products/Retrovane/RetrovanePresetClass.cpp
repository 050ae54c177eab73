#include "RetrovanePresetClass.h"

// The delay model's row of the product table.
extern const unsigned char code[456];
const unsigned char KnownIDs[] = { 103, 111, 113, 0 };

RetrovanePresetClass::RetrovanePresetClass()
    : PresetBaseClass ("Retrovane Delay", "Kelstad KBexDelay", 1861)
{
    setImage (code, sizeof (code));
}

PresetBaseClass* createBuildPreset()
{
    return new RetrovanePresetClass();
}
