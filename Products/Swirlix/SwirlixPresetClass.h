#pragma once

#include "PresetBaseClass.h"

// The flanger model's product definition.
class SwirlixPresetClass : public PresetBaseClass
{
public:
    SwirlixPresetClass();
};
