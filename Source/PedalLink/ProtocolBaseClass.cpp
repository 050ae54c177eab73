#include "ProtocolBaseClass.h"

// Names the upload thread and keeps both pointers without owning them.
ProtocolBaseClass::ProtocolBaseClass (InterfaceBaseClass* link, PresetBaseClass* definition)
    : juce::Thread ("Protocol Thread"),
      deviceLink (link),
      preset (definition)
{
}
