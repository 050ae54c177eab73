#pragma once

#include <juce_graphics/juce_graphics.h>

// The two tables the main panel keys by the build's SysEx model id.

// The product picture of a model family, chosen by SysEx model id: every
// program carries all five. A model id without a picture gives no data.
struct ProductPicture
{
    const void* data = nullptr;
    int size = 0;
};

ProductPicture productPictureFor (int sysexModelId) noexcept;

// Decodes a product picture; a null image when there is none or it does not
// decode.
juce::Image loadProductPicture (const ProductPicture& picture);

// The lowest firmware number a model's pedal needs, or none for models
// without a minimum.
struct FirmwareMinimum
{
    bool applies = false;
    int lowest = 0;
};

FirmwareMinimum firmwareMinimumFor (int sysexModelId) noexcept;
