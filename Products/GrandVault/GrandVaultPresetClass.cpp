#include "GrandVaultPresetClass.h"

// The reverb model's row of the product table.
extern const unsigned char code[452];
const unsigned char KnownIDs[] = { 107, 110, 112, 0 };

GrandVaultPresetClass::GrandVaultPresetClass()
    : PresetBaseClass ("Grand Vault", "Kelstad KBexReverb", 1410)
{
    setImage (code, sizeof (code));
}

PresetBaseClass* createBuildPreset()
{
    return new GrandVaultPresetClass();
}
