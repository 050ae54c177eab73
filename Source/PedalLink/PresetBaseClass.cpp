/*
 * Keeps the product names and revision given at construction; setImage later adds the image
 * pointer, length and model id.
 */
#include "PresetBaseClass.h"
#include "PedalMessages.h"

PresetBaseClass::PresetBaseClass (juce::String productName, juce::String voxcardName, int rev)
    : product (std::move (productName)),
      presetName (std::move (voxcardName)),
      revision (rev)
{
}

void PresetBaseClass::setImage (const unsigned char* image, std::uint64_t length) noexcept
{
    codePtr = image;
    size = length;
    sysexModelId = image[PedalMessages::modelIdIndex];
}
