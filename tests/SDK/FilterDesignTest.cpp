#include "FilterDesign.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <limits>

using Record = std::array<float, 5>;  // b0, b1, b2, a1, a2

namespace
{
    constexpr double pi = 3.14159265358979;
    constexpr float twoPi = 2.0f * 3.14159265358979f;

    double linear (double db) { return std::pow (10.0, db / 20.0); }

    // |H(e^jw)| of the record, with a0 = 1 and the a-terms subtracted as the
    // filter runs: y = b0 x + b1 x1 + b2 x2 - a1 y1 - a2 y2.
    double magnitude (const Record& c, double w)
    {
        const auto z1 = std::polar (1.0, -w);
        const auto z2 = z1 * z1;
        return std::abs (((double) c[0] + (double) c[1] * z1 + (double) c[2] * z2)
                         / (1.0 + (double) c[3] * z1 + (double) c[4] * z2));
    }

    // How far |H(e^jw)| may stray, relative to itself, only because each
    // coefficient is a float: rounding moves a coefficient by up to 2^-24 of
    // its size, which moves the numerator and denominator by up to that much
    // of the sums of their coefficients' sizes. Twice that first-order bound,
    // and never less than 1e-6. At low frequencies, where 1 + a1 + a2 is
    // tiny, this is what limits any float record.
    double floatPrecision (const Record& c, double w)
    {
        const auto z1 = std::polar (1.0, -w);
        const auto z2 = z1 * z1;
        const double numerator = std::abs ((double) c[0] + (double) c[1] * z1 + (double) c[2] * z2);
        const double denominator = std::abs (1.0 + (double) c[3] * z1 + (double) c[4] * z2);
        const double b = std::fabs (c[0]) + std::fabs (c[1]) + std::fabs (c[2]);
        const double a = 1.0 + std::fabs (c[3]) + std::fabs (c[4]);
        return std::max (1e-6, 2.0 * std::ldexp (1.0, -24) * (b / numerator + a / denominator));
    }

    // Expects |H(e^jw)| to be the given gain to the precision of the record.
    void expectGain (const Record& c, double w, double gain, const char* where)
    {
        EXPECT_NEAR (magnitude (c, w), gain, gain * floatPrecision (c, w)) << where;
    }

    // Both poles of z^2 + a1 z + a2 inside the unit circle.
    bool stable (const Record& c)
    {
        return std::fabs (c[4]) < 1.0f && std::fabs (c[3]) < 1.0f + c[4];
    }

    bool finite (const Record& c)
    {
        for (float x : c)
            if (! std::isfinite (x))
                return false;
        return true;
    }

    Record shelf (float gain, float frequency, int slopeType, float scale, int high)
    {
        Record c { 9, 9, 9, 9, 9 };
        const ShelfParams p { gain, frequency, slopeType };
        designShelve (c.data(), &p, scale, high);
        return c;
    }

    Record peak (float frequency, int bandwidthIndex, float gain, float scale)
    {
        Record c { 9, 9, 9, 9, 9 };
        const PeakParams p { frequency, bandwidthIndex, gain };
        designParametric (c.data(), &p, scale);
        return c;
    }

    // The bandwidth index selects 1 / step octaves.
    constexpr float bandwidthSteps[17] = { 0.1f, 0.13f, 0.18f, 0.24f, 0.32f, 0.42f, 0.56f, 0.75f, 1.0f,
                                           1.3f, 1.8f, 2.4f, 3.2f, 4.2f, 5.6f, 7.5f, 10.0f };

    const Record identity { 1, 0, 0, 0, 0 };
}

TEST (FilterDesign, ZeroGainGivesTheIdentityWhateverElse)
{
    struct ShelfCase { ShelfParams p; float scale; int high; };
    const ShelfCase shelves[] = {
        { { 0.0f, 1000.0f, 2 }, 1.0f / 48000, 1 },
        { { 0.0f, 0.0f, 99 }, 0.0f, 0 },
        { { -0.0f, -5.0f, -1 }, 1.0f, 7 },
        { { 0.0f, std::numeric_limits<float>::infinity(), 3 }, 1.0f / 44100, 0 },
    };
    for (const auto& s : shelves)
        EXPECT_EQ (shelf (s.p.gain, s.p.frequency, s.p.slopeType, s.scale, s.high), identity)
            << "shelf at " << s.p.frequency << ", slope " << s.p.slopeType;

    const PeakParams peaks[] = {
        { 1000.0f, 8, 0.0f },
        { 0.0f, 16, 0.0f },
        { -3.0f, 0, -0.0f },
        { 5000.0f, 999, 0.0f },  // the index is not even looked at
    };
    for (const auto& p : peaks)
        EXPECT_EQ (peak (p.frequency, p.bandwidthIndex, p.gain, twoPi / 48000), identity)
            << "peak at " << p.frequency << ", index " << p.bandwidthIndex;
}

TEST (FilterDesign, ShelfExample)
{
    const Record c = shelf (6.0f, 1000.0f, 2, 1.0f / 48000, 1);
    const double expected[5] = { 1.93158, -3.55892, 1.64905, -1.77827, 0.79998 };

    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR (c[(std::size_t) i], expected[i], 0.5e-5) << "coefficient " << i;
}

TEST (FilterDesign, ParametricExampleInStandardForm)
{
    const Record c = peak (1000.0f, 8, 6.0f, twoPi / 48000);
    const double expected[5] = { 1.0322, -1.9213, 0.9056, -1.9200, 0.9366 };

    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR (c[(std::size_t) i], expected[i], 0.5e-4) << "coefficient " << i;
}

TEST (FilterDesign, ShelfPassesItsGainsAtZeroShelfAndNyquistFrequency)
{
    struct Case { float gain; float frequency; int slopeType; int high; float sampleRate; };
    const Case cases[] = {
        {   6.0f,  1000.0f, 2, 1, 48000 },
        {  -6.0f,   200.0f, 1, 0, 48000 },
        {  12.0f,   100.0f, 3, 0, 44100 },
        { -18.0f,  5000.0f, 0, 1, 96000 },
        {  24.0f, 12000.0f, 4, 1, 48000 },
        {  -3.0f,  3000.0f, 1, 0, 44100 },
        {  18.0f,   400.0f, 2, 0, 96000 },
        { -24.0f, 15000.0f, 3, 1, 44100 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.gain << " dB at " << c.frequency << " Hz, slope " << c.slopeType
                                         << (c.high != 0 ? ", high" : ", low") << ", " << c.sampleRate << " Hz");
        const Record r = shelf (c.gain, c.frequency, c.slopeType, 1.0f / c.sampleRate, c.high);
        const double A = linear (c.gain);

        ASSERT_TRUE (finite (r));
        EXPECT_TRUE (stable (r));
        expectGain (r, 0.0, c.high != 0 ? 1.0 : A, "at zero frequency");
        expectGain (r, pi, c.high != 0 ? A : 1.0, "at the Nyquist frequency");
        expectGain (r, 2 * pi * c.frequency / c.sampleRate, std::sqrt (A), "at the shelf frequency");
    }
}

TEST (FilterDesign, ShelfSlopeTypeSetsTheDampingOfItsPoles)
{
    // The shelf is the bilinear image of an analog section whose denominator
    // is p^2 + 2 alpha p + 1 with p scaled by K, and alpha = q (s + 1/s) / 2
    // for the slope factor q and s = A^(1/4) or A^(-1/4). Reading K and alpha
    // back from the poles shows which factor the slope type selected.
    const std::pair<int, double> slopes[] = {
        { 1, 1.0 }, { 2, 0.707 }, { 3, 0.5 }, { 0, 1.33 }, { 4, 1.33 }, { -1, 1.33 }, { 1000, 1.33 },
    };
    const float gain = 9.0f;
    const double A = linear (gain);
    const double sPlusInverse = std::pow (A, 0.25) + std::pow (A, -0.25);

    for (int high : { 0, 1 })
        for (auto [slopeType, factor] : slopes)
        {
            const Record r = shelf (gain, 2000.0f, slopeType, 1.0f / 48000, high);
            const double atOne = 1.0 + r[3] + r[4];       // 4 n
            const double atMinusOne = 1.0 - r[3] + r[4];  // 4 K^2 n
            const double n = atOne / 4;
            const double K = std::sqrt (atMinusOne / atOne);
            const double alpha = (1.0 / n - K * K - 1.0) / (2.0 * K);

            EXPECT_NEAR (2.0 * alpha / sPlusInverse, factor, 1e-4)
                << "slope type " << slopeType << (high != 0 ? ", high" : ", low");
        }
}

TEST (FilterDesign, BandwidthTableHoldsTheReciprocalsOfItsSteps)
{
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ (preQvals[i], 1.0f / bandwidthSteps[i]) << "index " << i;

    EXPECT_EQ (preQvals[0], 10.0f);
    EXPECT_EQ (preQvals[8], 1.0f);
    EXPECT_EQ (preQvals[16], 0.1f);
}

TEST (FilterDesign, PeakPassesOneAtZeroItsGainAtTheCentreAndTheAnalogGainAtNyquist)
{
    struct Case { float gain; float frequency; int bandwidthIndex; float sampleRate; };
    const Case cases[] = {
        {   6.0f,  1000.0f,  8, 48000 },
        {  -6.0f,  1000.0f,  8, 48000 },
        {  12.0f,   100.0f,  0, 48000 },
        { -24.0f,   300.0f,  4, 44100 },
        {   3.0f,  4000.0f, 12, 48000 },
        { -12.0f, 12000.0f, 16, 96000 },
        {  24.0f,  2500.0f,  6, 44100 },
        { -40.0f,   800.0f, 10, 48000 },
        {  18.0f, 15000.0f, 14, 48000 },
        {  -3.0f, 20000.0f,  2, 48000 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.gain << " dB at " << c.frequency << " Hz, index "
                                         << c.bandwidthIndex << ", " << c.sampleRate << " Hz");
        const float scale = twoPi / c.sampleRate;
        const Record r = peak (c.frequency, c.bandwidthIndex, c.gain, scale);

        const double G = linear (c.gain);
        const double w0 = (double) scale * c.frequency;
        const double octaves = 1.0 / bandwidthSteps[c.bandwidthIndex];
        const double lowerEdge = w0 * std::pow (2.0, -octaves / 2);
        const double upperEdge = w0 * std::pow (2.0, octaves / 2);

        // An analog peaking filter, 1 far away and G at w0, whose band is
        // upperEdge - lowerEdge wide at the gain sqrt(G), has at the
        // frequency pi the gain below.
        const double bandwidth = upperEdge - lowerEdge;
        const double T = std::pow (w0 * w0 - pi * pi, 2);
        const double analogAtPi = std::sqrt ((T + G * pi * pi * bandwidth * bandwidth)
                                             / (T + pi * pi * bandwidth * bandwidth / G));

        ASSERT_TRUE (finite (r));
        EXPECT_TRUE (stable (r));
        expectGain (r, 0.0, 1.0, "at zero frequency");
        expectGain (r, w0, G, "at the centre frequency");
        expectGain (r, pi, analogAtPi, "at the Nyquist frequency");

        if (upperEdge < pi)
        {
            expectGain (r, lowerEdge, std::sqrt (G), "at the lower band edge");
        }
    }
}

TEST (FilterDesign, PeakAtMinus100DbOrLessIsTheFiniteMinus100DbDesign)
{
    struct Setting { float frequency; int bandwidthIndex; float sampleRate; };
    const Setting settings[] = { { 1000.0f, 8, 48000 }, { 5000.0f, 12, 96000 }, { 300.0f, 3, 44100 } };
    const float deeper[] = { -100.0f, -100.001f, -140.0f, -1.0e6f, -std::numeric_limits<float>::infinity() };

    for (const auto& s : settings)
    {
        SCOPED_TRACE (testing::Message() << s.frequency << " Hz, index " << s.bandwidthIndex << ", " << s.sampleRate << " Hz");
        const float scale = twoPi / s.sampleRate;
        const Record floor = peak (s.frequency, s.bandwidthIndex, -100.0f, scale);

        ASSERT_TRUE (finite (floor));
        EXPECT_TRUE (stable (floor));
        expectGain (floor, 0.0, 1.0, "at zero frequency");
        expectGain (floor, (double) scale * s.frequency, 1e-5, "at the centre frequency");

        for (float gain : deeper)
            EXPECT_EQ (peak (s.frequency, s.bandwidthIndex, gain, scale), floor) << gain << " dB";

        // No step at the floor: just above it the design is nearly the same.
        const Record above = peak (s.frequency, s.bandwidthIndex, -99.99f, scale);
        for (std::size_t i = 0; i < 5; ++i)
            EXPECT_NEAR (above[i], floor[i], 1e-3) << "coefficient " << i << " at -99.99 dB";
    }
}

TEST (FilterDesign, PeakWithAGainTooSmallToChangeAnythingIsTheIdentity)
{
    // For these gains 10^(gain/20) is exactly 1 in double precision, where the
    // design's formulas would divide zero by zero.
    const float gains[] = { 1.0e-17f, -1.0e-20f, 1.0e-30f, std::numeric_limits<float>::denorm_min() };
    for (float gain : gains)
        EXPECT_EQ (peak (1000.0f, 8, gain, twoPi / 48000), identity) << gain << " dB";

    // A small gain that does change A still gives a finite design, flat to
    // within the gain itself.
    const Record r = peak (1000.0f, 8, 1.0e-6f, twoPi / 48000);
    ASSERT_TRUE (finite (r));
    for (double w : { 0.0, (double) twoPi / 48, pi })
        expectGain (r, w, 1.0, "flat");
}
