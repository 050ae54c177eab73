#pragma once

#include "PresetBaseClass.h"

// The chorus model's product definition.
class LumiflexPresetClass : public PresetBaseClass
{
public:
    LumiflexPresetClass();
};
