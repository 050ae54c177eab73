/*
 * Builds the firmware-update window, handing its text panel and title to the base class.
 */
#include "BrannUpdateSwWindowClass.h"
#include "BrannUpdateSwWindowContentComp.h"

BrannUpdateSwWindowClass::BrannUpdateSwWindowClass()
{
    setUpContent (new BrannUpdateSwWindowContentComp(), " Update of firmware is required ");
}

BrannUpdateSwWindowClass::~BrannUpdateSwWindowClass() = default;
