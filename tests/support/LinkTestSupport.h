#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include <juce_events/juce_events.h>

// Tests run on the message thread. These helpers keep every wait bounded: a
// condition that never comes true fails the test instead of hanging it.

// Pumps the message loop until the condition holds; false at the time-out.
inline bool pumpUntil (const std::function<bool()>& condition, int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);

    while (! condition())
    {
        if (std::chrono::steady_clock::now() >= end)
            return false;

        juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
    }

    return true;
}

inline void pumpFor (int ms)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}

// Counts the change messages that reach it and remembers their source.
struct ChangeCounter : juce::ChangeListener
{
    void changeListenerCallback (juce::ChangeBroadcaster* source) override
    {
        lastSource = source;
        ++count;
    }

    std::atomic<int> count { 0 };
    std::atomic<juce::ChangeBroadcaster*> lastSource { nullptr };
};
