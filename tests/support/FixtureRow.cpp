#include "PresetBaseClass.h"

// A row for tests only: model id 108, which no picture and no firmware
// minimum are kept for. Its Voxcard is one short message with no settings.
const unsigned char code[] = { 0xf0, 0x00, 0x20, 0x1f, 0x00, 0x6c, 0x02, 0x00, 0x00, 0xf7 };
const unsigned char KnownIDs[] = { 108, 0 };

namespace
{
    class FixturePresetClass : public PresetBaseClass
    {
    public:
        FixturePresetClass() : PresetBaseClass ("Fixture Pedal", "Fixture Card", 0)
        {
            setImage (code, sizeof (code));
        }
    };
}

PresetBaseClass* createBuildPreset()
{
    return new FixturePresetClass();
}
