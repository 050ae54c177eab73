#include "BasicSysexProtocolClass.h"

#include <cstdint>

#include "PedalMessages.h"

BasicSysexProtocolClass::BasicSysexProtocolClass (InterfaceBaseClass* link, PresetBaseClass* definition)
    : ProtocolBaseClass (link, definition)
{
}

BasicSysexProtocolClass::~BasicSysexProtocolClass()
{
    if (isThreadRunning())
        stopThread (2000);
}

void BasicSysexProtocolClass::Upload()
{
    if (! isThreadRunning())
    {
        {
            const juce::ScopedLock sl (ProgressValueLock);
            progressShared = 0.0;
            setProgress (0.0);
        }

        startThread();
        return;
    }

    // The thread's loop tests its own running value, so this reset does not
    // reach an upload still sending; it only clears a finished one.
    const juce::ScopedLock sl (ProgressValueLock);

    if (progressShared == Done)
    {
        progressShared = 0.0;
        setProgress (0.0);
    }
}

void BasicSysexProtocolClass::run()
{
    const std::uint32_t length = preset->getSize();
    const unsigned char* const image = preset->getCodePtr();
    const unsigned char* const end = image + length;

    cursor = image;
    const unsigned char* messageStart = cursor;
    std::uint32_t bytesSent = 0;
    double running = 0.0;

    {
        const juce::ScopedLock sl (ProgressValueLock);
        running = progressShared;
    }

    while (running != Done && ! threadShouldExit())
    {
        // An image that is empty, or has anything but F0 where a message must
        // begin, is refused: the thread sends nothing more and ends, leaving
        // the progress below 1.00, and a later Upload may start again.
        if (messageStart >= end || *messageStart != PedalMessages::sysexStart)
            return;

        std::uint32_t messageLength = 0;

        while (cursor < end)
        {
            ++messageLength;

            if (*cursor++ == PedalMessages::sysexEnd)
                break;
        }

        deviceLink->Tx (const_cast<unsigned char*> (messageStart), messageLength);

        messageStart = cursor;
        bytesSent += messageLength;
        running = (double) bytesSent / (double) length;

        setProgress (running);

        const juce::ScopedLock sl (ProgressValueLock);
        progressShared = running;
    }
}
