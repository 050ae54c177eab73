#include "BrannHelpWindowContentComp.h"
#include "HelpTextEditor.h"
#include "HelpTexts.h"

BrannHelpWindowContentComp::BrannHelpWindowContentComp (int revision)
{
    textEditor = createHelpTextEditor();
    addAndMakeVisible (textEditor);
    textEditor->insertTextAtCaret (Branninstructions);

    // Revision 0 means the Voxcard has no revision worth naming. Otherwise the
    // line goes in dimmed: the colour set now applies only to what follows,
    // so the procedure above stays in full black.
    if (revision != 0)
    {
        setHelpTextColours (*textEditor, HelpTextColours::revisionText);
        textEditor->insertTextAtCaret (revisionLinePrefix);
        textEditor->insertTextAtCaret (juce::String (revision));
    }
}

BrannHelpWindowContentComp::~BrannHelpWindowContentComp()
{
    // The editor goes before the tooltip window, which is a member.
    deleteAllChildren();
}

void BrannHelpWindowContentComp::resized()
{
    textEditor->setBounds (0, 0, getWidth(), getHeight());
}
