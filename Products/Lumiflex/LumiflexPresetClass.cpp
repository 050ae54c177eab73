#include "LumiflexPresetClass.h"

// The chorus model's row of the product table.
extern const unsigned char code[452];
const unsigned char KnownIDs[] = { 104, 114, 0 };

LumiflexPresetClass::LumiflexPresetClass()
    : PresetBaseClass ("Lumiflex Chorus", "Kelstad KRioChorus", 1280)
{
    setImage (code, sizeof (code));
}

PresetBaseClass* createBuildPreset()
{
    return new LumiflexPresetClass();
}
