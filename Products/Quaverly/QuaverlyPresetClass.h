#pragma once

#include "PresetBaseClass.h"

// The vibrato model's product definition.
class QuaverlyPresetClass : public PresetBaseClass
{
public:
    QuaverlyPresetClass();
};
