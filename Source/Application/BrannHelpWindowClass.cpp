/*
 * Builds the help window around a panel holding the upload procedure and revision.
 */
#include "BrannHelpWindowClass.h"
#include "BrannHelpWindowContentComp.h"

BrannHelpWindowClass::BrannHelpWindowClass (int revision)
{
    setUpContent (new BrannHelpWindowContentComp (revision), " Voxcard Upload Help ");
}

BrannHelpWindowClass::~BrannHelpWindowClass() = default;
