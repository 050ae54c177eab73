#include "BrannUpdateSwWindowContentComp.h"
#include "HelpTextEditor.h"
#include "HelpTexts.h"

BrannUpdateSwWindowContentComp::BrannUpdateSwWindowContentComp()
{
    textEditor = createHelpTextEditor();
    addAndMakeVisible (textEditor);
    textEditor->insertTextAtCaret (BrannUpdateSwInstructions);
}

BrannUpdateSwWindowContentComp::~BrannUpdateSwWindowContentComp()
{
    // The editor goes before the tooltip window, which is a member.
    deleteAllChildren();
}

void BrannUpdateSwWindowContentComp::resized()
{
    textEditor->setBounds (0, 0, getWidth(), getHeight());
}
