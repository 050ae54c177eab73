// Prints what the end-to-end scenarios expect of the program built with the
// same row of the product table: its Voxcard image as one hex line in the
// pedal simulator's log format, its own model id and the model ids its pedal
// search asks for.
#include "PresetBaseClass.h"
#include "SysexCollector.h"

#include <cstdio>
#include <memory>

int main()
{
    std::unique_ptr<PresetBaseClass> preset (createBuildPreset());

    std::printf ("image %s\n", PedalSim::toHexLine (preset->getCodePtr(), preset->getSize()).c_str());
    std::printf ("model-id %d\n", preset->getProductSysexModelID());

    std::printf ("known-ids ");
    for (int i = 0; KnownIDs[i] != 0; ++i)
        std::printf (i == 0 ? "%d" : ",%d", KnownIDs[i]);
    std::printf ("\n");
    return 0;
}
