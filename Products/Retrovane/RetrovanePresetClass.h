#pragma once

#include "PresetBaseClass.h"

// The delay model's product definition.
class RetrovanePresetClass : public PresetBaseClass
{
public:
    RetrovanePresetClass();
};
