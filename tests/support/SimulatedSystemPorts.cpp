#include "SimulatedSystemPorts.h"

#include <chrono>
#include <cstdio>
#include <mutex>

#include <juce_events/juce_events.h>

#include "PresetBaseClass.h"
#include "SimulatedPedalScript.h"

// The computer's MIDI ports replaced by one simulated pedal. A test binary
// configures the pedal itself; a test build of a program (one with a running
// JUCE application) configures it from the program's arguments, and then
// also reports what the pedal receives and lets its ports appear and vanish
// on schedule.
namespace
{
    // The pedal sits on the first output and input whenever it is there.
    constexpr int pedalPort = 0;

    class Report
    {
    public:
        explicit Report (const juce::String& path)
        {
            if (path.isNotEmpty())
                file = std::fopen (path.toRawUTF8(), "w");
        }

        ~Report()
        {
            if (file != nullptr)
                std::fclose (file);
        }

        // One line per message, flushed at once so that a watching script
        // sees it as soon as the pedal has it.
        void add (const juce::MidiMessage& message)
        {
            if (file == nullptr)
                return;

            const auto line = reportLine (message.getRawData(), message.getRawDataSize());
            std::lock_guard<std::mutex> l (lock);
            std::fprintf (file, "%s\n", line.toRawUTF8());
            std::fflush (file);
        }

    private:
        std::mutex lock;
        std::FILE* file = nullptr;
    };

    class ReportingOutput final : public MidiPortLayer::Output
    {
    public:
        ReportingOutput (std::unique_ptr<MidiPortLayer::Output> o, Report& r) : output (std::move (o)), report (r) {}

        void sendMessageNow (const juce::MidiMessage& message) override
        {
            output->sendMessageNow (message);
            report.add (message);
        }

    private:
        std::unique_ptr<MidiPortLayer::Output> output;
        Report& report;
    };

    class ScriptedPorts final : public MidiPortLayer
    {
    public:
        ScriptedPorts (SimulatedPedal& p, const SimulatedPedalScript& s)
            : pedal (p), script (s), report (s.reportPath), start (std::chrono::steady_clock::now())
        {
            pedal.setPedalPorts (pedalPort, pedalPort);
            pedal.setModel ((std::uint8_t) (script.modelId >= 0 ? script.modelId : KnownIDs[0]), script.firmwareNumber);
            pedal.setSendDelay (script.sendDelayMs);
            applySchedule();
        }

        // The link refreshes the outputs first in each turn, so the schedule
        // is applied there and both lists of a turn agree.
        juce::StringArray refreshOutputs() override
        {
            applySchedule();
            return pedal.refreshOutputs();
        }

        juce::StringArray refreshInputs() override  { return pedal.refreshInputs(); }

        std::unique_ptr<Output> openOutput (int index) override
        {
            auto output = pedal.openOutput (index);
            if (output == nullptr)
                return {};
            return std::make_unique<ReportingOutput> (std::move (output), report);
        }

        std::unique_ptr<Input> openInput (int index, juce::MidiInputCallback* callback) override
        {
            return pedal.openInput (index, callback);
        }

    private:
        void applySchedule()
        {
            const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds> (std::chrono::steady_clock::now() - start).count();
            const bool plugged = script.pluggedWhilePath.isEmpty()
                                  || juce::File (script.pluggedWhilePath).exists();
            const int ports = script.present (elapsed) && plugged ? 1 : 0;
            pedal.setPorts (ports, ports);
        }

        SimulatedPedal& pedal;
        const SimulatedPedalScript script;
        Report report;
        const std::chrono::steady_clock::time_point start;
    };
}

SimulatedPedal& simulatedSystemPedal()
{
    static SimulatedPedal pedal;
    return pedal;
}

std::unique_ptr<MidiPortLayer> createSystemMidiPorts()
{
    // A test binary has no application; only a test build of a program has
    // arguments meant for its pedal.
    if (juce::JUCEApplicationBase::getInstance() == nullptr)
        return simulatedSystemPedal().borrow();

    const auto script = SimulatedPedalScript::fromArguments (juce::JUCEApplicationBase::getCommandLineParameterArray());
    return std::make_unique<ScriptedPorts> (simulatedSystemPedal(), script);
}
