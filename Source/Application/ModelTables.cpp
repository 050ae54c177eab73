#include "ModelTables.h"

#include "RetrovanePicture.h"
#include "LumiflexPicture.h"
#include "SwirlixPicture.h"
#include "QuaverlyPicture.h"
#include "GrandVaultPicture.h"

ProductPicture productPictureFor (int id) noexcept
{
    switch (id)
    {
        case 103: case 111: case 113:  return { RetrovanePicture::rv_download_ui_jpg,   RetrovanePicture::rv_download_ui_jpgSize };
        case 104: case 114:            return { LumiflexPicture::lmx_download_ui_jpg,   LumiflexPicture::lmx_download_ui_jpgSize };
        case 105:                      return { SwirlixPicture::swx_download_ui_jpg,    SwirlixPicture::swx_download_ui_jpgSize };
        case 106:                      return { QuaverlyPicture::qvy_download_ui_jpg,   QuaverlyPicture::qvy_download_ui_jpgSize };
        case 107: case 110: case 112:  return { GrandVaultPicture::gvt_download_ui_jpg, GrandVaultPicture::gvt_download_ui_jpgSize };
        default:                       return {};
    }
}

juce::Image loadProductPicture (const ProductPicture& picture)
{
    if (picture.data == nullptr || picture.size <= 0)
        return {};

    return juce::ImageFileFormat::loadFrom (picture.data, (size_t) picture.size);
}

FirmwareMinimum firmwareMinimumFor (int id) noexcept
{
    switch (id)
    {
        // The chorus, flanger and vibrato pedals need firmware 1275 or later.
        case 104: case 105: case 106: case 114:
            return { true, 1275 };

        // The delay and reverb pedals take any firmware, as long as they
        // report a number at all (-1 means none is known).
        case 103: case 107: case 110: case 111: case 112: case 113:
            return { true, 0 };

        default:
            return {};
    }
}
