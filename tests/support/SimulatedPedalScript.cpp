/*
 * Turns a test program's arguments into a SimulatedPedalScript, decides from its two times whether
 * the pedal is present, and formats messages as report lines. fromArguments passes each argument
 * through valueOf. For number settings it then calls setNumber, which changes a field only when
 * parseNumber accepts the text, so a bad value keeps the default.
 */
#include "SimulatedPedalScript.h"

namespace
{
    // The value of "--name=value" if the argument has that form.
    bool valueOf (const juce::String& argument, const char* name, juce::String& value)
    {
        const auto prefix = juce::String ("--") + name + "=";
        if (! argument.startsWith (prefix))
            return false;
        value = argument.substring (prefix.length());
        return true;
    }

    // Whole decimal numbers only, with an optional minus sign.
    bool parseNumber (const juce::String& text, std::int64_t& number)
    {
        auto digits = text.startsWithChar ('-') ? text.substring (1) : text;
        // At most ten digits keeps getLargeIntValue well within 64 bits before the 32-bit range
        // check. A lone "-", "+5" or an empty value is refused.
        if (digits.isEmpty() || ! digits.containsOnly ("0123456789") || digits.length() > 10)
            return false;
        number = text.getLargeIntValue();
        return number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max();
    }

    void setNumber (const juce::String& text, int& field)
    {
        std::int64_t n = 0;
        if (parseNumber (text, n))
            field = (int) n;
    }
}

SimulatedPedalScript SimulatedPedalScript::fromArguments (const juce::StringArray& arguments)
{
    SimulatedPedalScript script;
    juce::String value;

    for (const auto& argument : arguments)
    {
        // The first name that matches wins. "--pedal-model=" with nothing after it leaves the
        // model at its default.
        if (valueOf (argument, "pedal-model", value))              setNumber (value, script.modelId);
        else if (valueOf (argument, "pedal-firmware", value))      setNumber (value, script.firmwareNumber);
        else if (valueOf (argument, "pedal-appears-ms", value))    setNumber (value, script.appearsMs);
        else if (valueOf (argument, "pedal-vanishes-ms", value))   setNumber (value, script.vanishesMs);
        else if (valueOf (argument, "pedal-send-delay-ms", value)) setNumber (value, script.sendDelayMs);
        else if (valueOf (argument, "pedal-report", value))        script.reportPath = value;
        else if (valueOf (argument, "pedal-plugged-while", value)) script.pluggedWhilePath = value;
    }

    return script;
}

bool SimulatedPedalScript::present (std::int64_t elapsedMs) const noexcept
{
    // With appearsMs 100 and vanishesMs 500, times 100 to 499 count as present. A vanishing time
    // at or below the appearing time means the pedal is never present.
    return elapsedMs >= appearsMs && (vanishesMs < 0 || elapsedMs < vanishesMs);
}

juce::String reportLine (const std::uint8_t* bytes, int size)
{
    juce::StringArray hex;
    for (int i = 0; i < size; ++i)
        hex.add (juce::String::toHexString ((int) bytes[i]).paddedLeft ('0', 2).toUpperCase());
    return hex.joinIntoString (" ");
}
