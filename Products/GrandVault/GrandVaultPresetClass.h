#pragma once

#include "PresetBaseClass.h"

// The reverb model's product definition.
class GrandVaultPresetClass : public PresetBaseClass
{
public:
    GrandVaultPresetClass();
};
