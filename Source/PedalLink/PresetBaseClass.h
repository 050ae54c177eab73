#pragma once

#include <cstdint>
#include <juce_core/juce_core.h>

// The product definition a program is built for: the names shown to the
// user, the built-in Voxcard image and the model id it carries. A product
// class derived from this fills it from its row of the product table; after
// construction nothing changes, so every thread may read it without a lock.
class PresetBaseClass
{
public:
    PresetBaseClass (juce::String product, juce::String presetName, int revision);

    const unsigned char* getCodePtr() const noexcept     { return codePtr; }
    std::uint32_t getSize() const noexcept               { return (std::uint32_t) (size & 0xffffffffu); }
    juce::String getProduct() const                      { return product; }
    juce::String getPresetName() const                   { return presetName; }
    int getRevision() const noexcept                     { return revision; }
    int getProductSysexModelID() const noexcept          { return sysexModelId; }

protected:
    // Points the definition at the row's image; the model id is read from the
    // image's byte 5, so the two can never disagree.
    void setImage (const unsigned char* image, std::uint64_t length) noexcept;

private:
    const unsigned char* codePtr = nullptr;
    std::uint64_t size = 0;
    juce::String product;
    juce::String presetName;
    std::int32_t revision;
    std::int32_t sysexModelId = 0;

    JUCE_DECLARE_NON_COPYABLE (PresetBaseClass)
};

// What each row of the product table provides. Every program links exactly
// one row, which defines these names.
extern const unsigned char code[];
extern const unsigned char KnownIDs[];

// Creates the product class of the row this program was built with.
PresetBaseClass* createBuildPreset();
