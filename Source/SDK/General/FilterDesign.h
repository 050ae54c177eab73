#pragma once

#include <cstdint>

// Second-order (biquad) filter design. Both routines fill a coefficient
// record of five floats in the order b0, b1, b2, a1, a2, normalised so that
// a0 = 1; a consumer filters with
//     y[k] = b0 x[k] + b1 x[k-1] + b2 x[k-2] - a1 y[k-1] - a2 y[k-2].
// Intermediate values are computed in double precision; the results are
// rounded to float once, at the end.

struct ShelfParams
{
    float gain;              // shelf gain in decibels
    float frequency;         // shelf frequency; scale * frequency is a fraction of the sample rate
    std::int32_t slopeType;  // 1, 2 or 3 select the slope factors 1.0, 0.707 and 0.5; any other value 1.33
};

struct PeakParams
{
    float frequency;              // centre frequency; scale * frequency is in radians per sample
    std::int32_t bandwidthIndex;  // 0 to 16, into preQvals
    float gain;                   // peak gain in decibels
};

// The bandwidths in octaves that PeakParams::bandwidthIndex selects: the
// reciprocals of 0.1, 0.13, 0.18, 0.24, 0.32, 0.42, 0.56, 0.75, 1, 1.3, 1.8,
// 2.4, 3.2, 4.2, 5.6, 7.5 and 10, from 10 octaves down to a tenth of one.
extern const float preQvals[17];

// Shelving filter. high non-zero designs a high shelf, which passes 1 at zero
// frequency and the linear gain A = 10^(gain/20) at the Nyquist frequency; 0
// designs a low shelf, which passes A at zero frequency and 1 at the Nyquist
// frequency. Either passes sqrt(A) at the shelf frequency. scale * frequency
// is the shelf frequency as a fraction of the sample rate (1/sampleRate for
// a frequency in hertz), strictly between 0 and 0.5. A gain of exactly 0 dB
// gives the identity record {1, 0, 0, 0, 0} whatever the other fields hold.
void designShelve (float* coefficients, const ShelfParams* params, float scale, int high);

// Peaking filter (Orfanidis' design with prescribed Nyquist-frequency gain):
// gain 1 at zero frequency, the linear gain A = 10^(gain/20) at the centre
// frequency w0 and, at the Nyquist frequency, the gain of the matching analog
// filter there. The band is preQvals[bandwidthIndex] = bw octaves wide at the
// gain sqrt(A): while w0 * 2^(bw/2) lies below the Nyquist frequency the
// gain at the lower band edge w0 * 2^(-bw/2) is sqrt(A). scale * frequency is
// w0 in radians per sample (2 pi / sampleRate for a frequency in hertz),
// strictly between 0 and pi.
//
// b1 and a1 are returned in the standard form used throughout this record,
// b1 = -2 (G1 - F) I and a1 = -2 (1 - F) I (G1 the Nyquist-frequency gain,
// F and I terms of the design), the same form designShelve uses; only in
// this form does the record reach gain 1 at zero frequency and A at the
// centre frequency. Half these values would not. For frequency 1000, bandwidth index 8 (one
// octave), gain 6 dB and scale 2 pi / 48000 the record is about
// {1.0322, -1.9213, 0.9056, -1.9200, 0.9366}.
//
// Gains at or below -100 dB: the design has no finite value for a gain of
// minus infinity (A = 0), so every gain of -100 dB or less is designed as
// exactly -100 dB, A = 10^-5. The coefficients stay finite and stable, the
// gain at zero frequency stays 1, the centre is cut by 100 dB, and the record
// joins continuously onto the designs for gains just above -100 dB.
//
// A gain of exactly 0 dB, or one so small that A is 1 in double precision,
// gives the identity record {1, 0, 0, 0, 0} whatever the other fields hold.
void designParametric (float* coefficients, const PeakParams* params, float scale);
